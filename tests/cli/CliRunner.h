#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs narekon-cli with the arguments (no shell in between) and collects what it printed.
CliResult runCli(const std::vector<std::string>& args);

}  // namespace testing_support
