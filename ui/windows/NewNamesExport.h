#pragma once

class QWidget;

namespace ui {

class Dialogs;
class Session;
class Shell;

// The export of the new and changed names for the collection's maintainer: "NewNames.txt" in the
// work folder, the message that names it, the prepared mail, and the question whether the marks
// go.
void exportNewNames(Session& session, Dialogs& dialogs, Shell& shell, QWidget& parent);

}  // namespace ui
