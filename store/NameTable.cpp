#include "store/NameTable.h"

#include <atomic>

#include "store/Literal.h"

namespace store {
namespace {

std::uint64_t nextRevision() {
    // Unique across tables, so a copy that is then changed never looks unchanged to an index.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

NameTable::NameTable() : m_rows(1), m_revision(nextRevision()) {}

int NameTable::findRow(std::string_view name) const {
    for (size_t r = 1; r < m_rows.size(); ++r) {
        if (m_rows[r].name == name)
            return static_cast<int>(r);
    }
    return 0;
}

void NameTable::setRow(int r, NameRecord record) {
    m_rows[static_cast<size_t>(r)] = std::move(record);
    m_revision = nextRevision();
}

void NameTable::appendRow(NameRecord record) {
    m_rows.push_back(std::move(record));
    m_revision = nextRevision();
}

void NameTable::removeRow(int r) {
    m_rows.erase(m_rows.begin() + r);
    m_revision = nextRevision();
}

Grid NameTable::toGrid() const {
    Grid grid;
    grid.columns = NameColumns;
    grid.rows = rowCount();
    grid.cells.reserve(m_rows.size() * NameColumns);
    for (const auto& rec : m_rows) {
        for (const auto* cell : {&rec.name, &rec.meaning, &rec.nameDays, &rec.origin, &rec.mark}) {
            grid.cells.push_back(*cell);
        }
    }
    return grid;
}

Result<NameTable> NameTable::fromGrid(const Grid& grid) {
    if (grid.columns != NameColumns) {
        return Error{"Повреждена таблица имён: столбцов " + std::to_string(grid.columns) +
                         ", а должно быть " + std::to_string(NameColumns),
                     ErrorKind::Damaged};
    }
    NameTable table;
    table.m_rows.clear();
    table.m_rows.reserve(static_cast<size_t>(grid.rows));
    for (int r = 0; r < grid.rows; ++r) {
        table.m_rows.push_back(NameRecord{grid.cell(0, r), grid.cell(1, r), grid.cell(2, r),
                                          grid.cell(3, r), grid.cell(4, r)});
    }
    // A file with no rows at all still has its header row in memory.
    if (table.m_rows.empty())
        table.m_rows.emplace_back();
    return table;
}

Result<NameTable> loadNameTable(const std::filesystem::path& path) {
    auto grid = loadGridFile(path);
    if (!grid)
        return grid.error();
    auto table = NameTable::fromGrid(grid.value());
    if (!table)
        return Error{table.error().message + " (" + path.string() + ")", table.error().kind};
    return table;
}

Status saveNameTable(const std::filesystem::path& path, const NameTable& table) {
    return saveGridFile(path, table.toGrid());
}

std::string countCaption(int entries) {
    return std::string("Имена. Всего в базе имен: "_cp) + std::to_string(entries) + ".";
}

}  // namespace store
