#pragma once

#include <string>
#include <vector>

#include "article/Article.h"
#include "calc/Anagram.h"
#include "store/LiveSettings.h"
#include "store/NameTable.h"
#include "store/ProgramFolder.h"
#include "store/Result.h"

namespace calc {

// The calculation panel's inputs as the boxes hold them when the report starts.
struct ReportInput {
    std::string name;  // the first name box, untrimmed
    bool patronymicTicked = false;
    std::string patronymic;
    bool surnameTicked = false;
    std::string surname;
    bool birthDateTicked = false;
    std::string birthDate;  // the date in the short date format, e.g. 19.12.1975
};

struct ReportRequest {
    const store::NameTable& names;
    bool nameListHasEntries = true;  // the record is looked up only while the list shows a name
    ReportInput input;
    const store::LiveSettings& live;
    const store::Folder& program;
    SearchHooks hooks;
    std::function<void()> clearAbort;  // the flag is cleared after the surname's search
};

struct ReportPage {
    std::vector<std::string> lines;
    article::ShownRecord shown;  // the holders after the report: cleared, then the name's record
};

// The progress bar's maximum: 100 for the name and 100 more for each ticked, filled box.
int reportProgressMaximum(const ReportInput& input);

// The full name line of the heading.
std::string fullNameLine(const ReportInput& input);

// The personal report page. The caller refuses a blank name before calling.
store::Result<ReportPage> buildReport(const ReportRequest& request);

}  // namespace calc
