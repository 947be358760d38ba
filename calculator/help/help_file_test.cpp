// Opens the built Help.chm and checks what the calculator and the help
// viewer rely on: the topics, contents, index, context map and system data.
#include "calculator/core/about_text.h"
#include "calculator/core/choke.h"
#include "calculator/core/number_text.h"
#include "calculator/core/primary_taps.h"
#include "calculator/core/test_designs.h"
#include "common/encoding.h"

#include <chm_lib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Fixture that shares one open help file across all its tests; the file is opened once per suite,
// and every helper reads through the static handle.
class HelpFile : public ::testing::Test {
protected:
    // ZOLVAN_HELP_FILE is a path given at build time. A failed open leaves file_ null, and SetUp
    // then reports this in each test instead of crashing.
    static void SetUpTestSuite() { file_ = chm_open(ZOLVAN_HELP_FILE); }
    // Closes only a handle that was opened, then resets it, so a later run of the suite in the
    // same process starts from null.
    static void TearDownTestSuite() {
        if (file_ != nullptr)
            chm_close(file_);
        file_ = nullptr;
    }
    // An ASSERT in SetUp stops the test before its body runs, so no helper is ever called with a
    // null handle.
    void SetUp() override { ASSERT_NE(file_, nullptr) << "cannot open " << ZOLVAN_HELP_FILE; }

    // True when the archive's directory holds the path; the stream itself is not read.
    static bool contains(const std::string &path) {
        chmUnitInfo info;
        return chm_resolve_object(file_, path.c_str(), &info) == CHM_RESOLVE_SUCCESS;
    }

    // The stream's bytes, or nothing when the file does not hold it.
    static std::optional<std::string> read(const std::string &path) {
        chmUnitInfo info;
        if (chm_resolve_object(file_, path.c_str(), &info) != CHM_RESOLVE_SUCCESS)
            return std::nullopt;
        // Sizes the buffer to the object's full length so that the retrieve call writes straight
        // into the string.
        std::string bytes(info.length, '\0');
        // Reads from offset 0 for the whole length; the return value is the count of bytes copied.
        auto got =
            chm_retrieve_object(file_, &info, reinterpret_cast<unsigned char *>(bytes.data()), 0,
                                static_cast<LONGINT64>(info.length));
        // A short read counts as absent, so callers never see a partial stream.
        if (got != static_cast<LONGINT64>(info.length))
            return std::nullopt;
        return bytes;
    }

    // A missing stream gives an empty string, which the tests reject with ASSERT_FALSE(empty()).
    static std::string readText(const std::string &path) {
        auto bytes = read(path);
        return bytes ? zolvan::cp1251ToUtf8(*bytes) : std::string();
    }

    // Reads a little-endian 32-bit value: bytes 01 02 00 00 at `at` give 0x201 = 513. bytes.at
    // throws on a short buffer, and gtest reports that as a failure.
    static std::uint32_t dword(const std::string &bytes, std::size_t at) {
        std::uint32_t value = 0;
        // Builds from the highest byte down, so the byte at at+3 ends up in the top eight bits.
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
        return value;
    }

    // An offset past the end returns a marker text instead of reading outside the buffer, so a
    // wrong offset shows up as a readable mismatch.
    static std::string zeroTerminated(const std::string &bytes, std::size_t at) {
        if (at >= bytes.size())
            return "<offset " + std::to_string(at) + " outside>";
        // Reads up to the first zero byte. c_str always ends in one, so a text without a
        // terminator stops at the buffer's end.
        return std::string(bytes.c_str() + at);
    }

    // Where each of a text's needles first occurs, in the order found.
    static std::vector<std::string> inOrder(const std::string &text,
                                            const std::vector<std::string> &needles) {
        // The multimap keeps the needles sorted by position. A needle that is absent is left out,
        // so a missing or misplaced needle makes the vector differ from the expected list.
        std::multimap<std::size_t, std::string> found;
        for (const auto &needle : needles) {
            auto at = text.find(needle);
            if (at != std::string::npos)
                found.emplace(at, needle);
        }
        std::vector<std::string> order;
        for (const auto &[at, needle] : found)
            order.push_back(needle);
        return order;
    }

