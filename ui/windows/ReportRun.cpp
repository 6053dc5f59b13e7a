#include "ui/windows/ReportRun.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace ui {
namespace {

// While a report runs, no other command may start: every input event of every window is dropped,
// except those of the abort button; closing the main window asks for an abort and a later close.
class ReportLock final : public QObject {
public:
    ReportLock(QWidget* mainWindow, QWidget* abortButton, std::function<void()> closeRequested)
        : m_main(mainWindow), m_abort(abortButton), m_closeRequested(std::move(closeRequested)) {
        qApp->installEventFilter(this);
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~ReportLock() override {
        QGuiApplication::restoreOverrideCursor();
        qApp->removeEventFilter(this);
    }
    ReportLock(const ReportLock&) = delete;
    ReportLock& operator=(const ReportLock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Close: {
                if (watched == m_main) {
                    event->ignore();
                    m_closeRequested();
                    return true;
                }
                // A secondary window closing now could open a message box inside the report's
                // event handling that no input can reach; it waits like everything else.
                auto* widget = qobject_cast<QWidget*>(watched);
                if (widget == nullptr || !widget->isWindow())
                    return false;
                event->ignore();
                return true;
            }
            case QEvent::Shortcut:
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop: {
                // Window-level events are passed on: they reach a widget next, and are judged
                // there.
                const auto* widget = qobject_cast<const QWidget*>(watched);
                return widget != nullptr && widget != m_abort;
            }
            default:
                return false;
        }
    }

private:
    QWidget* m_main;
    QWidget* m_abort;
    std::function<void()> m_closeRequested;
};

}  // namespace

store::Result<calc::ReportPage> buildReportLocked(const calc::ReportRequest& request,
                                                  QWidget& window, QWidget& abortButton,
                                                  std::function<void()> closeRequested) {
    const ReportLock lock(&window, &abortButton, std::move(closeRequested));
    return calc::buildReport(request);
}

}  // namespace ui
