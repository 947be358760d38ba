/*
 * Checks, case by case, that CHelp::Show makes exactly one engine call with the expected command,
 * path and context, and that it leaves the caller's path as it was. A recording engine turns each
 * call into text, and each ShowCase pairs the inputs with that text. The cases cover a zero
 * context, spaces trimmed only when a window pane is given, tabs kept, and a path of spaces that
 * becomes empty.
 */
#include "calculator/help/help_opener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Records every engine call as "command|file|id".
class RecordingEngine : public zolvan::calculator::HelpEngine {
public:
    void displayTopic(const std::string &file) override { calls.push_back("topic|" + file); }
    void helpContext(const std::string &file, std::int32_t id) override {
        calls.push_back("context|" + file + "|" + std::to_string(id));
    }
    std::vector<std::string> calls;
};

// `name` labels the case in test names; `call` is the single expected record in the engine's
// format.
struct ShowCase {
    const char *name;
    std::string file;
    std::string pane;
    std::optional<std::int32_t> context;
    std::string call;
};

// Prints only the label, so failure messages name the case instead of dumping its fields.
void PrintTo(const ShowCase &c, std::ostream *os) {
    *os << c.name;
}

class CHelpShow : public ::testing::TestWithParam<ShowCase> {};

TEST_P(CHelpShow, MakesOneEngineCall) {
    const auto &c = GetParam();
    RecordingEngine engine;
    // A separate copy lets the test confirm that Show leaves the path it was given unchanged.
    const std::string callersFile = c.file;

    zolvan::calculator::CHelp(engine).Show(callersFile, c.pane, c.context);

    // A single-element ElementsAre also fails when Show makes no call or two calls.
    EXPECT_THAT(engine.calls, ElementsAre(c.call));
    EXPECT_EQ(callersFile, c.file) << "the caller's path must stay as it was";
}

// The last argument names each instance after its case, so the names must stay unique and be valid
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, CHelpShow,
    ::testing::Values(ShowCase{"NoContextShowsDefaultTopic", "C:\\ZOLVAN\\Help.chm", "",
                               std::nullopt, "topic|C:\\ZOLVAN\\Help.chm"},
                      ShowCase{"ContextZeroIsAContext", "C:\\ZOLVAN\\Help.chm", "MyWindow", 0,
                               "context|C:\\ZOLVAN\\Help.chm|0"},
                      ShowCase{"FieldContext", "C:\\ZOLVAN\\Help.chm", "MyWindow", 5,
                               "context|C:\\ZOLVAN\\Help.chm|5"},
                      ShowCase{"EmptyPaneKeepsSpaces", "  C:\\Мои программы\\Help.chm  ", "", 3,
                               "context|  C:\\Мои программы\\Help.chm  |3"},
                      ShowCase{"PaneTrimsOuterSpacesOnly", "  C:\\Мои программы\\Help.chm  ",
                               "MyWindow", std::nullopt, "topic|C:\\Мои программы\\Help.chm"},
                      ShowCase{"BlankPaneStillTrims", " Help.chm ", " ", 1, "context|Help.chm|1"},
                      ShowCase{"TabsAreNotSpaces", "\tHelp.chm\t", "wind1", 2,
                               "context|\tHelp.chm\t|2"},
                      ShowCase{"AllSpacesTrimToEmpty", "   ", "MyWindow", 8, "context||8"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