    // `local` is the topic the entry opens, and `end` is where its OBJECT closes, so the next
    // search can start after it.
    struct SitemapEntry {
        std::string local;
        std::size_t end;
    };
    // The first entry named `name` from `from` on, with the topic it leads to.
    static std::optional<SitemapEntry> sitemapEntry(const std::string &text,
                                                    const std::string &name, std::size_t from) {
        // A failed find in the caller passes npos here and gets nothing back, rather than a search
        // from the wrong place.
        if (from == std::string::npos)
            return std::nullopt;
        auto at = text.find("<param name=\"Name\" value=\"" + name + "\">", from);
        // When `at` is npos this find also returns npos, and the check below rejects the case.
        auto object = text.find("</OBJECT>", at);
        const std::string local = "<param name=\"Local\" value=\"";
        auto param = text.find(local, at);
        // The Local parameter must fall inside the same OBJECT as the name, so a nameless entry
        // cannot borrow the next entry's topic.
        if (at == std::string::npos || param == std::string::npos || param > object)
            return std::nullopt;
        param += local.size();
        // The topic runs from after value=" up to the next quote.
        return SitemapEntry{text.substr(param, text.find('"', param) - param), object};
    }

    // The #SYSTEM entries by their code.
    static std::map<std::uint16_t, std::string> systemEntries() {
        std::map<std::uint16_t, std::string> entries;
        const auto system = read("/#SYSTEM");
        if (!system)
            return entries;
        // Skips the stream's first four bytes. Each entry is a 16-bit code, a 16-bit length and
        // that many bytes, all little-endian. For example, bytes 0A 00 04 00 give code 10 with
        // four bytes of data. A repeated code keeps the last value, and a length that runs past
        // the end gives a shorter substr and ends the loop.
        for (std::size_t at = 4; at + 4 <= system->size();) {
            auto code =
                static_cast<std::uint16_t>(static_cast<unsigned char>((*system)[at]) |
                                           static_cast<unsigned char>((*system)[at + 1]) << 8);
            std::size_t length = static_cast<unsigned char>((*system)[at + 2]) |
                                 static_cast<unsigned char>((*system)[at + 3]) << 8;
            entries[code] = system->substr(at + 4, length);
            at += 4 + length;
        }
        return entries;
    }

    // Shared by every test of the suite; the fixture owns it and closes it in TearDownTestSuite.
    static chmFile *file_;
};

chmFile *HelpFile::file_ = nullptr;

// One context-map entry: the number the calculator passes, the stream name inside the file, and
// the expected page title, or null when the title is not checked.
struct Topic {
    std::int32_t context;
    const char *file;
    const char *title;
};

// The calculator's F1 numbers and menu item rely on this map.
const Topic kTopics[] = {
    {0, "main.htm", "«ZOLVAN»"},
    {1, "U1.htm", "Входное напряжение"},
    {2, "U2.htm", "Выходное напряжение"},
    {3, "Imax.htm", "Максимальный сварочный ток"},
    {4, "Ss.htm", "Сечение сердечника трансформатора"},
    {5, "Ts .htm", "Тип сердечника трансформатора"},
    {6, "Tsl.htm", "Максимальная индукция сердечника трансформатора"},
    {7, "Save.htm", "Сохранение результатов расчета"},
    {8, "autor.htm", nullptr},
    {9, "Wire.htm", "Провод и окно сердечника"},
    {10, "Regulation.htm", "Регулировка тока"},
    {11, "Winding.htm", "Намотка и потери"},
};

TEST_F(HelpFile, HoldsEveryTopicWithItsTitleInCp1251) {
    for (const auto &topic : kTopics) {
        // Adds the topic file to every failure message in this iteration.
        SCOPED_TRACE(topic.file);
        auto bytes = read(std::string("/") + topic.file);
        // ASSERT ends the whole test at the first missing topic, so the topics after it are not
        // checked.
        ASSERT_TRUE(bytes.has_value());
        // Matched on the raw bytes before conversion, so the meta line must be plain ASCII in the
        // file.
        EXPECT_THAT(*bytes, HasSubstr("<meta charset=windows-1251>"));
        if (topic.title != nullptr) {
            EXPECT_THAT(zolvan::cp1251ToUtf8(*bytes),
                        HasSubstr(std::string("<title>") + topic.title + "</title>"));
        }
    }
}

