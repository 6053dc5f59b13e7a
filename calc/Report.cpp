#include "calc/Report.h"

#include "article/ArticleParts.h"
#include "article/Fragments.h"
#include "article/Numerology.h"
#include "article/PageFrame.h"
#include "article/ReadingBlocks.h"
#include "article/SectionFile.h"
#include "store/Literal.h"
#include "store/Text.h"

namespace calc {
namespace {

using namespace article;
using store::operator""_cpv;

constexpr std::string_view RootPatronymicOpen =
    "<p align=\"justify\" margin-top: 0; margin-bottom: 0\"><b>Теософский корень отчества </b>(отражает Душу): "_cpv;
constexpr std::string_view RootSurnameOpen =
    "<p align=\"justify\" margin-top: 0; margin-bottom: 0\"><b>Теософский корень фамилии </b>(отражает Душу): "_cpv;
constexpr std::string_view SignaturesJoint =
    ": </b><p align=\"justify\" style=\"text-indent: 0; margin-top: 0; margin-bottom: 0\">"_cpv;
constexpr std::string_view PatronymicPhraseOpen = "<b>Отчество как фраза: </b>"_cpv;
constexpr std::string_view SurnamePhraseOpen = "<b>Фамилия как фраза: </b>"_cpv;
constexpr std::string_view NameLettersOpen = "<b>Интерпретация значения букв имени: </b>"_cpv;
constexpr std::string_view PatronymicLettersOpen =
    "<b>Интерпретация значения букв отчества: </b>"_cpv;
constexpr std::string_view SurnameLettersOpen = "<b>Интерпретация значения букв фамилии: </b>"_cpv;
constexpr std::string_view ReportLettersCredit =
    "<br>Интерпретация букв предоставлена Борзянко О. Л., статья: \"Что в имени тебе моем?\".</p>"_cpv;
constexpr std::string_view BirthNumberOpen = "<b>Число рождения: </b>"_cpv;
constexpr std::string_view NameCase = "имени"_cpv;
constexpr std::string_view PatronymicCase = "отчества"_cpv;
constexpr std::string_view SurnameCase = "фамилии"_cpv;

std::string s(std::string_view v) {
    return std::string(v);
}

class ReportBuilder {
public:
    explicit ReportBuilder(const ReportRequest& request) : m_r(request), m_live(request.live) {}

