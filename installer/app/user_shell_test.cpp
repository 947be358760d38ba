/*
 * Checks openAsUser with both answers from the desktop-shell callback: the shell is always asked
 * first, with the exact path, and the installer's own opener gets that same path only when the
 * shell reports failure, while the returned OpenedBy names whichever one did the opening.
 */
#include "installer/app/user_shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zolvan::installer {
namespace {

TEST(OpenAsUser, TheDesktopShellOpensWhereItCanAndTheInstallerOnlyWhereItCannot) {
    for (const bool shellOpens : {true, false}) {
        std::vector<std::string> askedShell;
        std::vector<std::string> openedDirectly;
        const OpenedBy by = openAsUser(
            "C:\\Apps\\ZOLVAN\\Readme.txt",
            [&](const std::string &path) {
                askedShell.push_back(path);
                return shellOpens;
            },
            [&](const std::string &path) { openedDirectly.push_back(path); });

        EXPECT_EQ(askedShell, std::vector<std::string>{"C:\\Apps\\ZOLVAN\\Readme.txt"});
        if (shellOpens) {
            EXPECT_EQ(by, OpenedBy::DesktopShell);
            EXPECT_TRUE(openedDirectly.empty());
        } else {
            EXPECT_EQ(by, OpenedBy::Installer);
            EXPECT_EQ(openedDirectly, askedShell);
        }
    }
}

} // namespace
} // namespace zolvan::installer