// The author page must show the about-box mail twice, once as the link and once as its text, and
// must also name the project site.
TEST_F(HelpFile, AuthorPageGivesTheAboutBoxAddresses) {
    using namespace zolvan::calculator;
    const std::string page = readText("/autor.htm");
    // Collects in order every text of the form name@domain on the page; any other such text makes
    // the match fail.
    const std::regex address(R"([A-Za-z0-9._-]+@[A-Za-z0-9.-]+)");
    std::vector<std::string> addresses;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), address);
         it != std::sregex_iterator(); ++it)
        addresses.push_back(it->str());
    EXPECT_THAT(addresses, ElementsAre(kAboutEmail, kAboutEmail)) << "the link and its text";
    EXPECT_THAT(page, HasSubstr(std::string("Сайт проекта: ") + kAboutSite));
}

// The report file must be named in both folders where it can be written.
TEST_F(HelpFile, SavingTopicNamesBothPlacesOfTheReport) {
    const std::string page = readText("/Save.htm");
    EXPECT_THAT(page, HasSubstr("report.txt в папке программы"));
    EXPECT_THAT(page, HasSubstr("report.txt в папке ZOLVAN внутри папки «Документы»"));
}

// Order is judged only by where each book name first occurs, not by nesting.
TEST_F(HelpFile, ContentsHoldThreeBooksAndTheFieldTopicsInOrder) {
    auto hhc = readText("/Help.hhc");
    ASSERT_FALSE(hhc.empty());
    EXPECT_THAT(inOrder(hhc, {"\"Программа\"", "\"Поля ввода\"", "\"Меню\""}),
                ElementsAre("\"Программа\"", "\"Поля ввода\"", "\"Меню\""));

    // Each field entry leads to its topic; the entries follow each other in this order.
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"Входное напряжение", "U1.htm"},
        {"Выходное напряжение", "U2.htm"},
        {"Максимальный сварочный ток", "Imax.htm"},
        {"Тип сердечника", "Ts .htm"},
        {"Сечение сердечника", "Ss.htm"},
        {"Магнитные характеристики сердечника", "Tsl.htm"},
    };
    // Each search starts at the end of the previous entry, so a field listed before the one it
    // should follow is not found and fails the assert.
    auto at = hhc.find("\"Поля ввода\"");
    for (const auto &[name, file] : fields) {
        auto entry = sitemapEntry(hhc, name, at);
        ASSERT_TRUE(entry.has_value()) << name << " missing or out of order";
        EXPECT_EQ(entry->local, file) << name;
        at = entry->end;
    }
    // The menu entries are searched in the same chained way from the menu book: file, service,
    // regulation, then winding.
    auto file = sitemapEntry(hhc, "Файл", hhc.find("\"Меню\""));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->local, "Save.htm");
    auto service = sitemapEntry(hhc, "Сервис", file->end);
    ASSERT_TRUE(service.has_value());
    EXPECT_EQ(service->local, "Wire.htm");
    auto regulation = sitemapEntry(hhc, "Регулировка тока", service->end);
    ASSERT_TRUE(regulation.has_value());
    EXPECT_EQ(regulation->local, "Regulation.htm");
    auto winding = sitemapEntry(hhc, "Намотка и потери", regulation->end);
    ASSERT_TRUE(winding.has_value());
    EXPECT_EQ(winding->local, "Winding.htm");
}

// Pins exact sentences of the wire topic, including the accepted ranges and the picture's colours;
// any rewording of these phrases fails the test.
TEST_F(HelpFile, WireTopicExplainsTheCheckTheDutyAndThePicture) {
    const std::string page = readText("/Wire.htm");
    EXPECT_THAT(page, HasSubstr("Обмотки помещаются, если A не больше k·W."));
    EXPECT_THAT(page, HasSubstr("Программа принимает k от 0,05 до 0,8."));
    EXPECT_THAT(page,
                HasSubstr("это 4 и 2,5 А/мм<sup>2</sup> без перерыва: значения по умолчанию"));
    EXPECT_THAT(page, HasSubstr("Программа принимает ПВ от 5 до 100&nbsp;%"));
    EXPECT_THAT(page, HasSubstr("<li><b>оранжевый</b> (медный) — медь I обмотки;</li>"));
    EXPECT_THAT(page, HasSubstr("<li><b>синий</b> — медь II обмотки;</li>"));
    EXPECT_THAT(page, HasSubstr("Эмалированный круглый провод вручную, с каркасом (по "
                                "умолчанию)</td><td>0,3</td>"));
}