    store::Result<ReportPage> build() {
        const ReportInput& in = m_r.input;
        const std::string trimmedName = store::trim(in.name);
        const std::string patronymic = store::trim(in.patronymic);
        const std::string surname = store::trim(in.surname);
        const bool withPatronymic = in.patronymicTicked && !patronymic.empty();
        const bool withSurname = in.surnameTicked && !surname.empty();

        std::string body = " ";
        if (m_r.nameListHasEntries) {
            if (int row = m_r.names.findRow(in.name); row > 0) {
                const auto& rec = m_r.names.row(row);
                m_page.shown = shownRecordOf(rec, row);
                body = bodyText(rec);
            }
        }
        body = replaceAppPlaceholder(std::move(body), m_r.program.pageText);

        auto& lines = m_page.lines;
        lines = PageHead(in.name);
        lines.push_back(s(CenterHeadingOpen) + fullNameLine(in) + "</b></p>");
        lines.emplace_back(JustifySpacerShort);
        if (!store::isBlank(m_page.shown.origin)) {
            lines.push_back(s(OriginOpen) + m_page.shown.origin + "</p>");
            lines.emplace_back(JustifySpacerShort);
            lines.emplace_back();
        }
        if (!store::isBlank(body))
            lines.push_back(body);

        if (auto s1 = anagrams(in.name, NameCase); !s1)
            return s1.error();
        if (auto s2 = roots(trimmedName, RootNameOpen, true); !s2)
            return s2.error();
        if (m_live.wordAsPhrase) {
            if (auto s3 = phrase(trimmedName, PhraseOpen); !s3)
                return s3.error();
        }
        if (m_live.letters) {
            if (auto s4 = letters(trimmedName, NameLettersOpen, ReportLettersCredit); !s4)
                return s4.error();
        }
        if (auto s5 =
                person(withPatronymic, in.patronymic, patronymic, PatronymicCase,
                       RootPatronymicOpen, PatronymicPhraseOpen, PatronymicLettersOpen, nullptr);
            !s5) {
            return s5.error();
        }
        if (auto s6 = person(withSurname, in.surname, surname, SurnameCase, RootSurnameOpen,
                             SurnamePhraseOpen, SurnameLettersOpen, &m_r.clearAbort);
            !s6) {
            return s6.error();
        }
        if (in.birthDateTicked) {
            auto reading = TheosophicalRoot(in.birthDate);
            auto text = ReadSection(reading.wholeRoot(), m_r.program.file(BirthNumberFile));
            if (!text)
                return text.error();
            lines.emplace_back(JustifySpacer);
            lines.push_back(s(BirthNumberOpen) + s(JustifyOpen) + text.value() + "</p>");
        }
        appendLines(lines, PageTail());
        return std::move(m_page);
    }

private:
    // The patronymic or the surname: its search, roots, phrase and letters. The abort flag is
    // cleared after the surname's search, whether or not it ran.
    store::Status person(bool taken, const std::string& untrimmed, const std::string& trimmed,
                         std::string_view caseWord, std::string_view rootOpen,
                         std::string_view phraseOpen, std::string_view lettersOpen,
                         const std::function<void()>* clearAbortAfterSearch) {
        if (taken) {
            if (auto st = anagrams(untrimmed, caseWord); !st)
                return st;
        }
        if (clearAbortAfterSearch != nullptr && *clearAbortAfterSearch)
            (*clearAbortAfterSearch)();
        if (taken) {
            if (auto st = roots(trimmed, rootOpen, false); !st)
                return st;
        }
        if (m_live.wordAsPhrase && !trimmed.empty()) {
            if (auto st = phrase(trimmed, phraseOpen); !st)
                return st;
        }
        if (taken && m_live.letters) {
            if (auto st = letters(trimmed, lettersOpen, "</p>"); !st)
                return st;
        }
        return store::success();
    }

    store::Status anagrams(const std::string& word, std::string_view caseWord) {
        auto block =
            anagramBlock(word, caseWord, m_live, m_r.program.file(DictionaryFile), m_r.hooks);
        if (!block)
            return block.error();
        m_page.lines.push_back(block.value().value_or(std::string()));
        return store::success();
    }

    store::Status roots(const std::string& word, std::string_view rootOpen, bool withSignatures) {
        return appendRootBlocks(m_page.lines, word, rootOpen,
                                withSignatures ? std::optional(SignaturesJoint) : std::nullopt,
                                m_live, m_r.program);
    }

    store::Status phrase(const std::string& word, std::string_view open) {
        return appendLetterBlock(m_page.lines, word, m_r.program.file(PhraseFile), open, "</p>");
    }

    store::Status letters(const std::string& word, std::string_view open, std::string_view close) {
        return appendLetterBlock(m_page.lines, word, m_r.program.file(LettersFile), open, close);
    }

    const ReportRequest& m_r;
    const store::LiveSettings& m_live;
    ReportPage m_page;
};

}  // namespace

int reportProgressMaximum(const ReportInput& input) {
    int maximum = 100;
    if (input.patronymicTicked && !store::isBlank(input.patronymic))
        maximum += 100;
    if (input.surnameTicked && !store::isBlank(input.surname))
        maximum += 100;
    return maximum;
}

std::string fullNameLine(const ReportInput& input) {
    std::string line = input.name;
    if (input.patronymicTicked)
        line += " " + store::upper(input.patronymic);
    if (input.surnameTicked)
        line += " " + store::upper(input.surname);
    return line;
}

store::Result<ReportPage> buildReport(const ReportRequest& request) {
    return ReportBuilder(request).build();
}

}  // namespace calc
