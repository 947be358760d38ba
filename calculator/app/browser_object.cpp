#include "calculator/app/browser_object.h"

#include "common/win/wide.h"

#include <oleauto.h>

namespace zolvan::calculator {
namespace {

constexpr const wchar_t *kProgId = L"InternetExplorer.Application";

// The system's text for a failure; Wine has none for most COM failures, and
// then the code in hex is what the user can look up.
std::string describe(HRESULT result) {
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(result), 0, reinterpret_cast<wchar_t *>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    if (!text.empty()) {
        return win::narrow(text);
    }
    std::string code = "00000000";
    for (auto value = static_cast<unsigned long>(result), i = 8ul; i-- > 0; value >>= 4) {
        code[i] = "0123456789ABCDEF"[value & 0xF];
    }
    return "Ошибка 0x" + code;
}

// A raised automation error carries its own description; other failures
// are described by the system.
std::string describe(HRESULT result, EXCEPINFO &exception) {
    if (exception.pfnDeferredFillIn) {
        exception.pfnDeferredFillIn(&exception);
    }
    std::string text;
    if (exception.bstrDescription) {
        text = win::narrow(exception.bstrDescription);
    }
    if (text.empty()) {
        text = describe(exception.scode ? exception.scode : result);
    }
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return text;
}

// Sets the property `name` (DISPATCH_PROPERTYPUT) or calls the method `name`
// (DISPATCH_METHOD) with one argument.
std::optional<std::string> invoke(IDispatch *object, const wchar_t *name, WORD kind,
                                  VARIANT &argument) {
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    HRESULT result = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(result)) {
        return describe(result);
    }
    DISPID propertyPut = DISPID_PROPERTYPUT;
    const bool put = kind == DISPATCH_PROPERTYPUT;
    DISPPARAMS parameters{&argument, put ? &propertyPut : nullptr, 1, put ? 1u : 0u};
    EXCEPINFO exception{};
    result = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters, nullptr,
                            &exception, nullptr);
    if (result == DISP_E_EXCEPTION) {
        return describe(result, exception);
    }
    if (FAILED(result)) {
        return describe(result);
    }
    return std::nullopt;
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

BrowserObject::~BrowserObject() {
    release();
}

void BrowserObject::release() {
    if (explorer_) {
        explorer_->Release();
        explorer_ = nullptr;
    }
}

std::optional<std::string> BrowserObject::openNew(const std::string &address) {
    IDispatch *browser = nullptr;
    if (const HRESULT result = create_(&browser); FAILED(result)) {
        return describe(result);
    }
    release();
    explorer_ = browser;

    VARIANT visible;
    VariantInit(&visible);
    visible.vt = VT_BOOL;
    visible.boolVal = VARIANT_TRUE;
    if (auto failure = invoke(explorer_, L"Visible", DISPATCH_PROPERTYPUT, visible)) {
        return failure;
    }
    VARIANT url;
    VariantInit(&url);
    url.vt = VT_BSTR;
    url.bstrVal = SysAllocString(win::widen(address).c_str());
    auto failure = invoke(explorer_, L"Navigate", DISPATCH_METHOD, url);
    VariantClear(&url);
    return failure;
}

} // namespace zolvan::calculator