// The regulation topic's formulas, limits and worked figures are matched as written in the HTML,
// entities included.
TEST_F(HelpFile, RegulationTopicExplainsTheTapsTheMarginAndTheChoke) {
    const std::string page = readText("/Regulation.htm");
    EXPECT_THAT(page, HasSubstr("По умолчанию 1,7 Тл; программа принимает от 1,0 до 2,0 Тл."));
    EXPECT_THAT(page, HasSubstr("U0 = U1&middot;N2/n"));
    EXPECT_THAT(page, HasSubstr("B = U1 / (n&middot;0,023088&middot;S&middot;0,95)"));
    EXPECT_THAT(page, HasSubstr("первая строка — всегда вся обмотка, N1 витков"));
    EXPECT_THAT(page, HasSubstr("<li><b>Предупреждения</b> — красным: «напряжение выше 80 В» "
                                "и «индукция выше 1,7 Тл»"));
    EXPECT_THAT(page, HasSubstr("Оба значения сравниваются с пределом до округления"));
    EXPECT_THAT(page, HasSubstr("в строке написано «вне обмотки», а значений нет"));
    EXPECT_THAT(page, HasSubstr("при сети на 10&nbsp;% выше отвод на 70 витков с 78,6 В и 1,69 Тл "
                                "даёт около 86,5 В и 1,86 Тл"));
    EXPECT_THAT(page, HasSubstr("n<sub>min</sub> = 70, шаг s = 3, отводы 80, 77, 74 и 71 виток"));
    EXPECT_THAT(page, HasSubstr("Ud = 20 + 0,04&middot;I В (до 600 А; выше — 44 В)"));
    EXPECT_THAT(page, HasSubstr("X = &radic;(U0<sup>2</sup> &minus; Ud<sup>2</sup>)/I"));
    EXPECT_THAT(page, HasSubstr("L = 1000&middot;X/(2&pi;&middot;50)"));
    EXPECT_THAT(page, HasSubstr("для 160 А нужно 0,380 Ом, или 1,21 мГн, для 60 А — 1,039 Ом, "
                                "или 3,31 мГн"));
    EXPECT_THAT(page, HasSubstr("меньше на сопротивление рассеяния самого трансформатора"));
    EXPECT_THAT(page, HasSubstr("«дуга не горит: U0 не выше напряжения дуги»"));
    EXPECT_THAT(page, HasSubstr("«Показаны первые 10 токов из N: увеличьте шаг»"));
}

// A formula written with a literal character instead of an entity such as &middot; or &radic; no
// longer matches.
TEST_F(HelpFile, WindingTopicGivesTheTurnTheLossesTheTestWindingAndHowToMeasureSafely) {
    const std::string page = readText("/Winding.htm");
    for (const char *text : {
             "a = b = &radic;(100&middot;S)",
             "A = N1&middot;S1 + N2&middot;S2",
             "t = A/(2&middot;k&middot;H), но не больше W/2",
             "l = P + &pi;&middot;t.",
             "t = d/2 &minus; &radic;(d<sup>2</sup>/4 &minus; A/(&pi;&middot;k)), но не больше d/2",
             "P = (D &minus; d) + 2&middot;h",
             "l = P + &pi;&middot;t&middot;(1 + d/D)/2.",
             "&gamma; = 8,9 г/см<sup>3</sup> для меди и 2,7",
             "0,0175 Ом&middot;мм<sup>2</sup>/м для меди и 0,028 для алюминия",
             "R&middot;(1 + 0,004&middot;55)",
             "I&middot;(R2 + R1&middot;(N2/N1)<sup>2</sup>)",
             "2&middot;(W + H) + 4&middot;a",
             "&pi;&middot;(D + d)/2",
             "B = U1/(N1&middot;0,023088&middot;S<sub>c</sub>&middot;0,95)",
             "p&middot;(B<sub>50</sub>/1,5)<sup>2</sup>&middot;масса стали",
             "B<sub>50</sub> = U1/(N1&middot;0,0222&middot;S<sub>c</sub>&middot;0,95)",
             "Ud = 20 + 0,04&middot;I В (выше 600 А — 44 В)",
             "e = (U/n)&middot;(U1/U<sub>сети</sub>)",
             "<tr><td>Средний виток (мм)</td><td>455</td><td>453</td></tr>",
             "<tr><td>КПД (%)</td><td>85,5</td><td>85,4</td></tr>",
             "0,660 В на виток, у I обмотки около 333 витков, индукция 0,75 Тл",
             "0,631 В на виток, около 348 витков, 0,72 Тл, 79 витков на 49,9 В",
             "Никогда не мотайте и не разматывайте витки при включённой сети.",
         })
        EXPECT_THAT(page, HasSubstr(text));
}

