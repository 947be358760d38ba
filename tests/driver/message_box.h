// The message boxes of another process. Their buttons carry the locale's
// texts, so they are told apart by id (IDOK, IDCANCEL, IDYES, IDNO).
#pragma once

#include "tests/driver/wait.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace zolvan::driver {

struct MessageBoxView {
    HWND window = nullptr;
    std::string caption;
    std::string text;
    std::vector<int> buttons; // ids of the visible buttons, in id order
    bool hasIcon = false;
};

// Read without messages to the box, so that one closing meanwhile cannot
// fail the read.
std::optional<MessageBoxView> findMessageBox(DWORD pid);
// Whether the process has a dialog at all, also one not shown yet: a modal
// box exists before its loop has made it visible.
bool hasDialog(DWORD pid);
std::optional<MessageBoxView> waitForMessageBox(DWORD pid, Timeout timeout = kDefaultTimeout);

// Presses the button `id`; throws win::Failure when the box has none.
void answer(const MessageBoxView &box, int id);
// Waits until the box is destroyed, not merely hidden: its program goes on
// only then, and the next box found is not this one; false when it stayed.
bool waitForClose(const MessageBoxView &box, Timeout timeout = kDefaultTimeout);
// Both; throws win::Failure naming the box when it stays open.
void answerAndWait(const MessageBoxView &box, int id, Timeout timeout = kDefaultTimeout);

} // namespace zolvan::driver
