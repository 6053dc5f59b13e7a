#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/Commands.h"
#include "cli/Folder.h"
#include "cli/SiteExport.h"

namespace cli {
namespace {

class ExportSiteCommand final : public Command {
public:
    std::string_view name() const override { return "export-site"; }
    std::string_view summary() const override {
        return "Write every article as a page NAME.htm with links between them, an index "
               "index.htm and a copy of the help into a folder, for any browser";
    }
    void declare(CLI::App& command) override {
        command
            .add_option("DIR", m_dir,
                        "The folder to write into, made when missing; not inside the program's "
                        "Help folder, which is copied into it")
            ->required()
            ->type_name("");
        command.footer(
            "Every page forbids scripts, frames and objects (a Content-Security-Policy line),\n"
            "whatever the texts of the collection hold. The index has a letter bar and the count\n"
            "of names; every article links back to it. One line on standard error says how many\n"
            "pages were written where.");
    }
    int run(Context& ctx) override {
        auto data = loadProgramData(ctx.program);
        if (!data)
            return ctx.fail(data.error().message);
        warnOfTableDamage(ctx, data->names);
        auto summary = exportSite(data.value(), ctx.program, m_dir);
        if (!summary)
            return ctx.fail(summary.error().message);
        for (const auto& line : summary->skipped)
            ctx.err << "narekon-cli: " << line << "\n";
        // The path as given: it stays UTF-8 whatever the output's code page.
        ctx.err << "narekon-cli: записано статей " << summary->pages
                << " и оглавление index.htm в «" << m_dir << "»\n";
        return summary->skipped.empty() ? ExitOk : ExitDataError;
    }

private:
    std::string m_dir;  // a path: stays UTF-8
};

}  // namespace

CommandPtr makeExportSiteCommand() {
    return std::make_unique<ExportSiteCommand>();
}

}  // namespace cli
