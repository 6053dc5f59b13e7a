#include "article/Article.h"

#include "article/ArticleParts.h"
#include "article/Fragments.h"
#include "article/Numerology.h"
#include "article/PageFrame.h"
#include "article/SectionFile.h"
#include "store/Text.h"

namespace article {

std::string ArticlePage::text() const {
    return joinPage(lines);
}

store::Result<ArticlePage> buildArticle(const ArticleRequest& request) {
    ArticlePage page;
    page.shown = request.previous;
    std::string body;
    if (int row = request.names.findRow(request.selectedName); row > 0) {
        const auto& record = request.names.row(row);
        page.shown =
            ShownRecord{record.name,     store::convertLineBreaks(record.meaning, store::CrLf),
                        record.nameDays, record.origin,
                        record.mark,     row};
        body = bodyText(record);
    }
    body = replaceAppPlaceholder(std::move(body), request.program.pageText);

    auto& lines = page.lines;
    lines = PageHead(page.shown.name);
    lines.push_back(std::string(CenterHeadingOpen) + page.shown.name + "</b></p>");
    lines.emplace_back(CenterSpacer);
    lines.emplace_back();
    if (!store::isBlank(page.shown.origin)) {
        lines.push_back(std::string(OriginOpen) + page.shown.origin + "</p>");
        lines.emplace_back(JustifySpacerShort);
        lines.emplace_back();
    }

    const store::LiveSettings& live = request.live;
    LinkInput links{request.names, request.selectedName, live, request.work.pageText};
    auto linked = LinkNames(body, links, request.index, request.onProgress);
    lines.push_back(std::move(linked.line));
    page.progress = std::move(linked.progress);

    const std::string& program = request.program.pageText;
    if (live.rootOn() || live.signatures) {
        auto reading = TheosophicalRoot(request.selectedName);
        auto commentary =
            ReadSection(reading.wholeRoot(), request.program.file(RootCommentaryFile));
        if (!commentary)
            return commentary.error();
        if (live.rootOn()) {
            lines.push_back(std::string(RootNameOpen) + reading.rootChain() + " " +
                            commentary.value());
            lines.push_back(std::string(RootVowelsOpen) + reading.vowelRoot() + " </b>");
            lines.push_back(std::string(RootConsonantsOpen) + reading.consonantRoot() + " </b>");
        }
        if (live.signatures) {
            auto signatures = signaturesText(reading.wholeRoot(), live.planets,
                                             request.program.file(SignaturesFile));
            if (!signatures)
                return signatures.error();
            // Without a planet for the root there is nothing to sign, so the block is left out.
            if (signatures.value()) {
                lines.emplace_back(JustifySpacer);
                lines.push_back(std::string(SignaturesOpen) + reading.wholeRoot() + ": </b>" +
                                *signatures.value());
            }
        }
    }

    const std::string word = store::trim(request.selectedName);
    if (live.wordAsPhrase) {
        auto phrase = letterParagraphs(word, request.program.file(PhraseFile));
        if (!phrase)
            return phrase.error();
        lines.emplace_back(JustifySpacer);
        lines.push_back(std::string(PhraseOpen) + phrase.value() + std::string(PhraseCredit) +
                        program + std::string(PhraseLinkEnd));
    }
    if (live.letters) {
        auto letters = letterParagraphs(word, request.program.file(LettersFile));
        if (!letters)
            return letters.error();
        lines.emplace_back(JustifySpacer);
        lines.push_back(std::string(LettersOpen) + letters.value() + std::string(LettersCredit) +
                        program + std::string(LettersLinkEnd));
    }
    appendLines(lines, PageTail());
    return page;
}

}  // namespace article
