// Velmora: the help window, five notes on how to use the program.
#pragma once

#include <QWidget>

// A top-level window of its own, with no owner; it is destroyed when the user closes it.
// Its labels are named "Label1" … "Label5".
class Form2 : public QWidget
{
    Q_OBJECT

  public:
    explicit Form2(QWidget *parent = nullptr);
};
