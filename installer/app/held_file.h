// A file the elevated installer takes from a folder the user can write,
// such as the one it runs from: held open so that no one can change, rename
// or delete it while the installer checks and uses it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zolvan::installer {

class HeldFile {
public:
    // Nothing when the file does not exist. Throws std::runtime_error naming
    // the path when it cannot be opened, or when it is a link to another
    // file, which a user could point at any file of the system.
    static std::optional<HeldFile> open(const std::string &path);

    HeldFile(HeldFile &&other) noexcept;
    HeldFile &operator=(HeldFile &&) = delete;
    HeldFile(const HeldFile &) = delete;
    HeldFile &operator=(const HeldFile &) = delete;
    ~HeldFile();

    // The whole content; throws std::runtime_error when it cannot be read.
    std::vector<std::uint8_t> bytes() const;
    // The file goes when it is released; false when the system refuses
    // (a library that is loaded, for one).
    bool deleteWhenReleased();

private:
    HeldFile(std::string path, HANDLE handle) : path_(std::move(path)), handle_(handle) {}

    std::string path_;
    HANDLE handle_;
};

} // namespace zolvan::installer
