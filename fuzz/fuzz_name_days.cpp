// The name-day reader on any cell: every day it returns exists and stands in the cell as
// written, on a line the cell has; every problem and piece does too.
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "article/NameDays.h"

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    std::string_view cell(reinterpret_cast<const char*>(data), size);
    const int lines = static_cast<int>(std::count(cell.begin(), cell.end(), '\n'));
    auto reading = article::readNameDays(cell);
    for (const auto& day : reading.days) {
        require(article::isRealDate(day.oldStyle) && article::isRealDate(day.newStyle));
        require(!day.text.empty() && cell.find(day.text) != std::string_view::npos);
        require(day.line >= 0 && day.line <= lines);
        (void)day.keptIn(2024);
    }
    for (const auto& problem : reading.problems) {
        require(cell.find(problem.text) != std::string_view::npos);
        require(problem.line >= 0 && problem.line <= lines);
        if (problem.fault == article::NameDayFault::NotThirteenDaysOn)
            require(article::isRealDate(problem.expectedNewStyle));
    }
    for (const auto& piece : reading.unread) {
        require(!piece.text.empty() && cell.find(piece.text) != std::string_view::npos);
        require(piece.line >= 0 && piece.line <= lines);
    }
    return 0;
}
