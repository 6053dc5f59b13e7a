#include <CLI/CLI.hpp>

#include "article/Article.h"
#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "cli/Folder.h"

namespace cli {
namespace {

class ArticleCommand final : public Command {
public:
    std::string_view name() const override { return "article"; }
    std::string_view summary() const override {
        return "Print the article page of a name as the program shows it (HTML, CR LF lines)";
    }
    void declare(CLI::App& command) override {
        command.add_option("NAME", m_name, "The name as the table holds it (upper case)")
            ->required()
            ->type_name("")
            ->transform(collectionText());
    }
    int run(Context& ctx) override {
        auto data = loadProgramData(ctx.program);
        if (!data)
            return ctx.fail(data.error().message);
        warnOfTableDamage(ctx, data->names);
        article::ArticleRequest request{data->names, m_name, data->live, ctx.program,
                                        data->work,  {},     nullptr,    {}};
        auto page = article::buildArticle(request);
        if (!page)
            return ctx.fail(page.error().message);
        ctx.write(page->text());
        return ExitOk;
    }

private:
    std::string m_name;
};

}  // namespace

CommandPtr makeArticleCommand() {
    return std::make_unique<ArticleCommand>();
}

}  // namespace cli
