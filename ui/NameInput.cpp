#include "ui/NameInput.h"

#include "store/Text.h"

namespace ui {

QChar upperNameChar(QChar c) {
    auto code = store::encodeChar(c.unicode());
    if (!code)
        return c;
    return QChar(static_cast<char16_t>(store::decodeChar(store::toUpper(*code))));
}

QValidator::State FieldValidator::validate(QString& input, int&) const {
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c.isSurrogate() || !store::encodeChar(c.unicode()))
            return Invalid;
        if (m_rule != Rule::CodePage && c.isDigit())
            return Invalid;
        if (m_rule == Rule::UpperName)
            input[i] = upperNameChar(c);
    }
    return Acceptable;
}

}  // namespace ui
