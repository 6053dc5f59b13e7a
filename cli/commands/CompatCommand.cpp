#include <CLI/CLI.hpp>

#include "calc/Compat.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"

namespace cli {
namespace {

class CompatCommand final : public Command {
public:
    std::string_view name() const override { return "compat"; }
    std::string_view summary() const override {
        return "Print the compatibility percentage of the first name with the second (nothing "
               "when either is blank)";
    }
    void declare(CLI::App& command) override {
        command.add_option("FIRST", m_first, "The first name, which is walked")
            ->required()
            ->type_name("")
            ->transform(collectionText());
        command.add_option("SECOND", m_second, "The second name, which is searched")
            ->required()
            ->type_name("")
            ->transform(collectionText());
    }
    int run(Context& ctx) override {
        if (auto percent = calc::compatibilityPercent(m_first, m_second))
            ctx.write(std::to_string(*percent) + "\n");
        return ExitOk;
    }

private:
    std::string m_first;
    std::string m_second;
};

}  // namespace

CommandPtr makeCompatCommand() {
    return std::make_unique<CompatCommand>();
}

}  // namespace cli
