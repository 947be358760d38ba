/*
 * Checks the wizard model against fixed expectations: captions, every button of every step,
 * licence acceptance, licence decoding, free-space rounding, the exact copy plan and what is
 * opened after Finish. Table-driven tests run every case and stream the failing case's input, so
 * one bad case does not hide the others.
 */
#include "installer/core/wizard_model.h"

#include "common/encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace zolvan::installer {
namespace {

TEST(WizardModel, CaptionsHaveTwoSpacesAfterTheFirstWordAndTheStepLast) {
    EXPECT_EQ(stepCaption(Step::Licence), "Установка  ZOLVAN v 1.0 Шаг 1");
    EXPECT_EQ(stepCaption(Step::Finish), "Установка  ZOLVAN v 1.0 Шаг 4");
}

TEST(WizardModel, ButtonsLeadToTheirSteps) {
    struct Case {
        Step from;
        StepButton button;
        std::optional<Step> to;
    };
    // Exit on Finish and Back on Licence are left out here because those buttons throw; the next
    // test covers them.
    const Case cases[] = {
        {Step::Licence, StepButton::Forward, Step::Destination},
        {Step::Licence, StepButton::Exit, std::nullopt},
        {Step::Destination, StepButton::Forward, Step::Shortcuts},
        {Step::Destination, StepButton::Back, Step::Licence},
        {Step::Destination, StepButton::Exit, std::nullopt},
        {Step::Shortcuts, StepButton::Forward, Step::Finish},
        {Step::Shortcuts, StepButton::Back, Step::Destination},
        {Step::Shortcuts, StepButton::Exit, std::nullopt},
        {Step::Finish, StepButton::Back, Step::Shortcuts},
        {Step::Finish, StepButton::Forward, std::nullopt}, // "Finish" ends the installer
    };
    for (const Case &c : cases) {
        EXPECT_EQ(target(c.from, c.button), c.to)
            << "step " << int(c.from) << " button " << int(c.button);
    }
}

TEST(WizardModel, ButtonsAStepLacksAreRefused) {
    EXPECT_THROW(target(Step::Licence, StepButton::Back), std::logic_error);
    EXPECT_THROW(target(Step::Finish, StepButton::Exit), std::logic_error);
}

TEST(WizardModel, NextIsEnabledOnlyOnceTheLicenceIsAccepted) {
    LicenceAcceptance acceptance;
    EXPECT_FALSE(acceptance.nextEnabled());
    acceptance.accept();
    EXPECT_TRUE(acceptance.nextEnabled());
    // A second accept changes nothing, and the class offers no way back to unaccepted except a new
    // object.
    acceptance.accept();
    EXPECT_TRUE(acceptance.nextEnabled());
    EXPECT_FALSE(LicenceAcceptance{}.nextEnabled()); // a fresh step 1
}

TEST(WizardModel, LicenceLinesEachEndWithCrLfAndTheClosingZeroIsDropped) {
    // The Cyrillic case starts from Windows-1251 bytes made by utf8ToCp1251, so the check covers
    // decoding them back to UTF-8; the dereference assumes that conversion succeeds.
    const std::string cyrillic = *utf8ToCp1251("Лицензия");
    struct Case {
        std::string bytes;
        std::string shown;
    };
    // The cases cover empty input, a last line with and without CR LF, one and two closing zeros,
    // an empty line kept between others, and non-ASCII text.
    const Case cases[] = {
        {"", ""},
        {"one", "one\r\n"},
        {"one\r\ntwo", "one\r\ntwo\r\n"},
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n"},
        {std::string("one\r\ntwo\0", 8), "one\r\ntwo\r\n"},
        {std::string("one\r\n\0\0", 7), "one\r\n"},
        {"one\r\n\r\nthree", "one\r\n\r\nthree\r\n"},
        {cyrillic + "\r\n", "Лицензия\r\n"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(licenceText(c.bytes), c.shown) << c.bytes;
    }
}

TEST(WizardModel, FreeSpaceIsShownInRoundedMegabytes) {
    struct Case {
        std::uint64_t freeBytes;
        std::string text;
    };
    // 383 * 4096 = 1568768 bytes is about 1.496 MB and rounds down, 384 * 4096 = 1572864 is
    // exactly 1.5, and 65,536,000,000,000 / 1,048,576 is exactly 62,500,000.
    const Case cases[] = {
        {0, "Доступно: 0 Mb"}, // the query failed
        {1048576, "Доступно: 1 Mb"},
        {383 * 4096, "Доступно: 1 Mb"}, // 1.496
        {384 * 4096, "Доступно: 2 Mb"}, // 1.5 rounds up
        {640 * 4096, "Доступно: 3 Mb"}, // 2.5 rounds up, not to even
        {100 * 1024, "Доступно: 0 Mb"}, // 0.098
        // More than 2^32 bytes and more than a 16- or 32-bit figure of megabytes.
        {65'536'000'000'000, "Доступно: 62500000 Mb"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(freeSpaceText(c.freeBytes), c.text);
    }
}

TEST(WizardModel, CopyingWritesTheFiveFilesWithSevenBarStepsAroundThem) {
    using Kind = CopyAction::Kind;
    const std::string d = "C:\\Dest\\";
    const std::string s = "C:\\Windows\\System32";
    // The list shows each file's label set before its extraction, a bar step between label and
    // extraction from the second file on, and all five extractions done before registration and
    // any placement.
    const std::vector<CopyAction> expected = {
        {Kind::StartRun, {}, {}},
        {Kind::StepProgress, {}, {}}, // 20
        {Kind::StepProgress, {}, {}}, // 45
        {Kind::ShowCopying, {}, {}},
        {Kind::ShowFile, {}, d + "\\zolvan.exe"},
        {Kind::Extract, setup::PayloadItem::Calculator, d + "\\zolvan.exe"},
        {Kind::ShowFile, {}, d + "\\Help.chm"},
        {Kind::StepProgress, {}, {}}, // 70
        {Kind::Extract, setup::PayloadItem::Help, d + "\\Help.chm"},
        {Kind::ShowFile, {}, d + "\\Readme.txt"},
        {Kind::StepProgress, {}, {}}, // 95
        {Kind::Extract, setup::PayloadItem::Readme, d + "\\Readme.txt"},
        {Kind::ShowFile, {}, d + "\\License.txt"},
        {Kind::StepProgress, {}, {}}, // 120
        {Kind::Extract, setup::PayloadItem::Licence, d + "\\License.txt"},
        {Kind::ShowFile, {}, d + "\\UninstallZOLVAN.exe"},
        {Kind::StepProgress, {}, {}}, // 145
        {Kind::Extract, setup::PayloadItem::Uninstaller, d + "\\UninstallZOLVAN.exe"},
        // Registered before anything takes its place, the uninstaller first.
        {Kind::Register, {}, d},
        {Kind::PlaceLibrary, setup::PayloadItem::Toolkit, s + "\\VB5StKit.dll"},
        {Kind::PutInPlace, {}, d + "\\UninstallZOLVAN.exe"},
        {Kind::PutInPlace, {}, d + "\\zolvan.exe"},
        {Kind::PutInPlace, {}, d + "\\Help.chm"},
        {Kind::PutInPlace, {}, d + "\\Readme.txt"},
        {Kind::PutInPlace, {}, d + "\\License.txt"},
        {Kind::ShowFile, {}, {}},
        {Kind::StepProgress, {}, {}}, // 170
    };
    // The whole plan is compared at once, so any change of order, kind, item or path fails; only
    // the library's path comes from s, every other path from d.
    EXPECT_EQ(copyPlan(d, s), expected);
}

TEST(WizardModel, FinishOpensTheReadmeBeforeTheCalculator) {
    // With no trailing separator on the folder, each expected opening is the folder, one backslash
    // and the file name.
    const std::string d = "C:\\Program Files\\ZOLVAN";
    using Openings = std::vector<std::string>;
    EXPECT_EQ(finishOpenings({}, d), Openings{});
    EXPECT_EQ(finishOpenings({true, false}, d), Openings{d + "\\Readme.txt"});
    EXPECT_EQ(finishOpenings({false, true}, d), Openings{d + "\\zolvan.exe"});
    EXPECT_EQ(finishOpenings({true, true}, d), (Openings{d + "\\Readme.txt", d + "\\zolvan.exe"}));
}

} // namespace
} // namespace zolvan::installer
