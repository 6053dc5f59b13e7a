#pragma once

#include <vector>

#include "cli/Cli.h"

namespace cli {

const std::vector<CommandInfo>& commands();

}  // namespace cli
