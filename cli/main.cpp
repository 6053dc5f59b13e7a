#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::string dir = ec ? std::filesystem::current_path().string() : exe.parent_path().string();
    std::vector<std::string> args(argv + 1, argv + argc);
    int status = cli::run(args, dir, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
