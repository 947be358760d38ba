// Where a shortcut of the setup programs lands. They install for all users,
// so their shortcuts go to the all-users folders, which only administrators
// can change: the folder they pass is relative to the common Programs folder
// of the Start menu, the two desktop forms name the public desktop (today no
// longer two levels above Programs) and "\Startup" the common Startup folder.
// UTF-16 in fixed buffers, without allocation or exceptions, so that the
// shortcut library stays plain Win32 code with no C++ runtime in it.
#pragma once

#include <cstddef>
#include <string_view>

namespace zolvan::links {

enum class LinkBase { Programs, Desktop, Startup };

struct LinkPlace {
    LinkBase base;
    std::u16string_view relative; // part of the folder text, to be joined to the base folder
};

// Longer than any path the shell's calls accept.
constexpr std::size_t kPathCapacity = 1024;

// A path built in place. Text that does not fit spoils it: `fits()` is
// false from then on.
class PathText {
public:
    void append(std::u16string_view text);
    void append(char16_t c) { append(std::u16string_view(&c, 1)); }
    void truncate(std::size_t length);

    bool fits() const { return fits_; }
    std::size_t size() const { return length_; }
    std::u16string_view view() const { return {text_, length_}; }
    // Zero-terminated.
    const char16_t *c_str() const { return text_; }

private:
    char16_t text_[kPathCapacity] = {};
    std::size_t length_ = 0;
    bool fits_ = true;
};

// "..\..\Desktop" and "..\..\Рабочий стол" (any letter case) are the desktop,
// "\Startup" the Startup folder; every other form is a folder below or beside
// Programs.
LinkPlace placeOf(std::u16string_view folder);

// The base folder joined with a relative folder; "." and ".." are resolved,
// never above the drive or share. Both "\" and "/" separate; the result uses "\".
PathText joinFolder(std::u16string_view base, std::u16string_view relative);

// "<folder>\<name>.lnk".
PathText linkFilePath(std::u16string_view folder, std::u16string_view name);

// The folder of a program path, the shortcut's working folder: "C:\a\b.exe"
// gives "C:\a", "C:\b.exe" gives "C:\", a bare name gives "".
PathText folderOf(std::u16string_view path);

} // namespace zolvan::links
