#include <unistd.h>

#include <QApplication>
#include <QDir>

#include "store/ProgramFolder.h"
#include "ui/Name.h"

int main(int argc, char** argv) {
    // The web view's sandbox cannot start as root; a normal user keeps it.
    if (::geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Нарекон"));
    auto folder = store::makeFolder(QCoreApplication::applicationDirPath().toStdString());
    ui::TNameF nameF(folder);
    nameF.show();
    return QApplication::exec();
}
