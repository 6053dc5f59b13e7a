#include <CLI/CLI.hpp>

#include "cli/Commands.h"
#include "cli/Folder.h"
#include "store/NewNamesExport.h"

namespace cli {
namespace {

// Writes "NewNames.txt" into the work folder as the program's export does, without the mail
// and without clearing the marks, and prints the number of records written.
class ExportNewCommand final : public Command {
public:
    std::string_view name() const override { return "export-new"; }
    std::string_view summary() const override {
        return "Write the new and changed names to NewNames.txt in the work folder (marks stay) "
               "and print how many were written";
    }
    void declare(CLI::App&) override {}
    int run(Context& ctx) override {
        auto data = loadProgramData(ctx.program);
        if (!data)
            return ctx.fail(data.error().message);
        warnOfTableDamage(ctx, data->names);
        auto written = store::writeNewNames(data->names, data->work, !data->readOnly);
        if (!written)
            return ctx.fail(written.error().message);
        ctx.out << written->records << "\n";
        return ExitOk;
    }
};

}  // namespace

CommandPtr makeExportNewCommand() {
    return std::make_unique<ExportNewCommand>();
}

}  // namespace cli
