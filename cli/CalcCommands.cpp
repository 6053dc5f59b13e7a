#include "article/PageFrame.h"
#include "calc/Anagram.h"
#include "calc/Compat.h"
#include "calc/Report.h"
#include "cli/Commands.h"
#include "cli/Folder.h"
#include "forms/Search.h"
#include "store/Text.h"

namespace cli {
namespace {

int compatCommand(Context& ctx, const std::vector<std::string>& args) {
    if (args.size() != 2)
        return ExitUsage;
    if (auto percent = calc::compatibilityPercent(args[0], args[1]))
        ctx.write(std::to_string(*percent) + "\n");
    return ExitOk;
}

int anagramsCommand(Context& ctx, const std::vector<std::string>& args) {
    if (args.size() != 2)
        return ExitUsage;
    auto data = loadProgramData(ctx.program);
    if (!data)
        return ctx.fail(data.error().message);
    auto block =
        calc::anagramBlock(args[0], args[1], data->live, ctx.program.file(calc::DictionaryFile));
    if (!block)
        return ctx.fail(block.error().message);
    ctx.write(block.value().value_or(std::string()) + "\n");
    return ExitOk;
}

int reportCommand(Context& ctx, const std::vector<std::string>& args) {
    if (args.empty())
        return ExitUsage;
    calc::ReportInput input;
    input.name = args[0];
    for (size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return ExitUsage;
        const std::string& value = args[i + 1];
        if (args[i] == "--patronymic") {
            input.patronymicTicked = true;
            input.patronymic = value;
        } else if (args[i] == "--surname") {
            input.surnameTicked = true;
            input.surname = value;
        } else if (args[i] == "--birth") {
            input.birthDateTicked = true;
            input.birthDate = value;
        } else {
            return ExitUsage;
        }
    }
    if (store::isBlank(input.name))
        return ctx.fail("Имя должно быть задано!");
    auto data = loadProgramData(ctx.program);
    if (!data)
        return ctx.fail(data.error().message);
    calc::ReportRequest request{
        data->names, data->names.recordCount() > 0, input, data->live, ctx.program, {}, {}};
    auto page = calc::buildReport(request);
    if (!page)
        return ctx.fail(page.error().message);
    ctx.write(article::joinPage(page->lines));
    return ExitOk;
}

// --in name,meaning,days,origin
bool parseFields(const std::string& list, forms::SearchOptions& o) {
    o.inName = o.inMeaning = o.inNameDays = o.inOrigin = false;
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string field =
            list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (field == "name") {
            o.inName = true;
        } else if (field == "meaning") {
            o.inMeaning = true;
        } else if (field == "days") {
            o.inNameDays = true;
        } else if (field == "origin") {
            o.inOrigin = true;
        } else {
            return false;
        }
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

int searchCommand(Context& ctx, const std::vector<std::string>& args) {
    forms::SearchOptions o;
    o.text.clear();
    o.ignoreCase = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--text" && hasValue) {
            o.text = args[++i];
        } else if (a == "--in" && hasValue) {
            if (!parseFields(args[++i], o))
                return ExitUsage;
        } else if (a == "--ignore-case") {
            o.ignoreCase = true;
        } else if (a == "--origin" && hasValue) {
            o.origin = args[++i];
        } else if (a == "--number" && hasValue) {
            auto n = forms::searchNumber(args[++i]);
            if (!n)
                return ExitUsage;
            o.numberOn = true;
            o.number = *n;
        } else if (a == "--any") {
            o.all = false;
        } else {
            return ExitUsage;
        }
    }
    auto names = store::loadNameTable(ctx.program.file(store::NameTableFile));
    if (!names)
        return ctx.fail(names.error().message);
    for (const auto& name : forms::searchNames(names.value(), o))
        ctx.write(name + "\n");
    return ExitOk;
}

}  // namespace

std::vector<CommandInfo> calcCommands() {
    return {
        {"compat", "A B", compatCommand},
        {"anagrams", "WORD CASEWORD", anagramsCommand},
        {"report", "NAME [--patronymic P] [--surname S] [--birth D]", reportCommand},
        {"search", "[--text T] [--in LIST] [--ignore-case] [--origin O] [--number N] [--any]",
         searchCommand},
    };
}

}  // namespace cli
