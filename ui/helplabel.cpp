// Velmora: a label whose lines stand one font size apart.
#include "helplabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace
{

// Wraps at word boundaries to width; lines() and paintEvent() share it, so they agree on where
// lines break.
void layOut(QTextLayout &layout, qreal width)
{
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
}

} // namespace

HelpLabel::HelpLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

int HelpLabel::linePitch() const
{
    const int size = font().pixelSize();
    // pixelSize() is -1 for a font sized in points, so the metrics' height stands in for the
    // pitch.
    return size > 0 ? size : QFontMetrics(font()).height();
}

QStringList HelpLabel::lines() const
{
    QTextLayout layout(text(), font());
    layOut(layout, width());
    QStringList result;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        result << text().mid(line.textStart(), line.textLength());
    }
    return result;
}

void HelpLabel::paintEvent(QPaintEvent *)
{
    QTextLayout layout(text(), font());
    layOut(layout, width());
    // Centre the face's own line box on each pitch.
    const QFontMetricsF metrics(font());
    const qreal pitch = linePitch();
    // Centres the ascent-plus-descent box in the pitch: pitch 19, ascent 17, descent 5 gives (19 -
    // 22) / 2 + 17 = 15.5.
    const qreal baseline = (pitch - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        // draw() takes the line's top, so subtracting its ascent puts its baseline at i * pitch +
        // baseline.
        line.draw(&painter, QPointF(0, i * pitch + baseline - line.ascent()));
    }
}
