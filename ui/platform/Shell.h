#pragma once

#include <QUrl>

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

}  // namespace ui
