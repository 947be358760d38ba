// Where a shortcut of the setup programs lands. The folder they pass is
// relative to the user's Programs folder of the Start menu; the two desktop
// forms name the desktop, which today is no longer two levels above Programs.
#pragma once

#include <string>
#include <string_view>

namespace zolvan::toolkit {

enum class LinkBase { Programs, Desktop };

struct LinkPlace {
    LinkBase base;
    std::string relative; // UTF-8, to be joined to the base folder
    bool operator==(const LinkPlace &) const = default;
};

// "..\..\Desktop" and "..\..\Рабочий стол" (any letter case) are the desktop;
// every other form is a folder below or beside Programs.
LinkPlace placeOf(std::string_view folder);

// The base folder joined with a relative folder; "." and ".." are resolved,
// never above the drive or share. Both "\" and "/" separate; the result uses "\".
std::string joinFolder(std::string_view base, std::string_view relative);

// "<folder>\<name>.lnk".
std::string linkFilePath(std::string_view folder, std::string_view name);

// The folder of a program path, the shortcut's working folder: "C:\a\b.exe"
// gives "C:\a", "C:\b.exe" gives "C:\", a bare name gives "".
std::string folderOf(std::string_view path);

} // namespace zolvan::toolkit
