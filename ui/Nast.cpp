#include "ui/Nast.h"

#include "ui/Cp1251.h"
#include "ui/Name.h"

namespace ui {

TNastF::TNastF(TNameF& nameF) : QDialog(&nameF), m_nameF(nameF) {
    setObjectName(QStringLiteral("TNastF"));
    setWindowTitle(QStringLiteral("Настройки"));
    setModal(false);

    m_live.rootSwitch = m_nameF.rootSwitchCaption();
    auto loaded = store::loadLiveSettings(m_nameF.settingsList(), m_nameF.programFolder(), m_live);
    // The root box drives the main window's indicator, also when a load sets it.
    m_nameF.setRootSwitchCaption(m_live.rootSwitch);
    if (!loaded)
        m_nameF.showError(loaded.error());
}

TNastF::~TNastF() = default;

void TNastF::open() {
    hide();
    show();
    raise();
    activateWindow();
}

}  // namespace ui
