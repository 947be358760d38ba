/*
 * Collects the arguments after the program name as UTF-8 strings and runs the CLI on standard
 * output and error. A question callback is installed only when standard input is a terminal, so
 * piped runs keep a null ask. On Windows the console output is switched to UTF-8 and the UTF-16
 * arguments are converted.
 */
#include "cli/cli.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "common/encoding.h"
#else
#include <unistd.h>
#endif

namespace {

bool stdinIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

std::optional<bool> askOnTerminal(const std::string &prompt) {
    std::cout << prompt << std::flush;
    std::string line;
    // End of input gives no answer at all, which is distinct from a refusal.
    if (!std::getline(std::cin, line)) {
        return std::nullopt;
    }
    // Only exact matches count, so "Yes" or an answer with spaces around it counts as a refusal.
    for (const char *ok : {"ok", "OK", "Ok", "o", "y", "yes", "д", "да", "ОК"}) {
        if (line == ok) {
            return true;
        }
    }
    return false;
}

int runWith(const std::vector<std::string> &args) {
    zolvan::cli::Console console{std::cout, std::cerr, nullptr};
    if (stdinIsTerminal()) {
        console.ask = askOnTerminal;
    }
    return zolvan::cli::run(args, console);
}

} // namespace

#ifdef _WIN32
// Arguments arrive as UTF-16 whatever the ANSI code page; the output is UTF-8.
int wmain(int argc, wchar_t **argv) {
    SetConsoleOutputCP(CP_UTF8);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(zolvan::utf16ToUtf8(reinterpret_cast<const char16_t *>(argv[i])));
    }
    return runWith(args);
}
#else
int main(int argc, char **argv) {
    return runWith({argv + 1, argv + argc});
}
#endif
