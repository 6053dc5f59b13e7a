#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/Check.h"
#include "cli/Commands.h"

namespace cli {
namespace {

class CheckCommand final : public Command {
public:
    std::string_view name() const override { return "check"; }
    std::string_view summary() const override {
        return "Check every data file of the program folder: one line for each fault found "
               "(file:line: text), a summary on standard error";
    }
    void declare(CLI::App& command) override {
        command.footer(
            "Exit status: 0 when nothing was found, 1 when a file is damaged or missing.");
    }
    int run(Context& ctx) override {
        const CheckReport report = checkProgramFolder(ctx.program);
        for (const auto& f : report.findings) {
            std::string where =
                f.file + (f.line > 0 ? ":" + std::to_string(f.line) : std::string());
            ctx.write(where + ": " + f.text + "\n");
        }
        const CheckCounts& c = report.counts;
        ctx.err << "narekon-cli: имён " << c.names << ", со значением " << c.withMeaning
                << ", с именинами " << c.withNameDays << ", с происхождением " << c.withOrigin
                << "; слов в словаре " << c.dictionaryWords << "; замечаний "
                << report.findings.size() << "\n";
        return report.findings.empty() ? ExitOk : ExitDataError;
    }
};

}  // namespace

CommandPtr makeCheckCommand() {
    return std::make_unique<CheckCommand>();
}

}  // namespace cli
