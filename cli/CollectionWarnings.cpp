/*
 * Warns about likely editorial slips in the rows of the name table: missing meanings or name days,
 * unread or wrong dates, pairs that are not in the table, and words that would link to an
 * unintended name. The constructor goes through the table once to collect the names, the
 * exceptions and a map from genitive forms to their base names. After that forRow checks one row
 * at a time, and each check splits a cell into words or clauses and reports through a RowSink,
 * which turns a line inside the cell into a line of the file. The set of words already named is
 * shared by the link checks of both cells of a row. Texts are Windows-1251, so one char is one
 * letter and positions are plain byte offsets.
 */
#include "cli/CollectionWarnings.h"

#include <algorithm>

#include "article/NameDays.h"
#include "store/Literal.h"
#include "store/Text.h"

namespace cli {
namespace {

using store::operator""_cp;
using store::operator""_cpv;

// Column numbers passed to cellLine to locate a finding. checkLinks also chooses the text to scan
// by them, taking any column other than MeaningCell as the name days.
constexpr int MeaningCell = 1;
constexpr int NameDaysCell = 2;

// The delimiters of the name links, and the line feed, which the article turns into a paragraph
// break before it links.
constexpr std::string_view WordDelimiters = " .,:;!?\"()/|\\-<>\n";

// Words after which a text cites a name as it is, in the nominative: "Женская пара — Юлия",
// "форма имени Валерия", "мученица Валентина". The same cues as the link check of
// tools/make_collection.py, so that the collection it passes passes here too.
constexpr std::string_view NominativeCues[] = {
    "—"_cpv,       "–"_cpv,        "пара"_cpv,           "форма"_cpv,
    "формы"_cpv,   "форму"_cpv,    "формой"_cpv,         "имя"_cpv,
    "имени"_cpv,   "имён"_cpv,     "имена"_cpv,          "именем"_cpv,
    "как"_cpv,     "вариант"_cpv,  "варианты"_cpv,       "вроде"_cpv,
    "звали"_cpv,   "зовут"_cpv,    "соответствует"_cpv,  "это"_cpv,
    "дева"_cpv,    "мученица"_cpv, "великомученица"_cpv, "царица"_cpv,
    "царевна"_cpv, "княгиня"_cpv,  "княжна"_cpv,         "императрица"_cpv,
    "был"_cpv,     "была"_cpv,     "были"_cpv,
};
// Compared exactly, so a capitalised "И" that opens a sentence joins nothing.
constexpr std::string_view ListJoins[] = {"и"_cpv, "или"_cpv};
// Upper case only, so genitiveForms must be given upper-case names.
constexpr std::string_view Vowels = "АЕЁИОУЫЭЮЯ"_cpv;

struct Word {
    size_t position = 0;
    std::string text;
    int line = 0;  // of the cell, from 0
};

// Splits at the delimiters and keeps each word's offset and line. Words are never empty, which the
// callers rely on when they take front(). A dash "—" is not a delimiter and comes out as a word of
// its own, which lets it serve as a cue, while a hyphen splits a double name in two.
std::vector<Word> wordsOf(std::string_view cell) {
    std::vector<Word> words;
    int line = 0;
    size_t start = std::string_view::npos;
    // Runs one step past the end, so that a word reaching the end of the cell is still stored.
    for (size_t i = 0; i <= cell.size(); ++i) {
        const bool delimiter =
            i == cell.size() || WordDelimiters.find(cell[i]) != std::string_view::npos;
        if (delimiter) {
            if (start != std::string_view::npos)
                words.push_back({start, std::string(cell.substr(start, i - start)), line});
            start = std::string_view::npos;
            // Counted after the word is stored, so a word that ends at a line feed belongs to the
            // line before it.
            if (i < cell.size() && cell[i] == '\n')
                ++line;
        } else if (start == std::string_view::npos) {
            start = i;
        }
    }
    return words;
}

// True only for a character that has a different lower-case form; digits, dashes and signs are
// neither upper nor lower.
bool isUpperLetter(char c) {
    return store::toLower(c) != c;
}

bool isLowerLetter(char c) {
    return store::toUpper(c) != c;
}

bool contains(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

// The genitive (and accusative) of a male name, the case in which texts name saints
// ("апостола Павла", "преподобного Феодосия"): Александр → Александра, Андрей → Андрея,
// Игорь → Игоря, Павел → Павла, Лев → Льва.
std::vector<std::string> genitiveForms(const std::string& name) {
    // A row with a blank name also reaches this function through the constructor, and back() needs
    // at least one character.
    if (name.size() < 2)
        return {};
    const char last = name.back();
    if (last == "Й"_cpv[0] || last == "Ь"_cpv[0])
        return {name.substr(0, name.size() - 1) + "Я"_cp};
    // Names ending in a vowel get no form here, so a name such as АННА never counts as the base of
    // another word.
    if (contains(Vowels, last) || !isUpperLetter(last))
        return {};
    // The plain ending is kept even when the vowel may drop out, so ПАВЕЛ yields both ПАВЕЛА and
    // ПАВЛА. A form that is no name does no harm, since checkLinks looks up only words that are in
    // the table.
    std::vector<std::string> forms = {name + "А"_cp};
    const size_t n = name.size();
    // The dropped vowel: in ПАВЕЛ the Е stands before a final Л and after the consonant В, so ПАВ
    // + Л + А gives ПАВЛА. After a vowel, as in САМУЕЛ, nothing drops.
    if (n > 3 && (name[n - 2] == "Е"_cpv[0] || name[n - 2] == "Ё"_cpv[0]) &&
        (last == "Л"_cpv[0] || last == "В"_cpv[0]) && !contains(Vowels, name[n - 3])) {
        forms.push_back(name.substr(0, n - 2) + (last == "В"_cpv[0] ? "Ь"_cp : std::string()) +
                        last + "А"_cp);
    }
    return forms;
}

// Accepts a listed word or an ending typical of a feminine adjective or title, in any letter case.
bool isNominativeCue(const std::string& word) {
    const std::string lowered = store::lower(word);
    if (std::find(std::begin(NominativeCues), std::end(NominativeCues), lowered) !=
        std::end(NominativeCues)) {
        return true;
    }
    // A feminine adjective or a saint's title agrees with a name in the nominative: "святая
    // Анна", "преподобномученица Феодосия".
    return lowered.ends_with("ая"_cpv) || lowered.ends_with("яя"_cpv) ||
           lowered.ends_with("ица"_cpv);
}

bool isListJoin(const std::string& word) {
    return std::find(std::begin(ListJoins), std::end(ListJoins), word) != std::end(ListJoins);
}

// Whether the words before words[i], on its line, cite it as a name in the nominative.
bool citedAsNominative(const std::vector<Word>& words, size_t i,
                       const std::set<std::string>& names) {
    // The search stays on the word's own line, because a line feed becomes a paragraph break.
    // Punctuation is not seen here, as wordsOf has removed it.
    const int line = words[i].line;
    auto before = [&](size_t j) { return j > 0 && words[j - 1].line == line; };
    size_t j = i;
    while (before(j) && isListJoin(words[j - 1].text))
        --j;
    if (!before(j))
        return false;
    const std::string& previous = words[j - 1].text;
    // A list of names: "Зиновий и Зиновия", "Милена, Милана".
    if (isUpperLetter(previous.front()) && names.contains(store::upper(previous)))
        return true;
    if (isNominativeCue(previous))
        return true;
    // The cue may stand before the whole list: "звали Пинна и Римма".
    --j;
    // Steps back over names and joins. For "Римма" in "звали Пинна и Римма", with Пинна not in the
    // table, j goes from 1 to 0 and the test below finds "звали".
    while (before(j) && (isListJoin(words[j].text) || isUpperLetter(words[j].text.front())))
        --j;
    return isNominativeCue(words[j].text);
}

// The findings of one row, with the line of a place inside a cell.
struct RowSink {
    std::string_view file;
    // Held by reference, as is the output list, so a sink must not outlive the forRow call that
    // made it.
    const CellLine& cellLine;
    int row;
    std::vector<Finding>& out;

    void warn(int column, int lineInCell, std::string text) const {
        out.push_back({std::string(file), cellLine(row, column) + lineInCell, std::move(text),
                       Finding::Kind::Warning});
    }
};

void checkNameDays(const store::NameRecord& record, const RowSink& sink) {
    const auto reading = article::readNameDays(record.nameDays);
    struct Remark {
        int line;
        std::string text;
    };
    std::vector<Remark> remarks;
    for (const auto& problem : reading.problems) {
        if (problem.fault == article::NameDayFault::NoSuchDate) {
            remarks.push_back({problem.line, "в именинах "_cp + quoteInFinding(problem.text) +
                                                 " названа дата, которой нет"_cp});
        } else {
            // Every fault other than NoSuchDate lands here, so a new kind of fault needs its own
            // branch to get a fitting text.
            remarks.push_back(
                {problem.line, "в именинах "_cp + quoteInFinding(problem.text) +
                                   " новый стиль не на 13 дней позже старого: должно быть "_cp +
                                   quoteInFinding(article::dateText(problem.expectedNewStyle))});
        }
    }
    for (const auto& piece : reading.unread) {
        remarks.push_back({piece.line, "в именинах не прочитано "_cp + quoteInFinding(piece.text) +
                                           ": пары пишутся «день месяца (день месяца)»"_cp});
    }
    // Problems and unread pieces come as two separate lists; sorting puts them in reading order,
    // and on the same line problems stay first.
    std::stable_sort(remarks.begin(), remarks.end(),
                     [](const Remark& a, const Remark& b) { return a.line < b.line; });
    for (auto& remark : remarks)
        sink.warn(NameDaysCell, remark.line, std::move(remark.text));
}

// "Женская пара — Богдана", "Мужская пара этого имени — Олег", "Женская форма имени Богдан".
void checkPairs(const store::NameRecord& record, const std::set<std::string>& names,
                const RowSink& sink) {
    // Positions in these words are offsets into record.meaning, which the gap test below depends
    // on.
    const auto words = wordsOf(record.meaning);
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        const std::string gender = store::lower(words[i].text);
        const std::string kind = store::lower(words[i + 1].text);
        if ((gender != "женская"_cp && gender != "мужская"_cp) ||
            (kind != "пара"_cp && kind != "форма"_cp)) {
            continue;
        }
        // Skips the filler between the phrase and the first name, so in "Мужская пара этого имени
        // — Олег" k moves from 2 to 5.
        size_t k = i + 2;
        while (k < words.size() && (words[k].text == "этого"_cp || words[k].text == "имени"_cp ||
                                    words[k].text == "—"_cp || words[k].text == "–"_cp)) {
            ++k;
        }
        // The names cited: capitalised words, joined by "и", "или" or a comma.
        bool joined = true;  // the first name needs no join
        while (k < words.size()) {
            const Word& word = words[k];
            if (!isUpperLetter(word.text.front()))
                break;
            // Without a joining word, only a comma continues the list. In "Юлия, Анна" both names
            // are checked; in "Юлия. Анна" the second opens a new sentence and ends the list.
            if (!joined) {
                const Word& previous = words[k - 1];
                const size_t gapStart = previous.position + previous.text.size();
                const std::string_view gap =
                    std::string_view(record.meaning).substr(gapStart, word.position - gapStart);
                if (gap.find(',') == std::string_view::npos)
                    break;
            }
            if (!names.contains(store::upper(word.text))) {
                sink.warn(MeaningCell, word.line,
                          "в статье "_cp + nameInFinding(record.name) + " названа пара "_cp +
                              quoteInFinding(word.text) + ", а такого имени в таблице нет"_cp);
            }
            ++k;
            joined = false;
            while (k < words.size() && isListJoin(words[k].text)) {
                joined = true;
                ++k;
            }
        }
        // Resumes at the word that ended the list, as the loop adds one: it may itself open the
        // next "Мужская пара".
        i = k > i + 1 ? k - 1 : i;
    }
}

// The clauses of a text, lower-cased: what a negation or a calendar mention belongs to.
std::vector<std::string> clausesOf(std::string_view text) {
    std::vector<std::string> clauses;
    std::string current;
    for (char c : text) {
        if (c == '.' || c == '!' || c == '?' || c == ';' || c == '\n') {
            clauses.push_back(store::lower(current));
            current.clear();
        } else {
            current += c;
        }
    }
    clauses.push_back(store::lower(current));
    return clauses;
}

// Compares whole words, since a plain search for "как" would also hit "какой". The clause is
// already in lower case, so the word must be too.
bool hasWord(std::string_view clause, std::string_view word) {
    for (const auto& w : wordsOf(clause)) {
        if (w.text == word)
            return true;
    }
    return false;
}

// Applies only to a row with a meaning but no name days. A negation cancels the mention in its own
// clause alone, whereas a remark that no date is given, in any clause, silences the warning for
// the whole text.
void checkCalendarName(const store::NameRecord& record, const RowSink& sink) {
    if (!store::isBlank(record.nameDays) || store::isBlank(record.meaning))
        return;
    bool inCalendar = false;
    bool explained = false;
    for (const auto& clause : clausesOf(record.meaning)) {
        // Stems are searched to cover the case endings. "святц" is enough by itself; "календар"
        // counts only beside a word for church or Orthodox in the same clause.
        const bool mentions = clause.find("святц"_cp) != std::string::npos ||
                              (clause.find("календар"_cp) != std::string::npos &&
                               (clause.find("церковн"_cp) != std::string::npos ||
                                clause.find("православн"_cp) != std::string::npos));
        // "в святцах его нет", "чтится как Вячеслав", "святые названы Львами": the calendar
        // holds another name, not this one.
        const bool elsewhere = hasWord(clause, "нет"_cp) || hasWord(clause, "как"_cp) ||
                               clause.find("назван"_cp) != std::string::npos ||
                               clause.find("соответств"_cp) != std::string::npos ||
                               clause.find("нарека"_cp) != std::string::npos;
        if (mentions && !elsewhere)
            inCalendar = true;
        if (clause.find("не указан"_cp) != std::string::npos ||
            clause.find("не привод"_cp) != std::string::npos) {
            explained = true;
        }
    }
    if (inCalendar && !explained) {
        sink.warn(NameDaysCell, 0,
                  "имя "_cp + quoteInFinding(record.name) +
                      " по тексту есть в святцах, а именин нет: впишите их или скажите в "
                      "тексте, почему даты нет"_cp);
    }
}

// Each word is named once for an article, where it first occurs.
void checkLinks(const store::NameRecord& record, int column, const CollectionWarnings::Names& names,
                std::set<std::string>& named, const RowSink& sink) {
    const std::string& cell = column == MeaningCell ? record.meaning : record.nameDays;
    const auto words = wordsOf(cell);
    for (size_t i = 0; i < words.size(); ++i) {
        const Word& word = words[i];
        const std::string upper = store::upper(word.text);
        // Exceptions and words already named match by exact spelling, so listing "вера" does not
        // excuse "Вера".
        if (!names.table.contains(upper) || upper == record.name ||
            names.exceptions.contains(word.text) || named.contains(word.text)) {
            continue;
        }
        if (isLowerLetter(word.text.front())) {
            named.insert(word.text);
            sink.warn(column, word.line,
                      "в статье "_cp + nameInFinding(record.name) + " слово "_cp +
                          quoteInFinding(word.text) + " со строчной буквы ведёт к имени "_cp +
                          nameInFinding(upper) + ": перепишите его или внесите в SI.txt"_cp);
            continue;
        }
        // From here the word is capitalised and is a name in the table; it is doubtful only if it
        // is also a genitive. In "апостола Павла", ПАВЛА is found as a form of ПАВЕЛ, and no cue
        // stands before it.
        auto genitive = names.genitiveOf.find(upper);
        if (genitive == names.genitiveOf.end())
            continue;
        if (word.position > 0 && cell[word.position - 1] == '(')
            continue;
        // An occurrence excused here or above is not added to the named words, so a later doubtful
        // one is still reported.
        if (citedAsNominative(words, i, names.table))
            continue;
        named.insert(word.text);
        std::string others;
        for (const auto& other : genitive->second)
            others += (others.empty() ? "" : ", ") + other;
        sink.warn(column, word.line,
                  "в статье "_cp + nameInFinding(record.name) + " слово "_cp +
                      quoteInFinding(word.text) + " ведёт к имени "_cp + nameInFinding(upper) +
                      ", но это и форма имени "_cp + nameInFinding(others) +
                      ": напишите нужное имя в именительном падеже или внесите слово в SI.txt"_cp);
    }
}

}  // namespace

CollectionWarnings::CollectionWarnings(const store::NameTable& table,
                                       const std::vector<std::string>& exceptions)
    : m_table(table) {
    m_names.exceptions.insert(exceptions.begin(), exceptions.end());
    std::set<std::string> bases;
    // Row 0 is left out of the names.
    for (int r = 1; r < table.rowCount(); ++r) {
        const auto& record = table.row(r);
        m_names.table.insert(record.name);
        bases.insert(record.name);
        // Church forms such as Иоанн are often cited in the texts without a record of their own.
        for (const std::string* cell : {&record.meaning, &record.nameDays}) {
            for (const auto& word : wordsOf(*cell)) {
                // These words serve only as bases of genitives and do not join the table's names,
                // so they never become link targets themselves.
                if (isUpperLetter(word.text.front()))
                    bases.insert(store::upper(word.text));
            }
        }
    }
    for (const auto& base : bases) {
        for (auto& form : genitiveForms(base)) {
            // Several bases can share one form, and the set keeps them all for the message.
            if (form != base)
                m_names.genitiveOf[std::move(form)].insert(base);
        }
    }
}

std::vector<Finding> CollectionWarnings::forRow(int row, std::string_view file,
                                                const CellLine& cellLine) const {
    std::vector<Finding> out;
    const RowSink sink{file, cellLine, row, out};
    const auto& record = m_table.row(row);
    if (store::isBlank(record.name))
        return out;
    // Lives for one row, and the meaning is checked first, so a word doubtful in both cells is
    // reported in the meaning.
    std::set<std::string> named;
    if (store::isBlank(record.meaning)) {
        sink.warn(MeaningCell, 0, "у имени "_cp + quoteInFinding(record.name) + " нет значения"_cp);
    } else {
        checkPairs(record, m_names.table, sink);
        checkLinks(record, MeaningCell, m_names, named, sink);
    }
    checkNameDays(record, sink);
    checkLinks(record, NameDaysCell, m_names, named, sink);
    checkCalendarName(record, sink);
    // The checks run one after another over the same cells, so their findings are put in line
    // order here; those on one line keep the order of the checks.
    std::stable_sort(out.begin(), out.end(),
                     [](const Finding& a, const Finding& b) { return a.line < b.line; });
    return out;
}

}  // namespace cli
