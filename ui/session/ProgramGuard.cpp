#include "ui/session/ProgramGuard.h"

#include "ui/platform/Dialogs.h"

namespace ui {

ProgramGuard::ProgramGuard(const std::filesystem::path& programFolder,
                           store::FreeSpaceProbe freeSpace)
    : m_lock(programFolder), m_freeSpace(std::move(freeSpace)) {}

store::FreeSpaceProbe ProgramGuard::freeSpace() const {
    if (secondCopy())
        return [](const std::filesystem::path&) -> std::int64_t { return 0; };
    return m_freeSpace;
}

void ProgramGuard::tellIfSecondCopy(Dialogs& dialogs, QWidget* parent) const {
    if (secondCopy())
        dialogs.message(parent, secondCopyMessage());
}

QString ProgramGuard::secondCopyMessage() {
    return QStringLiteral(
        "Нарекон уже открыт из этой папки в другом окне.\rЭта копия работает только для чтения: "
        "имена и настройки в ней не изменяются и не сохраняются.");
}

}  // namespace ui
