// The About box's `Explorer`: the browser window object of the last click on
// the web-site address, created by its ProgID and driven late-bound.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <optional>
#include <string>

namespace zolvan::calculator {

// Makes a new browser window object; the system's failure code when it
// cannot.
using BrowserFactory = HRESULT (*)(IDispatch **browser);
// The one registered under "InternetExplorer.Application".
HRESULT createBrowserByProgId(IDispatch **browser);

class BrowserObject {
public:
    explicit BrowserObject(BrowserFactory create = createBrowserByProgId) : create_(create) {}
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

    BrowserFactory create_;
    IDispatch *explorer_ = nullptr;
};

} // namespace zolvan::calculator
