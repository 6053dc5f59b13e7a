#include <CLI/CLI.hpp>

#include "article/Numerology.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"

namespace cli {
namespace {

class RootCommand final : public Command {
public:
    std::string_view name() const override { return "root"; }
    std::string_view summary() const override {
        return "Print the theosophical roots of a word: the whole root, its chain, the vowel "
               "root and the consonant root, one a line";
    }
    void declare(CLI::App& command) override {
        command.add_option("WORD", m_word, "The word, in any case")
            ->required()
            ->type_name("")
            ->transform(collectionText());
    }
    int run(Context& ctx) override {
        for (const auto& text : article::TheosophicalRoot(m_word).texts) {
            ctx.write(text);
            ctx.write("\n");
        }
        return ExitOk;
    }

private:
    std::string m_word;
};

}  // namespace

CommandPtr makeRootCommand() {
    return std::make_unique<RootCommand>();
}

}  // namespace cli
