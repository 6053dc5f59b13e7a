#pragma once

#include <QPointer>
#include <QPrinter>
#include <memory>

#include "ui/platform/WebView.h"

#include <QWebEngineView>

namespace ui {

class EnginePage;

// The web view over Qt WebEngine: JavaScript off, no engine context menu, links reported and
// never followed by the engine.
class EngineWebView final : public WebView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EngineWebView)

public:
    explicit EngineWebView(QObject* parent = nullptr);
    ~EngineWebView() override;

    QWidget* widget() override;
    void navigate(const QUrl& url) override;
    void writePage(std::string_view cp1251Page, const QUrl& baseUrl) override;
    bool hasDocument() const override { return m_hasDocument; }
    QString selectedText() const override;
    void print() override;

    QWebEngineView* view() const { return m_view; }

private:
    void startDeferredNavigation();

    // Owned by the window it is placed in; a view never placed is deleted with this object.
    QPointer<QWebEngineView> m_view;
    EnginePage* m_page = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    bool m_hasDocument = false;
    bool m_loadingWrittenPage = false;
    QUrl m_deferredNavigation;
    QUrl m_lastNavigation;
    bool m_navigationPending = false;
};

}  // namespace ui
