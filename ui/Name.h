#pragma once

#include <QMainWindow>

#include "store/NameTable.h"
#include "store/ProgramFolder.h"
#include "store/SettingsList.h"

namespace ui {

// The main window: the name list, the article and the tool bar.
class TNameF final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TNameF)

public:
    explicit TNameF(store::Folder programFolder, QWidget* parent = nullptr);
    ~TNameF() override;

private:
    store::Folder m_programFolder;
    store::SettingsList m_settings;
    store::NameTable m_names;
};

}  // namespace ui
