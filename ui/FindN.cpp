#include "ui/FindN.h"

#include "ui/Name.h"

namespace ui {

TFindNam::TFindNam(TNameF& nameF) : QDialog(&nameF), m_nameF(nameF) {
    setObjectName(QStringLiteral("TFindNam"));
    setWindowTitle(QStringLiteral("Поиск в базе имен"));
    setModal(false);
}

TFindNam::~TFindNam() = default;

void TFindNam::open() {
    hide();
    show();
    raise();
    activateWindow();
}

}  // namespace ui
