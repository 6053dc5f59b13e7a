#include "ui/platform/Locale.h"

#include <QLocale>

namespace ui {

void useProgramLocale() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

}  // namespace ui
