// Velmora: the main window, with the 81 cells and the Start, Reset and Help buttons.
#pragma once

#include "cells.h"
#include "engine.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLineEdit;
class QPushButton;
class Form2;

// Controls are named as they are addressed: "Text1(11)" … "Text1(99)", "Picture1(0)" …
// "Picture1(7)", "Command1" … "Command3".
class Form1 : public QWidget
{
    Q_OBJECT

  public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    void onBegin() { engine_.onBegin(cells_); }
    void onEnd() { engine_.onEnd(cells_); }

    const velmora::Engine &engine() const { return engine_; }
    Form2 *helpWindow() const;

  protected:
    void closeEvent(QCloseEvent *event) override;

  private:
    void Form_Load();
    void Form_Unload(bool &cancel);
    void Text1_Change(int index);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // The cells' texts as the engine reaches them.
    class CellTexts final : public velmora::Cells
    {
      public:
        explicit CellTexts(const std::array<QLineEdit *, 100> &cells) : cells_(cells) {}
        std::string text(int index) const override;
        void setText(int index, std::string_view text) override;

      private:
        const std::array<QLineEdit *, 100> &cells_;
    };

    velmora::Engine engine_;
    std::array<QLineEdit *, 100> Text1{}; // by CellIndex; no element ends in 0
    CellTexts cells_{Text1};
    std::array<QWidget *, 8> Picture1{};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPointer<Form2> Form2_; // built on first use, gone once closed
};
