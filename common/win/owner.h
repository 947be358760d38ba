// The one owner of what the system hands out and wants back: kernel and
// file handles, registry keys, modules, GDI objects, device contexts made or
// a window's, local and COM memory, COM interfaces and the thread's COM
// apartment. Move-only; gives the thing back when it goes. Header-only and
// without exceptions, so the shortcut library can use it too.
#pragma once

#include <windows.h>

#include <objbase.h>
#include <oleauto.h>

#include <type_traits>
#include <utility>

namespace zolvan::win {

// Traits name the value, its "nothing" and how it is given back.
template <class Traits> class Owner {
public:
    using Value = typename Traits::Value;

    Owner() noexcept = default;
    explicit Owner(Value value) noexcept : value_(value) {}
    ~Owner() { reset(); }
    Owner(Owner &&other) noexcept : value_(other.release()) {}
    Owner &operator=(Owner &&other) noexcept {
        if (this != &other) {
            reset(other.release());
        }
        return *this;
    }
    Owner(const Owner &) = delete;
    Owner &operator=(const Owner &) = delete;

    Value get() const noexcept { return value_; }
    explicit operator bool() const noexcept { return value_ != Traits::invalid(); }
    // For COM interfaces: owner->Method().
    Value operator->() const noexcept requires std::is_pointer_v<Value> { return value_; }

    // Lets go without giving it back.
    Value release() noexcept { return std::exchange(value_, Traits::invalid()); }
    void reset(Value value = Traits::invalid()) noexcept {
        const Value old = std::exchange(value_, value);
        if (old != Traits::invalid()) {
            Traits::close(old);
        }
    }
    // The empty slot, for a call that hands its result out through a pointer.
    Value *put() noexcept {
        reset();
        return &value_;
    }
    // The same slot as void**, for QueryInterface, CoCreateInstance and the like.
    void **putVoid() noexcept requires std::is_pointer_v<Value> {
        return reinterpret_cast<void **>(put());
    }

private:
    Value value_ = Traits::invalid();
};

// CreateFile's handles, whose "nothing" is INVALID_HANDLE_VALUE.
struct FileTraits {
    using Value = HANDLE;
    static Value invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void close(Value handle) noexcept { CloseHandle(handle); }
};
// Processes, threads, mutexes, events: "nothing" is null.
struct KernelTraits {
    using Value = HANDLE;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value handle) noexcept { CloseHandle(handle); }
};
struct RegistryKeyTraits {
    using Value = HKEY;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value key) noexcept { RegCloseKey(key); }
};
struct ModuleTraits {
    using Value = HMODULE;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value module) noexcept { FreeLibrary(module); }
};
template <class T> struct GdiTraits {
    using Value = T;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value object) noexcept { DeleteObject(object); }
};
// CreateDC's and CreateCompatibleDC's device contexts (a printer's, one in
// memory), which DeleteDC gives back.
struct DcTraits {
    using Value = HDC;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value dc) noexcept { DeleteDC(dc); }
};
// LocalAlloc's memory: security descriptors, FormatMessage's texts.
template <class T> struct LocalTraits {
    using Value = T;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value memory) noexcept { LocalFree(memory); }
};
// CoTaskMemAlloc's memory: known-folder paths, item lists.
template <class T> struct CoTaskTraits {
    using Value = T;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value memory) noexcept { CoTaskMemFree(memory); }
};
// SysAllocString's strings, handed to automation calls.
struct BstrTraits {
    using Value = BSTR;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value text) noexcept { SysFreeString(text); }
};
template <class Interface> struct ComTraits {
    using Value = Interface *;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value object) noexcept { object->Release(); }
};

// This thread's membership of a COM apartment: true once CoInitializeEx
// succeeded, and then left with CoUninitialize.
struct ComApartmentTraits {
    using Value = bool;
    static Value invalid() noexcept { return false; }
    static void close(Value) noexcept { CoUninitialize(); }
};

using FileHandle = Owner<FileTraits>;
using KernelHandle = Owner<KernelTraits>;
using RegistryKey = Owner<RegistryKeyTraits>;
using Module = Owner<ModuleTraits>;
using Font = Owner<GdiTraits<HFONT>>;
using Bitmap = Owner<GdiTraits<HBITMAP>>;
using Brush = Owner<GdiTraits<HBRUSH>>;
using Pen = Owner<GdiTraits<HPEN>>;
template <class T> using LocalMemory = Owner<LocalTraits<T>>;
template <class T> using CoTaskMemory = Owner<CoTaskTraits<T>>;
using Bstr = Owner<BstrTraits>;
template <class Interface> using ComPtr = Owner<ComTraits<Interface>>;
using DeviceContext = Owner<DcTraits>;
using ComApartment = Owner<ComApartmentTraits>;

// GetDC's device context of a window (of the screen for nullptr), which
// ReleaseDC gives back to that same window.
class WindowDeviceContext {
public:
    explicit WindowDeviceContext(HWND window) noexcept : window_(window), dc_(GetDC(window)) {}
    ~WindowDeviceContext() {
        if (dc_ != nullptr) {
            ReleaseDC(window_, dc_);
        }
    }
    WindowDeviceContext(const WindowDeviceContext &) = delete;
    WindowDeviceContext &operator=(const WindowDeviceContext &) = delete;

    HDC get() const noexcept { return dc_; }
    explicit operator bool() const noexcept { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// An object selected into a device context for a while; the one it replaced
// goes back when this goes.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) noexcept : dc_(dc), old_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, old_); }
    Selection(const Selection &) = delete;
    Selection &operator=(const Selection &) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Joins this thread to a COM apartment of `model`; empty when the system
// refuses, and then every COM call that needs it fails with its own reason.
// `answer`, if given, gets the system's reply: RPC_E_CHANGED_MODE says the
// thread is already in an apartment of another model, where COM still works.
inline ComApartment joinComApartment(DWORD model, HRESULT *answer = nullptr) {
    const HRESULT joined = CoInitializeEx(nullptr, model);
    if (answer != nullptr) {
        *answer = joined;
    }
    return ComApartment(SUCCEEDED(joined));
}

} // namespace zolvan::win
