#include "ui/windows/NewNamesExport.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include "store/NewNamesExport.h"
#include "store/SettingsList.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Shell.h"
#include "ui/session/Session.h"
#include "ui/widgets/Cp1251.h"

namespace ui {
namespace {

constexpr auto NoNewNamesText = "Новых имен не найдено!\rА за попытку спасибо :)";
constexpr auto ClearMarksQuestion = "Удалить пометки на новых и измененных именах?";

}  // namespace

void exportNewNames(Session& session, Dialogs& dialogs, Shell& shell, QWidget& parent) {
    auto written = session.writeNewNames();
    if (!written) {
        session.reportError(written.error());
        return;
    }
    if (written->records == 0) {
        dialogs.message(&parent, QString::fromUtf8(NoNewNamesText));
        return;
    }
    const std::string& file = written->file.string();
    dialogs.message(&parent, toQString(store::FileCreatedText) + QString::fromStdString(file) +
                                 QLatin1Char('\r') + toQString(store::AttachRequestText));
    const std::string link = store::newNamesMailLink(
        session.settingsList().line(store::SettingsLine::MaintainerEmail), written->file);
    shell.open(QUrl::fromEncoded(QByteArray::fromStdString(link), QUrl::StrictMode));
    if (!dialogs.askYesNo(&parent, QString::fromUtf8(ClearMarksQuestion)))
        return;
    session.clearNewMarks();
}

}  // namespace ui
