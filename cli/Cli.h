#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "store/ProgramFolder.h"

namespace cli {

constexpr int ExitOk = 0;
constexpr int ExitDataError = 1;
constexpr int ExitUsage = 2;

// What a command works with once its arguments are parsed.
struct Context {
    store::Folder program;
    bool utf8 = false;
    std::ostream& out;
    std::ostream& err;

    // Writes program text (Windows-1251) to the output, converted when --utf8 was given.
    void write(std::string_view cp1251) const;
    // A data error: the message (UTF-8) on stderr, exit status 1.
    int fail(const std::string& message) const;
    // A warning: the message (UTF-8) on stderr; the command goes on.
    void warn(const std::string& message) const;
};

// `narekon-cli [--folder DIR] [--utf8] COMMAND ARGS...`; `--help` and `--version` anywhere.
// Usage errors print one line on `err` and give ExitUsage; help goes to `out` with ExitOk.
int run(const std::vector<std::string>& argv, const std::string& executableDir, std::ostream& out,
        std::ostream& err);

}  // namespace cli