// The page's tables at the main window's defaults are what the window shows.
TEST_F(HelpFile, RegulationTopicExamplesAreTheWindowsRowsAtTheDefaults) {
    using namespace zolvan::calculator;
    // The expected rows come from the core code, so a change in the calculation fails this test
    // until the help tables are updated to match.
    const std::string page = readText("/Regulation.htm");
    const Windings rod = windingsAt("160");
    for (const TapRow &row :
         tapRows(rod, proposedTaps(rod, *kSaturation.byDefault).list(), *kSaturation.byDefault)) {
        // A row without both values could not be printed in the table's form, so it fails here
        // rather than in the match.
        ASSERT_TRUE(row.openCircuitVoltage && row.induction) << row.turns;
        // Row format: turns, then voltage with one decimal and induction with two, as decimalText
        // prints them.
        EXPECT_THAT(page, HasSubstr("<tr><td>" + std::to_string(row.turns) + "</td><td>" +
                                    decimalText(*row.openCircuitVoltage, 1, 1) + "</td><td>" +
                                    decimalText(*row.induction, 2, 2) + "</td></tr>"));
    }
    // The choke table's header quotes the open-circuit voltage of the whole winding.
    const auto openCircuit = fullWindingVoltage(rod);
    const auto range = defaultChokeRange(rod);
    ASSERT_TRUE(openCircuit && range);
    EXPECT_THAT(page, HasSubstr("(" + decimalText(*openCircuit, 1, 1) + " В при значениях"));
    const auto currents = rangeCurrents(*range);
    ASSERT_TRUE(currents);
    // Each current of the default range must give both a reactance and an inductance, printed with
    // three and two decimals.
    for (const double current : *currents) {
        const ChokeRow row = chokeRow(*openCircuit, current);
        ASSERT_TRUE(row.reactance && row.inductance) << current;
        EXPECT_THAT(page, HasSubstr("<tr><td>" + numberToText(current) + "</td><td>" +
                                    decimalText(row.arcVoltage, 1, 1) + "</td><td>" +
                                    decimalText(*row.reactance, 3, 3) + "</td><td>" +
                                    decimalText(*row.inductance, 2, 2) + "</td></tr>"));
    }
}

// The viewer reads a binary keyword index when the file has one, and the
// sitemap index the system data names otherwise. The compiler writes the
// binary one with every Cyrillic letter as "?", so the file must not have it.
TEST_F(HelpFile, IndexTheViewerReadsHoldsTheKeywordsInCyrillic) {
    // An empty map means that #SYSTEM is missing or holds no entries.
    auto entries = systemEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_FALSE(contains("/$WWKeywordLinks/BTree"));
    // Code 7, when present, must hold zero in its first dword.
    EXPECT_TRUE(entries.count(7) == 0 || dword(entries[7], 0) == 0) << "binary index flag set";
    // ASSERT first, because operator[] on a missing code would insert an empty value.
    ASSERT_TRUE(entries.count(1)) << "no index file named";
    // The text of code 1 names the sitemap index stream, so this checks the very file the viewer
    // reads.
    auto hhk = readText("/" + zeroTerminated(entries[1], 0));
    ASSERT_FALSE(hhk.empty());
    EXPECT_THAT(hhk, HasSubstr("charset=windows-1251"));
    for (const char *keyword :
         {"напряжение", "сердечник", "печать", "сохранение", "сварочные электроды", "провод",
          "окно сердечника", "коэффициент заполнения", "плотность тока",
          "продолжительность включения (ПВ)", "отводы первичной обмотки", "дроссель",
          "напряжение холостого хода", "насыщение сердечника", "регулировка тока"})
        EXPECT_THAT(hhk, HasSubstr(std::string("<param name=\"Name\" value=\"") + keyword + "\">"));
}

