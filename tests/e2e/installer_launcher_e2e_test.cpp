// The launcher: one setup at a time, the worker it starts with
// administrator rights, and nothing it loads from beside itself.
#include "tests/e2e/installer_fixture.h"

#include <sddl.h>

namespace zolvan::e2e {
namespace {

// A second launcher, and a second worker (started by hand, or by another
// user's launcher), show only the setup box and end; the first copy goes on.
TEST_F(InstallerTest, SecondStartShowsOnlyTheSetupBox) {
    start();
    for (const std::string arguments : {"", "/worker"}) {
        SCOPED_TRACE("arguments \"" + arguments + "\"");
        Process second = Process::start(installer(), folder_, folder_ + "\\second.log", arguments);
        const auto box = waitForMessageBox(second.id());
        ASSERT_TRUE(box.has_value()) << "the second copy showed no message";
        EXPECT_EQ(box->caption, "Setup");
        EXPECT_EQ(box->text, "Уже запущена одна версия программы установки!");
        EXPECT_EQ(box->buttons, std::vector<int>{IDOK});
        EXPECT_TRUE(box->hasIcon);
        EXPECT_EQ(Process::childrenOf(second.id()), std::vector<DWORD>{}) << "it started a worker";
        EXPECT_TRUE(topWindows(second.id(), kStepClass, {}, true).empty());
        answer(*box, IDOK);
        ASSERT_TRUE(second.waitForExit());
        EXPECT_EQ(second.exitCode(), arguments.empty() ? kLauncherEnded : kWorkerFailed);
    }
    // The first copy goes on.
    EXPECT_TRUE(worker_.running());
    EXPECT_EQ(topWindows(worker_.id(), kStepClass).size(), 1u);
}

// A flag taken first by a program that is not a setup, as any process of
// the user can: the launcher's (in the session) or the worker's (under Wine,
// which has no private namespaces, an ordinary name). The copy that finds
// it says so and ends without a wizard; a flag that nobody holds is taken
// over.
TEST_F(InstallerTest, AFlagTakenByAnotherProgramIsReportedAsSuch) {
    enum class Kind { Event, ShutMutex, FreeMutex };
    struct Case {
        const char *name;
        std::string flag;
        Kind kind;
        bool reportedByWorker;
    };
    const Case cases[] = {
        {"launcher-event", "Local\\ZolvanSetup.Running", Kind::Event, false},
        {"launcher-shut-mutex", "Local\\ZolvanSetup.Running", Kind::ShutMutex, false},
        {"worker-event", "Global\\ZolvanSetup.Worker", Kind::Event, true},
        {"launcher-free-mutex", "Local\\ZolvanSetup.Running", Kind::FreeMutex, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        win::KernelHandle squatter;
        const std::wstring flag = win::widen(c.flag);
        if (c.kind == Kind::Event) {
            squatter.reset(CreateEventW(nullptr, TRUE, FALSE, flag.c_str()));
        } else {
            // Shut: a DACL without entries, which lets no one else open it.
            PSECURITY_DESCRIPTOR descriptor = nullptr;
            ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
                c.kind == Kind::ShutMutex ? L"D:" : L"D:(A;;GA;;;WD)", SDDL_REVISION_1, &descriptor,
                nullptr));
            SECURITY_ATTRIBUTES security{sizeof security, descriptor, FALSE};
            squatter.reset(CreateMutexW(&security, FALSE, flag.c_str()));
            LocalFree(descriptor);
        }
        ASSERT_TRUE(squatter) << GetLastError();
        if (c.kind == Kind::FreeMutex) {
            click(control(start(), Command3));
            expectEnd(kLauncherEnded);
            continue;
        }
        if (c.reportedByWorker) {
            startLauncher();
        } else {
            launcher_ = Process::start(installer(), folder_, folder_ + "\\output.log");
        }
        const DWORD reporter = c.reportedByWorker ? worker_.id() : launcher_.id();
        const MessageBoxView box = nextBoxOf(reporter);
        EXPECT_EQ(box.text, "Программа установки не запущена: имя, по которому она узнает свою "
                            "уже запущенную копию, занято другой программой:\r\n\"" +
                                c.flag +
                                "\"\r\nПерезагрузите компьютер и запустите установку снова.");
        EXPECT_EQ(box.caption, "ZOLVAN");
        EXPECT_TRUE(box.hasIcon);
        EXPECT_TRUE(topWindows(reporter, kStepClass, {}, true).empty());
        if (!c.reportedByWorker) {
            EXPECT_EQ(Process::childrenOf(launcher_.id()), std::vector<DWORD>{})
                << "it started a worker";
        }
        waitForMessageLoop(box.window);
        photograph(box.window, std::string("installer-flag-taken-") + c.name);
        answer(box, IDOK);
        ASSERT_TRUE(launcher_.waitForExit());
        EXPECT_EQ(launcher_.exitCode(), kLauncherFailed);
    }
}

// The worker does nothing without administrator rights, as when a user
// starts it by hand.
TEST_F(InstallerTest, AWorkerWithoutAdministratorRightsRefuses) {
    Process worker = Process::startLimited(installer(), "/worker", folder_);
    const auto box = waitForMessageBox(worker.id());
    ASSERT_TRUE(box.has_value()) << "the worker showed no message";
    EXPECT_EQ(box->text, std::string(kWorkerNotElevatedText));
    EXPECT_EQ(box->caption, "ZOLVAN");
    EXPECT_TRUE(box->hasIcon);
    EXPECT_TRUE(topWindows(worker.id(), kStepClass, {}, true).empty());
    photograph(box->window, "installer-worker-without-rights");
    answer(*box, IDOK);
    ASSERT_TRUE(worker.waitForExit());
    EXPECT_EQ(worker.exitCode(), DWORD(kWorkerFailed));
    EXPECT_EQ(Process::childrenOf(worker.id()), std::vector<DWORD>{});
}

// What a user puts beside the installer, their own download, is neither
// loaded nor placed: the worker takes its bytes from its own image only.
TEST_F(InstallerTest, LibrariesBesideTheInstallerAreNeitherLoadedNorPlaced) {
    const std::string planted = folder_ + "\\VB5StKit.dll";
    writeBytes(planted, readBytes(ownFolder() + "\\planted_library.dll"));
    writeBytes(folder_ + "\\msvbvm60.dll", readBytes(ownFolder() + "\\planted_library.dll"));
    install({true, true, true});

    EXPECT_FALSE(exists(planted + ".loaded")) << "the planted library was loaded";
    EXPECT_FALSE(exists(folder_ + "\\msvbvm60.dll.loaded")) << "the planted library was loaded";
    EXPECT_TRUE(readBytes(win::systemFolder() + "\\VB5StKit.dll") == payloadItem(installer(), 106));
    EXPECT_FALSE(exists(win::systemFolder() + "\\msvbvm60.dll"));
    EXPECT_TRUE(exists(planted));
    for (const std::string &link : shortcutFiles()) {
        EXPECT_EQ(shortcutTarget(link), kDestDir + "\\zolvan.exe") << link;
    }
}

} // namespace
} // namespace zolvan::e2e
