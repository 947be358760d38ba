// Stands in for the shortcut library of an earlier build, which the
// installer leaves in the system folder on an upgraded machine: it resolved
// the user's own Desktop, Programs and Startup folders, so called by an
// elevated uninstaller it deletes the user's own shortcuts of that name.
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <string>

extern "C" __declspec(dllexport) long __stdcall fRemoveShellLink(LPCSTR, LPCSTR name) {
    wchar_t wideName[MAX_PATH] = {};
    MultiByteToWideChar(CP_ACP, 0, name, -1, wideName, MAX_PATH);
    for (REFKNOWNFOLDERID folder : {FOLDERID_Desktop, FOLDERID_Programs, FOLDERID_Startup}) {
        PWSTR base = nullptr;
        if (SUCCEEDED(SHGetKnownFolderPath(folder, 0, nullptr, &base))) {
            DeleteFileW((std::wstring(base) + L"\\" + wideName + L".lnk").c_str());
        }
        CoTaskMemFree(base);
    }
    return 1;
}

extern "C" __declspec(dllexport) long __stdcall fCreateShellLink(LPCSTR, LPCSTR, LPCSTR, LPCSTR) {
    return 0;
}
