#include "cli/Commands.h"

namespace cli {

// Commands for the collection's maintainer.
std::vector<CommandInfo> maintainerCommands() { return {}; }

}  // namespace cli
