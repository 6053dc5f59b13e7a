#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace ui {

// The operating system's "open": help pages in the browser, mail links in the mail program.
class Shell {
public:
    Shell() = default;
    virtual ~Shell() = default;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    virtual void open(const QUrl& url) = 0;
};

// Opens through the desktop (xdg-open and its kin). The answer is not examined.
class DesktopShell final : public Shell {
public:
    void open(const QUrl& url) override;
};

// What of a link clicked in a page may go to the shell: http and https addresses, mail
// addresses with their subject, body, cc and bcc (other fields are dropped), and files inside
// `helpFolder` (an absolute path). Anything else gives nothing: a page is not to start programs
// or open the user's files.
std::optional<QUrl> shellTarget(const QUrl& link, const QString& helpFolder);

// The status line's note for a link that was not opened.
QString linkNotOpenedNote(const QUrl& link);

}  // namespace ui
