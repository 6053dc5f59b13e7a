#include "ui/windows/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace ui {

void initResources() {
    initIconResources();
}

}  // namespace ui
