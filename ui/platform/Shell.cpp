#include "ui/platform/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrlQuery>

namespace ui {

void DesktopShell::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

namespace {

std::optional<QUrl> mailTarget(const QUrl& link) {
    QUrlQuery kept;
    const QUrlQuery query(link);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyEncoded)) {
        const QString field = key.toLower();
        if (field == QLatin1String("subject") || field == QLatin1String("body") ||
            field == QLatin1String("cc") || field == QLatin1String("bcc"))
            kept.addQueryItem(key, value);
    }
    QUrl target(link);
    target.setFragment(QString());
    target.setQuery(kept.isEmpty() ? QString() : kept.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return target;
}

std::optional<QUrl> helpFileTarget(const QUrl& link, const QString& helpFolder) {
    if (!link.host().isEmpty() || helpFolder.isEmpty())
        return std::nullopt;
    const QString folder = QDir::cleanPath(helpFolder) + QLatin1Char('/');
    const QString file = QDir::cleanPath(link.toLocalFile());
    if (!QDir::isAbsolutePath(file) || !file.startsWith(folder) || file.size() == folder.size())
        return std::nullopt;
    return link;
}

}  // namespace

std::optional<QUrl> shellTarget(const QUrl& link, const QString& helpFolder) {
    if (!link.isValid())
        return std::nullopt;
    const QString scheme = link.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (link.host().isEmpty())
            return std::nullopt;
        return link;
    }
    if (scheme == QLatin1String("mailto"))
        return mailTarget(link);
    if (scheme == QLatin1String("file"))
        return helpFileTarget(link, helpFolder);
    return std::nullopt;
}

QString linkNotOpenedNote(const QUrl& link) {
    constexpr int Longest = 80;
    QString shown = link.toDisplayString();
    if (shown.size() > Longest)
        shown = shown.left(Longest - 1) + QChar(0x2026);
    return QStringLiteral("Ссылка не открыта: ") + shown;
}

}  // namespace ui
