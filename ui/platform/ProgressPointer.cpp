#include "ui/platform/ProgressPointer.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "article/LinkNames.h"

namespace ui {
namespace {

// The one-pixel outline on the border of the bottom band.
void outlineBand(QPainter& painter, int width, int height) {
    painter.setPen(QPen(Qt::color0, 1));  // color0 is white in a bitmap
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(0, height - 8, width - 1, height - 8);
    painter.drawLine(0, height - 1, width - 1, height - 1);
    painter.drawLine(0, height - 8, 0, height - 1);
    painter.drawLine(width - 1, height - 8, width - 1, height - 1);
}

QFont pointerFont() {
    QFont font;
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

// Draws `text` with its top left corner at (x, y) on an opaque background.
void drawText(QPainter& painter, int x, int y, const QString& text, Qt::GlobalColor background) {
    QFontMetrics metrics(painter.font());
    QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, background);
    painter.setPen(Qt::color0);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace

PointerImages drawProgressPointer(int low, int high, int position, int width, int height) {
    PointerImages images{QBitmap(width, height), QBitmap(width, height)};
    const QString text =
        QString::number(article::ProgressPercent(low, high, position, 100)) + QLatin1Char('%');
    int textX = 0;
    {
        QPainter mask(&images.mask);
        mask.fillRect(0, 0, width, height, Qt::color0);
        mask.fillRect(0, height - 8, width, 8, Qt::color1);
        outlineBand(mask, width, height);
        mask.setFont(pointerFont());
        textX = (width - mask.fontMetrics().horizontalAdvance(text)) / 2;
        drawText(mask, textX, 8, text, Qt::color0);
    }
    {
        QPainter colour(&images.colour);
        colour.fillRect(0, 0, width, height, Qt::color1);
        const int done = article::ProgressPercent(low, high, position, width - 2);
        if (done + 1 <= width - 2) {
            colour.fillRect(done + 1, height - 7, (width - 2) - done, 6, Qt::color0);
        }
        outlineBand(colour, width, height);
        colour.setFont(pointerFont());
        drawText(colour, textX, 8, text, Qt::color1);
    }
    return images;
}

QCursor ProgressPointer(int low, int high, int position) {
    const PointerImages images = drawProgressPointer(low, high, position);
    const QImage mask = images.mask.toImage().convertToFormat(QImage::Format_Mono);
    const QImage colour = images.colour.toImage().convertToFormat(QImage::Format_Mono);
    const int width = mask.width();
    const int height = mask.height();
    // Qt's pair: bitmap 1 is black, mask 1 is opaque.
    QImage qtBitmap(width, height, QImage::Format_Mono);
    QImage qtMask(width, height, QImage::Format_Mono);
    qtBitmap.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    qtMask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const auto isWhite = [](const QImage& image, int x, int y) {
        return qGray(image.pixel(x, y)) > 127;
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool maskWhite = isWhite(mask, x, y);
            const bool colourWhite = isWhite(colour, x, y);
            bool opaque = true;
            bool black = true;
            if (maskWhite && !colourWhite) {
                opaque = false;  // transparent
                black = false;
            } else if (!maskWhite) {
                black = !colourWhite;  // painted as it is
            }                          // mask and colour white: inverted, shown black
            qtBitmap.setPixel(x, y, black ? 1 : 0);
            qtMask.setPixel(x, y, opaque ? 1 : 0);
        }
    }
    return QCursor(QBitmap::fromImage(qtBitmap), QBitmap::fromImage(qtMask), 0, 0);
}

PointerShow::~PointerShow() {
    reset();
}

void PointerShow::show(const QCursor& cursor) {
    if (m_active) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        m_active = true;
    }
}

void PointerShow::reset() {
    if (!m_active)
        return;
    QGuiApplication::restoreOverrideCursor();
    m_active = false;
}

}  // namespace ui
