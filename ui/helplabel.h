// Velmora: a label whose lines stand one font size apart.
#pragma once

#include <QLabel>
#include <QStringList>

// Wraps its text at spaces and between full-width characters, one line every pixelSize()
// pixels of its font, and cuts off what falls below its height. SimSun's lines are exactly
// its size apart; the faces that stand in for it elsewhere have taller ones, and the help
// texts are measured to SimSun's pitch. It paints plain text itself, top-left aligned, so
// QLabel's alignment, wrapping, margin and rich-text settings have no effect on it.
class HelpLabel : public QLabel
{
  public:
    HelpLabel(const QString &text, QWidget *parent);

    // The text as laid out, a line an entry.
    QStringList lines() const;
    int linePitch() const;

  protected:
    void paintEvent(QPaintEvent *event) override;
};
