#pragma once

#include <QString>
#include <filesystem>

#include "store/ProgramFolder.h"
#include "store/ProgramLock.h"

class QWidget;

namespace ui {

class Dialogs;

// Keeps two running copies of the program from writing into one program folder: the second copy
// works as on a read-only medium and says so once.
class ProgramGuard {
public:
    explicit ProgramGuard(const std::filesystem::path& programFolder,
                          store::FreeSpaceProbe freeSpace = store::systemFreeSpace);

    bool secondCopy() const { return m_lock.heldElsewhere(); }
    // The free space as this copy must see it: none while another copy owns the folder.
    store::FreeSpaceProbe freeSpace() const;
    // The one message of a second copy; nothing for the first.
    void tellIfSecondCopy(Dialogs& dialogs, QWidget* parent) const;

    static QString secondCopyMessage();

private:
    store::ProgramLock m_lock;
    store::FreeSpaceProbe m_freeSpace;
};

}  // namespace ui
