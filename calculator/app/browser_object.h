// The About box's `Explorer`: the browser window object of the last click on
// the web-site address, created by its ProgID and driven late-bound.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include "common/win/owner.h"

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
    // The object is released with it; its window stays open.

    // Creates a new browser object in place of the previous one (whose
    // window stays), makes it visible and navigates it to `address`.
    // Throws win::Failure with the failure's own description.
    void openNew(const std::string &address);

private:
    BrowserFactory create_;
    win::ComPtr<IDispatch> explorer_;
};

} // namespace zolvan::calculator
