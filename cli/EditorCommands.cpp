#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Folder.h"
#include "store/NewNamesExport.h"

namespace cli {
namespace {

// Writes "NewNames.txt" into the work folder as the program's export does, without the mail
// and without clearing the marks, and prints the number of records written.
int exportNewCommand(Context& ctx, const std::vector<std::string>& args) {
    if (!args.empty())
        return ExitUsage;
    auto data = loadProgramData(ctx.program);
    if (!data)
        return ctx.fail(data.error().message);
    auto written = store::writeNewNames(data->names, data->work, !data->readOnly);
    if (!written)
        return ctx.fail(written.error().message);
    ctx.out << written->records << "\n";
    return ExitOk;
}

}  // namespace

// Commands of the name maintenance.
std::vector<CommandInfo> editorCommands() {
    return {
        {"export-new", "", exportNewCommand},
    };
}

}  // namespace cli
