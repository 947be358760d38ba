// FormAbout: the calculator's About box.
#pragma once

#include <windows.h>

#include "calculator/app/browser_object.h"

#include <string>

namespace zolvan::calculator {

// Shows the About box over `owner` and returns once it has been closed; the
// owner takes no input meanwhile. `curDir` is the program's folder;
// `createBrowser` makes the browser object that the web-site address opens.
void showAboutBox(HWND owner, const std::string &curDir,
                  BrowserFactory createBrowser = createBrowserByProgId);

} // namespace zolvan::calculator
