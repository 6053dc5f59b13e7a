#pragma once

#include "store/LiveSettings.h"
#include "store/NameTable.h"
#include "store/ProgramFolder.h"
#include "store/Result.h"
#include "store/SettingsList.h"

namespace cli {

// What a freshly started program holds of a program folder: the settings, the live settings
// loaded from their stored copy, the name table and the work folder of the medium found now.
struct ProgramData {
    store::SettingsList settings;
    store::LiveSettings live;
    store::NameTable names;
    store::Folder work;
    bool readOnly = false;
};

store::Result<ProgramData> loadProgramData(const store::Folder& program);

// The live settings alone, loaded from their stored copy: for a command that needs no table.
store::Result<store::LiveSettings> loadStoredLiveSettings(const store::Folder& program);

}  // namespace cli
