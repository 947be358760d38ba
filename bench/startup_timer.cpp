// startup_timer.exe STARTS PROGRAM...
// Starts each program STARTS times, the programs in turn, and times each
// start from CreateProcess until the program's first visible top-level
// window answers a message; then closes that window and waits for the
// program to end. A first round, not counted, fills the file cache. Prints
// the minimum, median and maximum of each program, and each program's
// median against the first program's.
#include <windows.h>
#include <timeapi.h>

#include "common/win/owner.h"
#include "common/win/system_error.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr DWORD kDeadlineMs = 60000;

struct Search {
    DWORD process;
    HWND window;
};

BOOL CALLBACK findShownWindow(HWND window, LPARAM lParam) {
    auto &search = *reinterpret_cast<Search *>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search.process && IsWindowVisible(window)) {
        search.window = window;
        return FALSE;
    }
    return TRUE;
}

[[noreturn]] void fail(const std::wstring &program, const char *what) {
    const std::string reason = zolvan::win::systemErrorText(GetLastError());
    std::fprintf(stderr, "startup_timer: %ls: %s (%s)\n", program.c_str(), what, reason.c_str());
    std::exit(1);
}

double milliseconds(const LARGE_INTEGER &from, const LARGE_INTEGER &to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * double(to.QuadPart - from.QuadPart) / double(frequency.QuadPart);
}

double timeOneStart(const std::wstring &program) {
    const std::wstring folder = program.substr(0, program.find_last_of(L"\\/") + 1);
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    LARGE_INTEGER begin;
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &started)) {
        fail(program, "could not be started");
    }
    const zolvan::win::KernelHandle process(started.hProcess);
    const zolvan::win::KernelHandle thread(started.hThread);
    Search search{started.dwProcessId, nullptr};
    DWORD_PTR answer = 0;
    const ULONGLONG deadline = GetTickCount64() + kDeadlineMs;
    // Looks every millisecond; the wait also notices a program that ends.
    while (!search.window ||
           !SendMessageTimeoutW(search.window, WM_NULL, 0, 0, SMTO_NORMAL, kDeadlineMs, &answer)) {
        if (WaitForSingleObject(process.get(), 1) == WAIT_OBJECT_0) {
            fail(program, "ended before it showed a window");
        }
        if (GetTickCount64() > deadline) {
            fail(program, "showed no window within a minute");
        }
        search.window = nullptr;
        EnumWindows(findShownWindow, reinterpret_cast<LPARAM>(&search));
    }
    LARGE_INTEGER shown;
    QueryPerformanceCounter(&shown);

    PostMessageW(search.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.get(), kDeadlineMs) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);
        fail(program, "did not end when its window was closed");
    }
    return milliseconds(begin, shown);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
    const int starts = argc >= 3 ? _wtoi(argv[1]) : 0;
    if (starts < 1) {
        std::fprintf(stderr, "usage: startup_timer STARTS PROGRAM...\n");
        return 64;
    }
    const std::vector<std::wstring> programs(argv + 2, argv + argc);
    // Waits of one millisecond, not of the default timer tick.
    timeBeginPeriod(1);
    std::vector<std::vector<double>> times(programs.size());
    for (int round = 0; round <= starts; ++round) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            const double time = timeOneStart(programs[i]);
            if (round > 0) {
                times[i].push_back(time);
            }
        }
    }
    timeEndPeriod(1);

    const double first = median(times[0]);
    for (std::size_t i = 0; i < programs.size(); ++i) {
        const std::wstring &path = programs[i];
        const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
        std::printf("%-22ls min %7.1f ms  median %7.1f ms  max %7.1f ms  (%d starts)  %.2fx\n",
                    name.c_str(), *std::min_element(times[i].begin(), times[i].end()),
                    median(times[i]), *std::max_element(times[i].begin(), times[i].end()), starts,
                    median(times[i]) / first);
    }
    return 0;
}
