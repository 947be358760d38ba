/*
 * Maps the folder texts that setup programs pass for shortcuts to real places and builds the paths
 * a shell link needs. placeOf compares a lower-cased copy against the two desktop spellings; any
 * other text stays relative to Programs. joinFolder splits the base and the relative text on
 * either separator, resolves "." and ".." without climbing above the drive or share, and rejoins
 * the parts with backslashes. linkFilePath and folderOf build the .lnk file path and the target's
 * working folder.
 */
#include "link_place.h"

#include "text/encoding.h"

#include <array>
#include <vector>

namespace zolvan::toolkit {

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Lower case for the Latin and Cyrillic letters the desktop names use.
std::u32string lowerCase(std::string_view utf8) {
    // Converted to code points first, so that each Cyrillic letter, which takes two bytes in
    // UTF-8, is shifted as one value.
    std::u32string text = utf8ToUtf32(utf8);
    for (char32_t &c : text) {
        if (c >= U'A' && c <= U'Z') {
            c += U'a' - U'A';
        } else if (c >= U'\u0410' && c <= U'\u042F') { // А..Я
            // For example, U+0410 А plus 0x20 is U+0430 а.
            c += 0x20;
        } else if (c >= U'\u0400' && c <= U'\u040F') { // Ѐ..Џ, Ё among them
            // This block sits 0x50 below its lower case: U+0401 Ё plus 0x50 is U+0451 ё.
            c += 0x50;
        }
    }
    return text;
}

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The loop runs one step past the end so that the last part is closed without a trailing
    // separator. Empty parts are skipped, so "C:\a\\b\" gives "C:", "a" and "b".
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || isSeparator(path[i])) {
            if (i > start) {
                parts.push_back(path.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return parts;
}

} // namespace

LinkPlace placeOf(std::string_view folder) {
    // Both forms are folded by the same function and compared as whole strings, so "..\..\Desktop
    // " with a trailing space does not match.
    static const std::array<std::u32string, 2> desktopForms = {lowerCase("..\\..\\Desktop"),
                                                               lowerCase("..\\..\\Рабочий стол")};
    const std::u32string key = lowerCase(folder);
    for (const auto &form : desktopForms) {
        if (key == form) {
            return {LinkBase::Desktop, ""};
        }
    }
    // The text is kept as it came, in its original letter case.
    return {LinkBase::Programs, std::string(folder)};
}

std::string joinFolder(std::string_view base, std::string_view relative) {
    // The root ("C:" or "\\server\share") is never climbed out of.
    const bool unc = base.size() >= 2 && isSeparator(base[0]) && isSeparator(base[1]);
    // For "\\server\share\Programs" the parts are "server", "share" and "Programs"; rootParts of 2
    // keeps the first two.
    std::vector<std::string_view> parts = splitPath(base);
    const std::size_t rootParts = unc ? 2 : 1;
    for (std::string_view part : splitPath(relative)) {
        if (part == ".") {
            continue;
        }
        if (part == "..") {
            // A ".." at the root is dropped: "C:\x" joined with "..\..\y" gives "C:\y".
            if (parts.size() > rootParts) {
                parts.pop_back();
            }
            continue;
        }
        parts.push_back(part);
    }
    // splitPath dropped the leading separators, so the UNC prefix is written back here.
    std::string joined = unc ? "\\\\" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            joined += '\\';
        }
        joined += parts[i];
    }
    if (!unc && parts.size() == 1) {
        joined += '\\'; // "C:" alone would mean the drive's current folder
    }
    return joined;
}

std::string linkFilePath(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // An empty folder gives the bare "name.lnk".
    if (!path.empty() && !isSeparator(path.back())) {
        path += '\\';
    }
    path += name;
    path += ".lnk";
    return path;
}

std::string folderOf(std::string_view path) {
    const std::size_t last = path.find_last_of("\\/");
    if (last == std::string_view::npos) {
        return "";
    }
    std::size_t end = last;
    // Steps back over doubled separators: "D:\Apps\\zolvan.exe" gives "D:\Apps".
    while (end > 0 && isSeparator(path[end - 1])) {
        --end;
    }
    if (end == 0) {
        return "\\"; // the current drive's root
    }
    std::string folder(path.substr(0, end));
    // For example, "C:\b.exe" cuts to "C:", which becomes "C:\".
    if (folder.size() == 2 && folder[1] == ':') {
        folder += '\\'; // a drive's root
    }
    return folder;
}

} // namespace zolvan::toolkit