// Each keyword of the winding topic leads there, not only exists.
TEST_F(HelpFile, IndexLeadsTheWindingKeywordsToTheirTopic) {
    // Reads the index by its fixed stream name rather than through #SYSTEM.
    auto hhk = readText("/Help.hhk");
    ASSERT_FALSE(hhk.empty());
    for (const char *keyword :
         {"витков на вольт", "вольт на виток", "длина провода", "КПД", "масса провода", "нагрев",
          "намотка", "падение напряжения", "потери в меди", "потери в стали", "пробная обмотка",
          "сопротивление обмоток", "средний виток", "сталь сердечника"}) {
        // Searches from the start, so only the first entry with each name counts.
        auto entry = sitemapEntry(hhk, keyword, 0);
        ASSERT_TRUE(entry.has_value()) << keyword;
        EXPECT_EQ(entry->local, "Winding.htm") << keyword;
    }
}

TEST_F(HelpFile, ContextTableMapsEachNumberToItsTopicInsideTheFile) {
    // #IVB holds a byte count and then pairs of dwords: a context number and the offset of its
    // file name in #STRINGS.
    auto ivb = read("/#IVB");
    auto strings = read("/#STRINGS");
    ASSERT_TRUE(ivb.has_value());
    ASSERT_TRUE(strings.has_value());
    ASSERT_GE(ivb->size(), 4u);
    // For example, two entries take 16 bytes, so the stream is 20 bytes long and starts with 16.
    ASSERT_EQ(dword(*ivb, 0), ivb->size() - 4) << "#IVB starts with the size of its entries";

    std::map<std::uint32_t, std::string> map;
    // A repeated context number keeps the later pair.
    for (std::size_t at = 4; at + 8 <= ivb->size(); at += 8)
        map[dword(*ivb, at)] = zeroTerminated(*strings, dword(*ivb, at + 4));

    std::map<std::uint32_t, std::string> expected;
    // Also requires every mapped file to exist in the archive, so no number can lead to a missing
    // page.
    for (const auto &topic : kTopics) {
        expected[static_cast<std::uint32_t>(topic.context)] = topic.file;
        EXPECT_TRUE(contains(std::string("/") + topic.file)) << topic.file;
    }
    // Exact equality: the file may map neither more nor fewer numbers than kTopics.
    EXPECT_EQ(map, expected);
}

TEST_F(HelpFile, SystemDataNamesTitleDefaultTopicLanguageWindowAndNoTime) {
    auto entries = systemEntries();
    // ASSERT so that the operator[] calls below never insert empty values for missing codes.
    ASSERT_TRUE(entries.count(2) && entries.count(3) && entries.count(4) && entries.count(5));
    EXPECT_EQ(zeroTerminated(entries[2], 0), "main.htm");
    EXPECT_EQ(zeroTerminated(entries[3], 0), "\xD1\xCF\xD0\xC0\xC2\xCA\xC0"); // СПРАВКА in cp1251
    EXPECT_EQ(dword(entries[4], 0), 0x419u);
    EXPECT_EQ(zeroTerminated(entries[5], 0), "wind1");
    // No compile time, so that every build of the same sources is the same file.
    ASSERT_TRUE(entries.count(10));
    // The whole value must be exactly four zero bytes, not merely start with them.
    EXPECT_EQ(entries[10], std::string(4, '\0'));
}

TEST_F(HelpFile, DefinesTheWindowTypeWind1WithTheHelpTitle) {
    // #WINDOWS starts with an entry count and an entry size, both dwords, and the entries follow
    // from offset 8.
    auto windows = read("/#WINDOWS");
    auto strings = read("/#STRINGS");
    ASSERT_TRUE(windows.has_value());
    ASSERT_TRUE(strings.has_value());
    // Needs eight bytes for the two header dwords before dword reads them.
    ASSERT_GE(windows->size(), 8u);
    auto count = dword(*windows, 0);
    auto size = dword(*windows, 4);
    ASSERT_EQ(count, 1u);
    // The single entry must fit in the stream before its fields are read.
    ASSERT_GE(windows->size(), 8u + size);
    // Each entry names its type at 0x08 and its caption at 0x14, as offsets into #STRINGS.
    EXPECT_EQ(zeroTerminated(*strings, dword(*windows, 8 + 0x08)), "wind1");
    EXPECT_EQ(zolvan::cp1251ToUtf8(zeroTerminated(*strings, dword(*windows, 8 + 0x14))), "СПРАВКА");
}

} // namespace
