#pragma once

#include <QValidator>

namespace ui {

// The input rules of the program's text fields. Every field refuses characters that the program's
// code page cannot hold, so its text always reaches the core whole.
class FieldValidator : public QValidator {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FieldValidator)

public:
    enum class Rule {
        CodePage,   // nothing more
        NoDigits,   // digits are discarded too (names, origins, the panel's boxes)
        UpperName,  // no digits, and every letter becomes upper case as it enters
    };

    explicit FieldValidator(Rule rule, QObject* parent = nullptr)
        : QValidator(parent), m_rule(rule) {}
    State validate(QString& input, int& pos) const override;

private:
    Rule m_rule;
};

// A field for names: upper case, no digits.
class NameValidator final : public FieldValidator {
public:
    explicit NameValidator(QObject* parent = nullptr) : FieldValidator(Rule::UpperName, parent) {}
};

// The program's upper case of one character (а to А, ё to Ё, a to A); others stay.
QChar upperNameChar(QChar c);

}  // namespace ui
