#include "cli/Commands.h"

#include "article/Article.h"
#include "article/Numerology.h"
#include "cli/Folder.h"

namespace cli {
namespace {

int rootCommand(Context& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1)
        return ExitUsage;
    auto reading = article::TheosophicalRoot(args[0]);
    for (const auto& text : reading.texts) {
        ctx.write(text);
        ctx.write("\n");
    }
    return ExitOk;
}

int articleCommand(Context& ctx, const std::vector<std::string>& args) {
    if (args.size() != 1)
        return ExitUsage;
    auto data = loadProgramData(ctx.program);
    if (!data)
        return ctx.fail(data.error().message);
    article::ArticleRequest request{data->names, args[0], data->live, ctx.program,
                                    data->work,  {},      nullptr,    {}};
    auto page = article::buildArticle(request);
    if (!page)
        return ctx.fail(page.error().message);
    ctx.write(page->text());
    return ExitOk;
}

}  // namespace

const std::vector<CommandInfo>& commands() {
    static const std::vector<CommandInfo> list = [] {
        std::vector<CommandInfo> all = {
            {"root", "WORD", rootCommand},
            {"article", "NAME", articleCommand},
        };
        for (auto group : {calcCommands(), maintainerCommands(), editorCommands()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return list;
}

}  // namespace cli
