/*
 * Path helpers for placing shortcut files. placeOf sorts a configured folder into Desktop, Startup
 * or Programs; joinFolder resolves a relative folder against a base path; linkFilePath builds the
 * .lnk file name; folderOf takes a path's parent. Every result is built in a PathText, a
 * fixed-capacity buffer: once an append does not fit, it stays marked as not fitting and ignores
 * later appends, so an over-long path is flagged rather than silently cut.
 */
#include "common/link_place.h"

#include <initializer_list>

namespace zolvan::links {

namespace {

bool isSeparator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// Lower case for the Latin and Cyrillic letters the desktop names use.
char16_t lowerCase(char16_t c) {
    // Only these ranges are folded, so other letters compare exactly as written.
    if (c >= u'A' && c <= u'Z') {
        return static_cast<char16_t>(c + (u'a' - u'A'));
    }
    if (c >= u'\u0410' && c <= u'\u042F') { // А..Я
        return static_cast<char16_t>(c + 0x20);
    }
    if (c >= u'\u0400' && c <= u'\u040F') { // Ѐ..Џ, Ё among them
        return static_cast<char16_t>(c + 0x50);
    }
    return c;
}

bool equalIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerCase(a[i]) != lowerCase(b[i])) {
            return false;
        }
    }
    return true;
}

// Calls `visit` with each non-empty part between separators.
template <class Visit> void forEachPart(std::u16string_view path, Visit visit) {
    std::size_t start = 0;
    // The loop runs to size() inclusive so that the last part is visited. Leading, trailing or
    // doubled separators produce empty parts, which are skipped.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || isSeparator(path[i])) {
            if (i > start) {
                visit(std::u16string_view(path.data() + start, i - start));
            }
            start = i + 1;
        }
    }
}

} // namespace

void PathText::append(std::u16string_view text) {
    // One place stays for the terminating zero.
    if (!fits_ || text.size() >= kPathCapacity - length_) {
        fits_ = false;
        return;
    }
    for (const char16_t c : text) {
        text_[length_++] = c;
    }
    text_[length_] = u'\0';
}

void PathText::truncate(std::size_t length) {
    // Only ever shortens, so a larger length is ignored.
    if (length < length_) {
        length_ = length;
        text_[length_] = u'\0';
    }
}

LinkPlace placeOf(std::u16string_view folder) {
    // Either spelling of the desktop, in any case, maps to Desktop with no relative folder.
    for (const std::u16string_view desktop : {u"..\\..\\Desktop", u"..\\..\\Рабочий стол"}) {
        if (equalIgnoringCase(folder, desktop)) {
            return {LinkBase::Desktop, {}};
        }
    }
    // Named on its own: the common Startup folder need not lie in common Programs.
    if (equalIgnoringCase(folder, u"\\Startup")) {
        return {LinkBase::Startup, {}};
    }
    // Any other folder is taken as relative to Programs and passed on unchanged.
    return {LinkBase::Programs, folder};
}

PathText joinFolder(std::u16string_view base, std::u16string_view relative) {
    // The root ("C:" or "\\server\share") is never climbed out of.
    const bool unc = base.size() >= 2 && isSeparator(base[0]) && isSeparator(base[1]);
    const std::size_t rootParts = unc ? 2 : 1;
    PathText joined;
    std::size_t parts = 0;
    if (unc) {
        // forEachPart drops empty parts, so the UNC prefix has to be written back here.
        joined.append(u"\\\\");
    }
    const auto add = [&](std::u16string_view part) {
        if (parts > 0) {
            joined.append(u'\\');
        }
        joined.append(part);
        ++parts;
    };
    forEachPart(base, add);
    forEachPart(relative, [&](std::u16string_view part) {
        if (part == u".") {
            return;
        }
        // ".." cuts at the last backslash, but never goes below the root. For example, base C:\A
        // with ..\..\B drops A, ignores the second "..", and then gives C:\B.
        if (part == u"..") {
            if (parts > rootParts) {
                joined.truncate(joined.view().find_last_of(u'\\'));
                --parts;
            }
            return;
        }
        add(part);
    });
    if (!unc && parts == 1) {
        joined.append(u'\\'); // "C:" alone would mean the drive's current folder
    }
    return joined;
}

PathText linkFilePath(std::u16string_view folder, std::u16string_view name) {
    PathText path;
    path.append(folder);
    // A separator is added only when the folder does not already end in one. An empty folder gives
    // just name.lnk.
    if (!folder.empty() && !isSeparator(folder.back())) {
        path.append(u'\\');
    }
    path.append(name);
    path.append(u".lnk");
    return path;
}

PathText folderOf(std::u16string_view path) {
    PathText folder;
    const std::size_t last = path.find_last_of(u"\\/");
    // A path with no separator has no folder, so the result is empty.
    if (last == std::u16string_view::npos) {
        return folder;
    }
    std::size_t end = last;
    // Backs over repeated separators, so "C:\\x" still yields "C:" before its root backslash is
    // added. For example, C:\file gives end 2, which becomes C:\.
    while (end > 0 && isSeparator(path[end - 1])) {
        --end;
    }
    if (end == 0) {
        folder.append(u'\\'); // the current drive's root
        return folder;
    }
    folder.append(std::u16string_view(path.data(), end));
    if (end == 2 && path[1] == u':') {
        folder.append(u'\\'); // a drive's root
    }
    return folder;
}

} // namespace zolvan::links
