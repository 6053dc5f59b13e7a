#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/Check.h"
#include "cli/Commands.h"
#include "store/Literal.h"

namespace cli {
namespace {

using store::operator""_cp;

// Only likely mistakes were found: the collection reads as it is.
constexpr int ExitWarnings = 3;

class CheckCommand final : public Command {
public:
    std::string_view name() const override { return "check"; }
    std::string_view summary() const override {
        return "Check every data file of the program folder: one line for each fault and each "
               "likely mistake of the collection (file:line: text), a summary on standard error";
    }
    void declare(CLI::App& command) override {
        command.footer(
            "Faults are damage: a file missing, unreadable, in UTF-8 rather than Windows-1251 or\n"
            "out of its format. Warnings (marked \"предупреждение\") are likely mistakes in a\n"
            "collection that reads fine: a name day whose new style is not the old + 13 days\n"
            "(29 февраля (13 марта) is right) or whose date does not exist, a blank meaning, a\n"
            "male or female pair named in a text but missing from the table, a name the text puts\n"
            "in the church calendar (\"в святцах…\") without name days or a word why, a word that\n"
            "links to a name but is the genitive of another (\"собор Иоанна Предтечи\") or is\n"
            "written in lower case (\"лилия\"). Exception words (SI.txt) are exempt. A line\n"
            "number is the line a text editor shows.\n"
            "Exit status: 0 when nothing was found, 1 when a fault was found, 3 when only\n"
            "warnings were.");
    }
    int run(Context& ctx) override {
        const CheckReport report = checkProgramFolder(ctx.program);
        size_t faults = 0;
        size_t warnings = 0;
        for (const auto& f : report.findings) {
            std::string line =
                f.file + (f.line > 0 ? ":" + std::to_string(f.line) : std::string()) + ": ";
            if (f.kind == Finding::Kind::Warning) {
                line += "предупреждение: "_cp;
                ++warnings;
            } else {
                ++faults;
            }
            ctx.write(line + f.text + "\n");
        }
        const CheckCounts& c = report.counts;
        ctx.err << "narekon-cli: имён " << c.names << ", со значением " << c.withMeaning
                << ", с именинами " << c.withNameDays << ", с происхождением " << c.withOrigin
                << "; слов в словаре " << c.dictionaryWords << "; замечаний " << faults
                << ", предупреждений " << warnings << "\n";
        if (faults > 0)
            return ExitDataError;
        return warnings > 0 ? ExitWarnings : ExitOk;
    }
};

}  // namespace

CommandPtr makeCheckCommand() {
    return std::make_unique<CheckCommand>();
}

}  // namespace cli
