#include <CLI/CLI.hpp>

#include "calc/Anagram.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Folder.h"

namespace cli {
namespace {

class AnagramsCommand final : public Command {
public:
    std::string_view name() const override { return "anagrams"; }
    std::string_view summary() const override {
        return "Print the anagrams, nearest words and vowel replacements of a word found in the "
               "dictionary, as the personal report's block (empty line when none)";
    }
    void declare(CLI::App& command) override {
        command.add_option("WORD", m_word, "The word to rearrange")
            ->required()
            ->type_name("")
            ->transform(collectionText());
        command
            .add_option("CASEWORD", m_caseWord,
                        "The word the block's captions end with, e.g. \"имени\", \"отчества\"")
            ->required()
            ->type_name("")
            ->transform(collectionText());
    }
    int run(Context& ctx) override {
        // The block reads the settings and the dictionary, not the table.
        auto live = loadStoredLiveSettings(ctx.program);
        if (!live)
            return ctx.fail(live.error().message);
        auto block = calc::anagramBlock(m_word, m_caseWord, live.value(),
                                        ctx.program.file(calc::DictionaryFile));
        if (!block)
            return ctx.fail(block.error().message);
        ctx.write(block.value().value_or(std::string()) + "\n");
        return ExitOk;
    }

private:
    std::string m_word;
    std::string m_caseWord;
};

}  // namespace

CommandPtr makeAnagramsCommand() {
    return std::make_unique<AnagramsCommand>();
}

}  // namespace cli
