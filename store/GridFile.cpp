#include "store/GridFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "store/Files.h"

namespace store {
namespace {

constexpr char EndOfFile = 26;  // Ctrl-Z ends a text file
// Cells a count line may promise beyond what the content can hold before the file counts as
// damaged: a truncated file still loads, an absurd count does not exhaust memory.
constexpr std::int64_t CellSlack = 65536;
constexpr std::int64_t MaxCount = 1 << 30;

Error damaged(std::string text) {
    return Error{std::move(text), ErrorKind::Damaged};
}

// Reads a decimal integer the way a text file's Read does: blanks, tabs and line ends are
// skipped before it, then the rest of its line is skipped.
std::optional<std::int64_t> readCountLine(std::string_view& in) {
    size_t pos = 0;
    while (pos < in.size() &&
           (in[pos] == ' ' || in[pos] == '\t' || in[pos] == '\r' || in[pos] == '\n')) {
        ++pos;
    }
    bool negative = false;
    if (pos < in.size() && (in[pos] == '-' || in[pos] == '+')) {
        negative = in[pos] == '-';
        ++pos;
    }
    size_t digits = pos;
    std::int64_t value = 0;
    while (pos < in.size() && in[pos] >= '0' && in[pos] <= '9') {
        value = value * 10 + (in[pos] - '0');
        if (value > MaxCount)
            value = MaxCount + 1;  // keep the number bounded; it is refused later
        ++pos;
    }
    if (pos == digits)
        return std::nullopt;
    if (pos < in.size() && in[pos] != '\r' && in[pos] != '\n' && in[pos] != ' ' &&
        in[pos] != '\t') {
        return std::nullopt;
    }
    size_t lineEnd = in.find('\n', pos);
    in.remove_prefix(lineEnd == std::string_view::npos ? in.size() : lineEnd + 1);
    return negative ? -value : value;
}

// One cell: the characters up to the next CR or the end, then the CR and an LF right after it.
std::string readCell(std::string_view& in) {
    size_t cr = in.find('\r');
    std::string cell(in.substr(0, cr));
    if (cr == std::string_view::npos) {
        in.remove_prefix(in.size());  // stays at the end, so its position still counts
    } else {
        in.remove_prefix(cr + 1);
        if (!in.empty() && in.front() == '\n')
            in.remove_prefix(1);
    }
    return cell;
}

// The line a position of the content is on, as a text editor counts lines: CR LF, a lone LF
// and a lone CR each end one. Positions are asked in increasing order.
class LineCounter {
public:
    explicit LineCounter(std::string_view content) : m_content(content) {}

    int lineAt(const char* position) {
        const size_t end =
            std::min(static_cast<size_t>(position - m_content.data()), m_content.size());
        for (; m_scanned < end; ++m_scanned) {
            const char c = m_content[m_scanned];
            if (c == '\n' || (c == '\r' && (m_scanned + 1 >= m_content.size() ||
                                            m_content[m_scanned + 1] != '\n'))) {
                ++m_line;
            }
        }
        return m_line;
    }

private:
    std::string_view m_content;
    size_t m_scanned = 0;
    int m_line = 1;
};

}  // namespace

Result<GridReading> readGrid(std::string_view whole) {
    std::string_view content = whole;
    bool endMark = false;
    bool textAfterEndMark = false;
    if (size_t eof = content.find(EndOfFile); eof != std::string_view::npos) {
        endMark = true;
        textAfterEndMark = eof + 1 < content.size();
        content = content.substr(0, eof);
    }
    LineCounter lines(content);
    auto columns = readCountLine(content);
    if (!columns)
        return damaged("Повреждена таблица имён: первая строка не содержит число столбцов");
    auto rows = readCountLine(content);
    if (!rows)
        return damaged("Повреждена таблица имён: вторая строка не содержит число строк");
    if (*columns < 0 || *rows < 0 || *columns > MaxCount || *rows > MaxCount) {
        return damaged("Повреждена таблица имён: недопустимое число строк или столбцов");
    }
    const std::int64_t cellCount = *columns * *rows;
    if (cellCount > static_cast<std::int64_t>(content.size()) + CellSlack) {
        return damaged("Повреждена таблица имён: число ячеек не соответствует размеру файла");
    }
    GridReading reading;
    reading.endMark = endMark;
    reading.textAfterEndMark = textAfterEndMark;
    Grid& grid = reading.grid;
    grid.columns = static_cast<int>(*columns);
    grid.rows = static_cast<int>(*rows);
    grid.cells.reserve(static_cast<size_t>(cellCount));
    reading.cellLines.reserve(static_cast<size_t>(cellCount));
    for (std::int64_t i = 0; i < cellCount; ++i) {
        if (!content.empty())
            ++reading.cellsHeld;
        reading.cellLines.push_back(lines.lineAt(content.data()));
        grid.cells.push_back(readCell(content));
    }
    // An editor shows an empty last line after the final line break: a file whose last cell is
    // empty may end right after the cell before it.
    const bool endsWithLineBreak = !whole.empty() && (content.data() != whole.data()) &&
                                   (content.data()[-1] == '\n' || content.data()[-1] == '\r');
    if (reading.cellsHeld == cellCount - 1 && endsWithLineBreak)
        ++reading.cellsHeld;
    while (!content.empty()) {
        ++reading.cellsHeld;
        readCell(content);
    }
    return reading;
}

Result<Grid> parseGridFile(std::string_view content) {
    auto reading = readGrid(content);
    if (!reading)
        return reading.error();
    return std::move(reading.value().grid);
}

std::string serializeGridFile(const Grid& grid) {
    std::string out;
    size_t size = 32;
    for (const auto& cell : grid.cells)
        size += cell.size() + 2;
    out.reserve(size);
    out += std::to_string(grid.columns) + "\r\n";
    out += std::to_string(grid.rows) + "\r\n";
    for (const auto& cell : grid.cells) {
        out += cell;
        out += "\r\n";
    }
    return out;
}

Result<Grid> loadGridFile(const std::filesystem::path& path) {
    auto content = readWholeFile(path);
    if (!content)
        return content.error();
    auto grid = parseGridFile(content.value());
    if (!grid) {
        return Error{grid.error().message + " (" + path.string() + ")", grid.error().kind};
    }
    return grid;
}

Status saveGridFile(const std::filesystem::path& path, const Grid& grid) {
    for (size_t i = 0; i < grid.cells.size(); ++i) {
        const std::string& cell = grid.cells[i];
        const bool cr = cell.find('\r') != std::string::npos;
        if (!cr && cell.find(EndOfFile) == std::string::npos)
            continue;
        const size_t columns = grid.columns > 0 ? static_cast<size_t>(grid.columns) : 1;
        return Error{"Таблица не записана в файл «" + path.string() + "»: ячейка в строке " +
                         std::to_string(i / columns) + ", столбце " +
                         std::to_string(i % columns + 1) + " содержит " +
                         (cr ? "знак возврата каретки (CR)" : "знак конца файла (Ctrl-Z)") +
                         ", на котором чтение файла разорвало бы таблицу. Файл не изменён.",
                     ErrorKind::Damaged};
    }
    return writeFileAtomic(path, serializeGridFile(grid));
}

}  // namespace store
