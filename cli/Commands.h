#pragma once

#include <vector>

#include "cli/Cli.h"

namespace cli {

const std::vector<CommandInfo>& commands();

// The command groups, each in its own file.
std::vector<CommandInfo> calcCommands();
std::vector<CommandInfo> maintainerCommands();
std::vector<CommandInfo> editorCommands();

}  // namespace cli
