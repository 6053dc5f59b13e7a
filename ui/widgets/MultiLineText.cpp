#include "ui/widgets/MultiLineText.h"

#include <QPlainTextEdit>
#include <QTextDocument>

#include "store/Text.h"
#include "ui/widgets/Cp1251.h"

namespace ui {

std::string heldText(const QPlainTextEdit* field) {
    QString raw = field->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    raw.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return store::replaceAll(toCp1251Lossy(raw), "\n", store::CrLf);
}

void setHeldText(QPlainTextEdit* field, const std::string& cp1251) {
    QString shown = toQString(cp1251);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    field->setPlainText(shown);
}

}  // namespace ui
