#pragma once

#include <QValidator>

namespace ui {

// A field for names: every letter becomes upper case, and digits and characters that the
// program's code page cannot hold are refused.
class NameValidator final : public QValidator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NameValidator)

public:
    explicit NameValidator(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;
};

// The program's upper case of one character (а to А, ё to Ё, a to A); others stay.
QChar upperNameChar(QChar c);

}  // namespace ui
