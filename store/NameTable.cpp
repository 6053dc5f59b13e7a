#include "store/NameTable.h"

#include <algorithm>
#include <atomic>

#include "store/Files.h"
#include "store/Literal.h"

namespace store {
namespace {

std::uint64_t nextRevision() {
    // Unique across tables, so a copy that is then changed never looks unchanged to an index.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// The damage of a table whose file does not hold the cells its counts promise, in records
// (the rows after the header row) as the count caption counts them.
std::optional<Error> countMismatch(const GridReading& reading, const std::filesystem::path& path) {
    const std::int64_t promised = reading.promisedCells();
    if (reading.cellsHeld == promised && !reading.textAfterEndMark)
        return std::nullopt;
    const std::int64_t columns = std::max(reading.grid.columns, 1);
    const auto records = [columns](std::int64_t cells) {
        return std::to_string(std::max<std::int64_t>((cells + columns - 1) / columns - 1, 0));
    };
    const std::string cells = " (ячеек " + std::to_string(reading.cellsHeld) + ", по счётчикам " +
                              std::to_string(promised) + ")";
    std::string text = "Таблица имён «" + path.string() + "» повреждена: по счётчикам записей " +
                       records(promised);
    if (reading.cellsHeld < promised) {
        text += ", а прочитано " + records(reading.cellsHeld) + cells + ": файл обрывается";
        if (reading.endMark)
            text += " на знаке конца файла (Ctrl-Z)";
        text += " раньше. Показано то, что прочитано";
    } else if (reading.cellsHeld > promised) {
        text +=
            ", а в файле " + records(reading.cellsHeld) + cells + ". Показаны записи по счётчикам";
    } else {
        text +=
            ", но после знака конца файла (Ctrl-Z) в нём есть ещё текст. Показано то, что "
            "стоит до этого знака";
    }
    text += "; в этом сеансе таблица не будет записана.";
    return Error{std::move(text), ErrorKind::Damaged};
}

// The records a file that ends early only promises were never in it: shown, they would be empty
// names. A record cut short keeps what it holds.
void dropRecordsNeverRead(const GridReading& reading, NameTable* table) {
    if (reading.cellsHeld >= reading.promisedCells())
        return;
    const std::int64_t columns = std::max(reading.grid.columns, 1);
    const std::int64_t rowsHeld =
        std::max<std::int64_t>((reading.cellsHeld + columns - 1) / columns, 1);
    while (table->rowCount() > rowsHeld)
        table->removeRow(table->rowCount() - 1);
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
    auto content = readWholeFile(path);
    if (!content)
        return content.error();
    auto reading = readGrid(content.value());
    if (!reading)
        return Error{reading.error().message + " (" + path.string() + ")", reading.error().kind};
    auto table = NameTable::fromGrid(reading->grid);
    if (!table)
        return Error{table.error().message + " (" + path.string() + ")", table.error().kind};
    if (auto damage = countMismatch(reading.value(), path)) {
        table->setDamage(std::move(*damage));
        dropRecordsNeverRead(reading.value(), &table.value());
    }
    return table;
}

Status saveNameTable(const std::filesystem::path& path, const NameTable& table) {
    if (table.damage()) {
        return Error{"Таблица не записана в файл «" + path.string() +
                         "»: при чтении она оказалась повреждена, и запись потеряла бы имена.",
                     ErrorKind::Damaged};
    }
    return saveGridFile(path, table.toGrid());
}

std::string countCaption(int entries) {
    return std::string("Имена. Всего в базе имен: "_cp) + std::to_string(entries) + ".";
}

}  // namespace store
