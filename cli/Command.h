#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/Cli.h"

namespace CLI {
class App;
}

namespace cli {

// One command of the tool. It declares its arguments on its own sub-parser, bound to its
// members, and runs with them once the whole command line has been parsed.
class Command {
public:
    virtual ~Command() = default;

    virtual std::string_view name() const = 0;
    // The line that stands for the command in the tool's help (UTF-8).
    virtual std::string_view summary() const = 0;
    virtual void declare(CLI::App& command) = 0;
    virtual int run(Context& ctx) = 0;
};

using CommandPtr = std::unique_ptr<Command>;

}  // namespace cli
