#include "ui/platform/Shell.h"

#include <QDesktopServices>

namespace ui {

void DesktopShell::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

}  // namespace ui
