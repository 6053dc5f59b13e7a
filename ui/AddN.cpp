#include "ui/AddN.h"

#include "ui/Name.h"

namespace ui {

TAddNF::TAddNF(TNameF& nameF) : QDialog(&nameF), m_nameF(nameF) {
    setObjectName(QStringLiteral("TAddNF"));
    setWindowTitle(QStringLiteral("Новое имя"));
    setModal(false);
}

TAddNF::~TAddNF() = default;

}  // namespace ui
