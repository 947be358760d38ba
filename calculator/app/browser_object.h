// The About box's `Explorer`: the browser window object of the last click on
// the web-site address, created by its ProgID and driven late-bound.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <optional>
#include <string>

namespace zolvan::calculator {

class BrowserObject {
public:
    BrowserObject() = default;
    BrowserObject(const BrowserObject &) = delete;
    BrowserObject &operator=(const BrowserObject &) = delete;
    // Releases the object; its window stays open.
    ~BrowserObject();

    // Creates a new browser object in place of the previous one (whose
    // window stays), makes it visible and navigates it to `address`.
    // Returns the failure's own description, nothing when all went well.
    std::optional<std::string> openNew(const std::string &address);

private:
    void release();

    IDispatch *explorer_ = nullptr;
};

} // namespace zolvan::calculator
