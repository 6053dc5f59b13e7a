#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "store/ProgramFolder.h"

namespace cli {

// One remark of the check. Damage keeps the program from reading the collection as it was
// meant; a warning is a likely mistake of the collection's maintainer in a file that reads fine.
struct Finding {
    enum class Kind { Damage, Warning };
    std::string file;
    int line = 0;      // 1-based, the line a text editor shows; 0 for the file as a whole
    std::string text;  // Windows-1251
    Kind kind = Kind::Damage;
};

struct CheckCounts {
    int names = 0;
    int withMeaning = 0;
    int withNameDays = 0;
    int withOrigin = 0;
    int dictionaryWords = 0;
};

struct CheckReport {
    std::vector<Finding> findings;  // in the order of the files, then of their lines
    CheckCounts counts;
};

// A text of a file quoted in a finding: «text», on one line and at most QuoteLimit characters,
// so that a damaged file cannot flood the report.
constexpr size_t QuoteLimit = 200;
std::string quoteInFinding(std::string_view text);
// A name of the table in a finding, shortened as a quoted text is: the editor takes a name of
// any length, and every finding about it repeats it.
std::string nameInFinding(std::string_view name);

// Reads every data file of the program folder and reports what is wrong with it.
CheckReport checkProgramFolder(const store::Folder& program);

}  // namespace cli
