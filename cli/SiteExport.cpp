#include "cli/SiteExport.h"

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "article/Article.h"
#include "article/Fragments.h"
#include "article/LinkNames.h"
#include "article/PageFrame.h"
#include "store/Files.h"
#include "store/ListFile.h"
#include "store/Literal.h"
#include "store/Text.h"

namespace cli {
namespace {

namespace fs = std::filesystem;
using store::operator""_cp;
using store::operator""_cpv;

constexpr std::string_view HelpFolder = "Help/";

// Stands for the work folder while the articles are built, so the name links can be found
// again and made relative; the control characters cannot occur in a stored text.
constexpr std::string_view SiteLinkMarker = "\x01site\x01/";
constexpr std::string_view PageExtension = ".htm";
constexpr std::string_view IndexPage = "index.htm";
constexpr std::string_view IndexTitle = "Нарекон: имена"_cpv;

bool isPlainInSiteLink(unsigned char c) {
    static constexpr std::string_view Special = " \"#%&/:<>?\\`{}";
    return c >= 0x20 && c != 0x7F && Special.find(static_cast<char>(c)) == std::string_view::npos;
}

// A name as a relative link target. The letters stay as they are (a browser sends a path as
// UTF-8, which is how the file is named); only what would end the attribute, start a query or
// a fragment, escape, or read as a scheme or a folder is percent-encoded.
std::string linkTarget(std::string_view name) {
    return store::percentEncoded(name, isPlainInSiteLink) + std::string(PageExtension);
}

// The file of a name's page, or nullopt when the name cannot be a file name.
std::optional<fs::path> pageFile(const fs::path& dir, const std::string& name) {
    if (store::isBlank(name) || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
        return std::nullopt;
    }
    return dir / (store::toUtf8(name) + std::string(PageExtension));
}

// The page with its name links pointing at the pages beside it and its help links at the copied
// help folder.
std::string sitePage(const std::string& page, const std::string& programPageText) {
    const std::string open = std::string(article::LinkOpen) + std::string(SiteLinkMarker);
    std::string out;
    out.reserve(page.size());
    size_t pos = 0;
    for (;;) {
        size_t at = page.find(open, pos);
        if (at == std::string::npos)
            break;
        size_t nameStart = at + open.size();
        size_t end = page.find(article::LinkTargetEnd, nameStart);
        if (end == std::string::npos)
            break;
        out.append(page, pos, at - pos);
        out += article::LinkOpen;
        out += linkTarget(std::string_view(page).substr(nameStart, end - nameStart));
        pos = end + PageExtension.size();
    }
    out.append(page, pos, std::string::npos);
    return store::replaceAll(std::move(out), programPageText + std::string(HelpFolder), HelpFolder);
}

std::string indexPage(const std::vector<std::string>& names) {
    std::vector<std::string> lines = article::PageHead(IndexTitle);
    lines.push_back(std::string(article::CenterHeadingOpen) + std::string(IndexTitle) + "</b></p>");
    lines.emplace_back(article::CenterSpacer);
    lines.push_back(std::string(article::JustifyOpen) + "Всего имён: "_cp +
                    std::to_string(names.size()) + "</p>");
    lines.emplace_back(article::JustifySpacer);
    lines.emplace_back(article::JustifyOpen);
    for (const auto& name : names) {
        lines.push_back(std::string(article::LinkOpen) + linkTarget(name) + "\">" + name +
                        "</a><br>");
    }
    lines.emplace_back("</p>");
    article::appendLines(lines, article::PageTail());
    return article::joinPage(lines);
}

// Copies every file below `from` into `to`, each written atomically.
store::Status copyFolder(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_directory(from, ec))
        return store::systemError("Нет папки", from, ENOENT);
    fs::create_directories(to, ec);
    if (ec)
        return store::systemError("Не удалось создать папку", to, ec.value());
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / fs::relative(it->path(), from);
        if (it->is_directory(ec)) {
            fs::create_directories(target, ec);
            if (ec)
                return store::systemError("Не удалось создать папку", target, ec.value());
        } else if (it->is_regular_file(ec)) {
            auto content = store::readWholeFile(it->path());
            if (!content)
                return content.error();
            if (auto written = store::writeFileAtomic(target, content.value()); !written)
                return written.error();
        }
    }
    if (ec)
        return store::systemError("Не удалось прочитать папку", from, ec.value());
    return store::success();
}

}  // namespace

store::Result<SiteSummary> exportSite(const ProgramData& data, const store::Folder& program,
                                      const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir, ec))
        return store::systemError("Не удалось создать папку", dir, ec ? ec.value() : ENOTDIR);

    // The settings and the table are those the program starts with; only the work folder of the
    // name links is the marker that sitePage turns into relative links.
    const store::Folder siteWork{dir, std::string(SiteLinkMarker)};
    article::LinkIndex index;
    std::set<std::string> done;
    std::vector<std::string> listed;
    SiteSummary summary;
    for (int r = 1; r < data.names.rowCount(); ++r) {
        const std::string& name = data.names.row(r).name;
        if (!done.insert(name).second)
            continue;  // a second row of a name has no page of its own
        auto file = pageFile(dir, name);
        if (!file) {
            summary.skipped.push_back("запись в строке таблицы " + std::to_string(r) +
                                      " пропущена: имя «" + store::toUtf8(name) +
                                      "» не годится для имени файла");
            continue;
        }
        article::ArticleRequest request{data.names, name, data.live, program,
                                        siteWork,   {},   &index,    {}};
        auto page = article::buildArticle(request);
        if (!page)
            return page.error();
        if (auto written = store::writeFileAtomic(*file, sitePage(page->text(), program.pageText));
            !written) {
            return written.error();
        }
        listed.push_back(name);
        ++summary.pages;
    }
    store::sortList(listed);
    if (auto written = store::writeFileAtomic(dir / std::string(IndexPage), indexPage(listed));
        !written) {
        return written.error();
    }
    if (auto copied = copyFolder(program.file(HelpFolder), dir / std::string(HelpFolder));
        !copied) {
        return copied.error();
    }
    return summary;
}

}  // namespace cli
