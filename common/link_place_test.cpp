/*
 * Tests the link-place helpers through UTF-8 cases: which base folder a folder text names, how
 * folders join and resolve dots, how link file and working folder paths are built, and that a path
 * too long for the fixed buffer stays spoiled. Inputs are converted to UTF-16 and each built path
 * back to UTF-8 for comparison.
 */
#include "common/link_place.h"

#include "common/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace zolvan::links {
namespace {

// The cases are written in UTF-8; the library works in UTF-16.
std::u16string u16(std::string_view utf8) {
    return utf8ToUtf16(utf8);
}

std::string u8(const PathText &path) {
    // Each built path is also checked to fit here, so a spoiled result fails even when its text
    // happens to match.
    EXPECT_TRUE(path.fits());
    return utf16ToUtf8(path.view());
}

TEST(LinkPlace, DesktopStartupAndProgramsForms) {
    struct Case {
        std::string folder;
        LinkBase base;
        std::string relative;
    };
    // Letter case does not matter, also in Cyrillic. A longer, shorter or trailing-space form, and
    // \Startup with more after it, are kept whole as a relative folder under Programs.
    const Case cases[] = {
        {"..\\..\\Desktop", LinkBase::Desktop, ""},
        {"..\\..\\Рабочий стол", LinkBase::Desktop, ""},
        {"..\\..\\DESKTOP", LinkBase::Desktop, ""},
        {"..\\..\\рабочий СТОЛ", LinkBase::Desktop, ""},
        {"", LinkBase::Programs, ""},
        {"\\Startup", LinkBase::Startup, ""},
        {"\\STARTUP", LinkBase::Startup, ""},
        {"\\Startup\\Tools", LinkBase::Programs, "\\Startup\\Tools"},
        {"\\Сварка", LinkBase::Programs, "\\Сварка"},
        // Only the exact two forms name the desktop.
        {"..\\Desktop", LinkBase::Programs, "..\\Desktop"},
        {"..\\..\\Desktop\\Tools", LinkBase::Programs, "..\\..\\Desktop\\Tools"},
        {"..\\..\\Desktop ", LinkBase::Programs, "..\\..\\Desktop "},
        {"Desktop", LinkBase::Programs, "Desktop"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        // Kept in a named string because place.relative is a view into it and must not outlive it.
        const std::u16string folder = u16(c.folder);
        const LinkPlace place = placeOf(folder);
        EXPECT_EQ(place.base, c.base);
        EXPECT_EQ(utf16ToUtf8(place.relative), c.relative);
    }
}

TEST(LinkPlace, JoinsAndResolvesDots) {
    const std::string programs = "C:\\Users\\u\\Start Menu\\Programs";
    struct Case {
        std::string base;
        std::string relative;
        std::string joined;
    };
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
        SCOPED_TRACE(c.base + " + " + c.relative);
        EXPECT_EQ(u8(joinFolder(u16(c.base), u16(c.relative))), c.joined);
    }
}

TEST(LinkPlace, LinkFileIsFolderNameAndExtension) {
    EXPECT_EQ(u8(linkFilePath(u"C:\\Programs", u"Shortcut to ZOLVAN")),
              "C:\\Programs\\Shortcut to ZOLVAN.lnk");
    EXPECT_EQ(u8(linkFilePath(u"C:\\", u16("Ярлык"))), "C:\\Ярлык.lnk");
}

TEST(LinkPlace, WorkingFolderIsTheTargetsFolder) {
    // A drive-relative A:zolvan.exe gives no folder, a doubled separator before the name is
    // dropped, and forward slashes are kept as written.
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
        SCOPED_TRACE(target);
        EXPECT_EQ(u8(folderOf(u16(target))), folder);
    }
}

TEST(LinkPlace, APathLongerThanTheBufferIsSpoiltNotCut) {
    // 1024 - 1 - 4 = 1019 letters; with .lnk that is 1023 characters, leaving exactly the place of
    // the terminating zero, since an empty folder adds no separator.
    const std::u16string longest(kPathCapacity - 1 - 4, u'a'); // with ".lnk", just fits
    const PathText fits = linkFilePath(u"", longest);
    EXPECT_TRUE(fits.fits());
    EXPECT_EQ(fits.size(), kPathCapacity - 1);

    EXPECT_FALSE(linkFilePath(u"", longest + u"a").fits());
    EXPECT_FALSE(joinFolder(u"C:\\", longest + u"\\" + longest).fits());
    // What comes after the overflow does not make it fit again.
    PathText path;
    // 1024 letters leave no room for the terminating zero, so the path is spoiled at once.
    path.append(longest + u"aaaaa");
    path.append(u"b");
    EXPECT_FALSE(path.fits());
}

} // namespace
} // namespace zolvan::links
