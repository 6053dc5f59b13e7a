#pragma once

#include <string>

class QPlainTextEdit;

namespace ui {

// A multi-line field's text as the program holds it: Windows-1251, lines broken by CR LF.
std::string heldText(const QPlainTextEdit* field);
// Every line break of the text (CR LF, or a lone LF or CR) becomes a line of the field.
void setHeldText(QPlainTextEdit* field, const std::string& cp1251);

}  // namespace ui
