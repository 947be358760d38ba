/*
 * Drives a browser object late-bound through IDispatch. createBrowserByProgId resolves the ProgID
 * to a class id and creates an instance. openNew has the injected factory make a fresh object,
 * keeps it in place of the previous one, sets its Visible property and calls Navigate. Both steps
 * go through invoke, which looks up the member's DISPID by name and calls Invoke with one
 * argument. Every failing HRESULT becomes a thrown win::Failure, whose text comes from the
 * automation exception info or from the system's description of the code.
 */
#include "calculator/app/browser_object.h"

#include "common/win/system_error.h"
#include "common/win/wide.h"

#include <oleauto.h>

#include <utility>

namespace zolvan::calculator {
namespace {

constexpr const wchar_t *kProgId = L"InternetExplorer.Application";

// A raised automation error carries its own description; other failures
// are described by the system.
win::Failure describe(HRESULT result, EXCEPINFO &exception) {
    // A server may defer filling EXCEPINFO; the callback must run before any field is read.
    if (exception.pfnDeferredFillIn) {
        exception.pfnDeferredFillIn(&exception);
    }
    // Wrapping all three strings frees each of them, including the two that are not read.
    const win::Bstr source(exception.bstrSource);
    const win::Bstr description(exception.bstrDescription);
    const win::Bstr helpFile(exception.bstrHelpFile);
    std::string text;
    if (description) {
        text = win::narrow(description.get());
    }
    // With no description, scode is preferred over the HRESULT, since DISP_E_EXCEPTION alone says
    // only that an exception was raised.
    if (text.empty()) {
        text = win::systemErrorText(static_cast<DWORD>(exception.scode ? exception.scode : result));
    }
    return win::Failure(text);
}

win::Failure describe(HRESULT result) {
    return win::Failure(win::systemErrorText(static_cast<DWORD>(result)));
}

// Sets the property `name` (DISPATCH_PROPERTYPUT) or calls the method `name`
// (DISPATCH_METHOD) with one argument.
void invoke(IDispatch *object, const wchar_t *name, WORD kind, VARIANT &argument) {
    DISPID id = 0;
    // GetIDsOfNames takes a non-const name array; the name is only read.
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT result = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(result)) {
        throw describe(result);
    }
    // A property put must name its single argument DISPID_PROPERTYPUT. For Visible this gives
    // cNamedArgs 1 pointing at propertyPut; for Navigate it gives 0 named arguments.
    DISPID propertyPut = DISPID_PROPERTYPUT;
    const bool put = kind == DISPATCH_PROPERTYPUT;
    // Field order is rgvarg, rgdispidNamedArgs, cArgs, cNamedArgs.
    DISPPARAMS parameters{&argument, put ? &propertyPut : nullptr, 1, put ? 1u : 0u};
    EXCEPINFO exception{};
    result = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, nullptr,
                            &exception, nullptr);
    // Only DISP_E_EXCEPTION fills EXCEPINFO, so only this case reads it.
    if (result == DISP_E_EXCEPTION) {
        throw describe(result, exception);
    }
    if (FAILED(result)) {
        throw describe(result);
    }
}

} // namespace

HRESULT createBrowserByProgId(IDispatch **browser) {
    CLSID browserClass{};
    const HRESULT result = CLSIDFromProgID(kProgId, &browserClass);
    if (FAILED(result)) {
        return result;
    }
    return CoCreateInstance(browserClass, nullptr, CLSCTX_SERVER, IID_IDispatch,
                            reinterpret_cast<void **>(browser));
}

void BrowserObject::openNew(const std::string &address) {
    win::ComPtr<IDispatch> browser;
    // A failed factory throws before explorer_ is touched, so the previous object stays held.
    if (const HRESULT result = create_(browser.put()); FAILED(result)) {
        throw describe(result);
    }
    // The move assignment releases the previous object.
    explorer_ = std::move(browser);

    VARIANT visible;
    VariantInit(&visible);
    visible.vt = VT_BOOL;
    // Automation's true is VARIANT_TRUE (-1), not 1.
    visible.boolVal = VARIANT_TRUE;
    invoke(explorer_.get(), L"Visible", DISPATCH_PROPERTYPUT, visible);
    // text owns the BSTR until after Navigate, and also frees it if invoke throws. The VARIANT
    // only borrows it and is never cleared.
    const win::Bstr text(SysAllocString(win::widen(address).c_str()));
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = text.get();
    invoke(explorer_.get(), L"Navigate", DISPATCH_METHOD, url);
}

} // namespace zolvan::calculator
