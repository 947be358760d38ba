/*
 * Checks the four link_place functions against tables of inputs and their expected results. Each
 * table row is checked on its own, and the input is printed when a row fails.
 */
#include "link_place.h"

#include <gtest/gtest.h>

namespace zolvan::toolkit {
namespace {

TEST(ToolkitLinkPlace, DesktopFormsAndProgramsForms) {
    struct Case {
        std::string folder;
        LinkPlace place;
    };
    // The desktop forms match in any mix of Latin or Cyrillic letter case. Near misses such as a
    // shorter climb, a subfolder or a trailing space stay relative to Programs.
    const Case cases[] = {
        {"..\\..\\Desktop", {LinkBase::Desktop, ""}},
        {"..\\..\\Рабочий стол", {LinkBase::Desktop, ""}},
        {"..\\..\\DESKTOP", {LinkBase::Desktop, ""}},
        {"..\\..\\рабочий СТОЛ", {LinkBase::Desktop, ""}},
        {"", {LinkBase::Programs, ""}},
        {"\\Startup", {LinkBase::Programs, "\\Startup"}},
        {"\\Сварка", {LinkBase::Programs, "\\Сварка"}},
        // Only the exact two forms name the desktop.
        {"..\\Desktop", {LinkBase::Programs, "..\\Desktop"}},
        {"..\\..\\Desktop\\Tools", {LinkBase::Programs, "..\\..\\Desktop\\Tools"}},
        {"..\\..\\Desktop ", {LinkBase::Programs, "..\\..\\Desktop "}},
        {"Desktop", {LinkBase::Programs, "Desktop"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(placeOf(c.folder), c.place) << c.folder;
    }
}

TEST(ToolkitLinkPlace, JoinsAndResolvesDots) {
    const std::string programs = "C:\\Users\\u\\Start Menu\\Programs";
    struct Case {
        std::string base;
        std::string relative;
        std::string joined;
    };
    // Leading, trailing and doubled separators collapse, and "/" becomes "\". Climbing past the
    // root stops there, so six ".." steps from Programs still give "C:\x", and a UNC path keeps
    // its server and share.
    const Case cases[] = {
        {programs, "", programs},
        {programs, "\\Startup", programs + "\\Startup"},
        {programs, "Startup", programs + "\\Startup"},
        {programs, "\\Сварка\\", programs + "\\Сварка"},
        {programs + "\\", "\\\\Startup", programs + "\\Startup"},
        {programs, ".\\a/b", programs + "\\a\\b"},
        {programs, "..\\..\\Other", "C:\\Users\\u\\Other"},
        {programs, "..\\..\\..\\..\\..\\..\\x", "C:\\x"},
        {programs, "..\\..\\..\\..", "C:\\"},
        {"\\\\server\\share\\Programs", "..\\..\\..\\x", "\\\\server\\share\\x"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(joinFolder(c.base, c.relative), c.joined) << c.base << " + " << c.relative;
    }
}

TEST(ToolkitLinkPlace, LinkFileIsFolderNameAndExtension) {
    EXPECT_EQ(linkFilePath("C:\\Programs", "Shortcut to ZOLVAN"),
              "C:\\Programs\\Shortcut to ZOLVAN.lnk");
    EXPECT_EQ(linkFilePath("C:\\", "Ярлык"), "C:\\Ярлык.lnk");
}

TEST(ToolkitLinkPlace, WorkingFolderIsTheTargetsFolder) {
    // folderOf copies the text unchanged, so forward slashes survive; "A:zolvan.exe" has no
    // separator and gives "".
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Program Files\\ZOLVAN\\zolvan.exe", "C:\\Program Files\\ZOLVAN"},
        {"D:\\Apps\\\\zolvan.exe", "D:\\Apps"},
        {"C:\\zolvan.exe", "C:\\"},
        {"A:zolvan.exe", ""},
        {"zolvan.exe", ""},
        {"\\zolvan.exe", "\\"},
        {"C:/Сварка/zolvan.exe", "C:/Сварка"},
    };
    for (const auto &[target, folder] : cases) {
        EXPECT_EQ(folderOf(target), folder) << target;
    }
}

} // namespace
} // namespace zolvan::toolkit
