#include "ui/platform/EngineProcess.h"

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QQuickWindow>
#include <QString>
#include <QtGlobal>

namespace ui {
namespace {

QtMessageHandler g_nextHandler = nullptr;

// Without Qt's OpenGL integration, the engine's start still asks for an OpenGL context once and
// says, twice, that there is none; drawing in software it needs none.
bool isMissingOpenGlNote(const QString& message) {
    return message.startsWith(QLatin1String("QXcbIntegration: Cannot create platform OpenGL")) ||
           message.startsWith(QLatin1String("No suitable graphics backend found"));
}

void passOnMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && isMissingOpenGlNote(message))
        return;
    g_nextHandler(type, context, message);
}

void addEngineFlag(QList<QByteArray>& flags, const QByteArray& flag) {
    if (!flags.contains(flag))
        flags.append(flag);
}

}  // namespace

QByteArray engineFlags(const QByteArray& userFlags, bool sandboxDisabled) {
    QList<QByteArray> flags = userFlags.simplified().split(' ');
    flags.removeAll(QByteArray());
    addEngineFlag(flags, QByteArrayLiteral("--disable-gpu"));
    // Without a sandbox the engine's zygote only costs time: the engine waits for it to start
    // before the first page can load, and one view needs no quick forking of helpers. With the
    // sandbox the engine needs it.
    if (sandboxDisabled || flags.contains(QByteArrayLiteral("--no-sandbox")))
        addEngineFlag(flags, QByteArrayLiteral("--no-zygote"));
    return flags.join(' ');
}

void prepareEngineProcess() {
    // The engine's sandbox cannot start as root; a normal user keeps it.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The program keeps nothing outside its own files, not even Qt's cache of compiled shaders.
    qputenv("QT_DISABLE_SHADER_DISK_CACHE", "1");
    // Everything is drawn in software, so the X11 OpenGL integration would only load the
    // system's OpenGL driver, which takes longer than the rest of the application object's
    // start. A setting of the user's is kept.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION") && g_nextHandler == nullptr) {
        qputenv("QT_XCB_GL_INTEGRATION", "none");
        g_nextHandler = qInstallMessageHandler(passOnMessage);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    chooseEngineDrawing();
}

void chooseEngineDrawing() {
    static const bool chosen = [] {
        // Pages of text need no graphics card: drawn in software, a changed page reaches the
        // screen sooner (no copy back from the card) and the view works the same on every display.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                engineFlags(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"),
                            qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")));
        return true;
    }();
    (void)chosen;
}

}  // namespace ui
