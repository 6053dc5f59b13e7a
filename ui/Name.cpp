#include "ui/Name.h"

namespace ui {

TNameF::TNameF(store::Folder programFolder, QWidget* parent)
    : QMainWindow(parent), m_programFolder(std::move(programFolder)) {
    setObjectName(QStringLiteral("TNameF"));
    setWindowTitle(QStringLiteral("Имена"));
    resize(708, 411);
    setMinimumSize(600, 400);
}

TNameF::~TNameF() = default;

}  // namespace ui
