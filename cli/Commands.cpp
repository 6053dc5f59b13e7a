#include "cli/Commands.h"

#include "article/Numerology.h"

namespace cli {
namespace {

int rootCommand(Context& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1) return ExitUsage;
    auto reading = article::TheosophicalRoot(args[0]);
    for (const auto& text : reading.texts) {
        ctx.write(text);
        ctx.write("\n");
    }
    return ExitOk;
}

}  // namespace

const std::vector<CommandInfo>& commands() {
    static const std::vector<CommandInfo> list = {
        {"root", "WORD", rootCommand},
    };
    return list;
}

}  // namespace cli
