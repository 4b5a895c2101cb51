// Velmora: the main window, with the 81 cells and the Start, Reset and Help buttons.
#include "form1.h"

#include "form2.h"
#include "twips.h"

#include <QCloseEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

using velmora::CellIndex;

namespace
{

struct ButtonDef {
    const char *name;
    const char *caption;
    Twips place;
};

// Lines between the boxes and along the right and bottom edges. Picture1(2) lies inside
// Picture1(1), a one-pixel-wide black line, and so shows nothing of its own.
constexpr Twips kLines[8] = {
    {0, 3600, 5415, 15}, // between rows 6 and 7
    {1800, 0, 15, 5415}, // between columns 3 and 4
    {0, 600, 15, 5535},  // inside Picture1(1)
    {3600, 0, 15, 5415}, // between columns 6 and 7
    {3600, 0, 15, 5415}, // the same line again
    {0, 1800, 5415, 15}, // between rows 3 and 4
    {5400, 0, 15, 5415}, // right edge
    {0, 5400, 5415, 15}, // bottom edge
};

constexpr ButtonDef kButtons[3] = {
    {"Command1", "开始", {5640, 3960, 615, 375}},
    {"Command2", "重置", {5640, 4440, 615, 375}},
    {"Command3", "帮助", {5640, 4920, 615, 375}},
};

constexpr int kClientWidth = 6465;
constexpr int kClientHeight = 5430;

constexpr Twips cellPlace(int column, int row)
{
    return {(column - 1) * 600, (row - 1) * 600, 615, 615};
}

// A push button that Return and keypad Enter press just as Space does: down while the key is
// held, one click when it is let go, none from the key's auto-repeat. Qt's own Return handling
// needs autoDefault, which would change how the button is drawn.
class CommandButton final : public QPushButton
{
  public:
    using QPushButton::QPushButton;

  protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        forward(event, [this](QKeyEvent *e) { QPushButton::keyPressEvent(e); });
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        forward(event, [this](QKeyEvent *e) { QPushButton::keyReleaseEvent(e); });
    }

  private:
    template <typename Handler> static void forward(QKeyEvent *event, Handler handle)
    {
        if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
            handle(event);
            return;
        }
        QKeyEvent space(event->type(), Qt::Key_Space, event->modifiers() & ~Qt::KeypadModifier,
                        QStringLiteral(" "), event->isAutoRepeat(), event->count());
        handle(&space);
        event->setAccepted(space.isAccepted());
    }
};

} // namespace

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowIcon(QIcon(QStringLiteral(":/velmora/velmora.png")));
    // Nothing in the window follows its size.
    setFixedSize(pixels(kClientWidth), pixels(kClientHeight));

    QFont cellFont(QStringLiteral("宋体"));
    cellFont.setPixelSize(37);
    cellFont.setWeight(QFont::Normal);
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const int index = CellIndex(c, r);
            auto *cell = new QLineEdit(this);
            cell->setObjectName(QStringLiteral("Text1(%1)").arg(index));
            cell->setGeometry(pixels(cellPlace(c, r)));
            cell->setFont(cellFont);
            cell->setAlignment(Qt::AlignCenter);
            cell->setMaxLength(1);
            connect(cell, &QLineEdit::textChanged, this, [this, index] { Text1_Change(index); });
            Text1[index] = cell;
        }
    }

    for (int i = 0; i < 8; ++i) {
        auto *line = new QWidget(i == 2 ? Picture1[1] : this);
        line->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
        line->setGeometry(pixels(kLines[i]));
        line->setAutoFillBackground(true);
        QPalette black = line->palette();
        black.setColor(QPalette::Window, Qt::black);
        line->setPalette(black);
        // A tab stop that shows no mark of the focus.
        line->setFocusPolicy(Qt::StrongFocus);
        Picture1[i] = line;
    }

    QPushButton **buttons[3] = {&Command1, &Command2, &Command3};
    for (int i = 0; i < 3; ++i) {
        auto *button = new CommandButton(QString::fromUtf8(kButtons[i].caption), this);
        button->setObjectName(QString::fromLatin1(kButtons[i].name));
        button->setGeometry(pixels(kButtons[i].place));
        button->setAutoDefault(false);
        *buttons[i] = button;
    }
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);

    // Stacking, from the top: every line lies above the cells it crosses, and of two
    // overlapping cells the higher index lies above.
    std::vector<QWidget *> fromTop = {Command3,  Picture1[7], Command2,    Picture1[6],
                                      Text1[99], Text1[98],   Picture1[4], Picture1[3],
                                      Text1[97], Text1[96],   Text1[95],   Picture1[1]};
    const auto cellsDown = [&](int from, int to) {
        for (int index = from; index >= to; --index)
            if (index % 10 != 0)
                fromTop.push_back(Text1[index]);
    };
    cellsDown(94, 81);
    fromTop.push_back(Picture1[0]);
    cellsDown(79, 51);
    fromTop.push_back(Picture1[5]);
    cellsDown(49, 12);
    fromTop.push_back(Command1);
    fromTop.push_back(Text1[11]);
    for (auto it = fromTop.rbegin(); it != fromTop.rend(); ++it)
        (*it)->raise();

    // Focus order: the lines first, Start among them, then the cells row by row, then the
    // last line between Reset and Help. The window opens with the focus on Picture1(0).
    std::vector<QWidget *> tabOrder = {Picture1[0], Picture1[1], Picture1[2], Picture1[3],
                                       Picture1[4], Picture1[5], Command1,    Picture1[6]};
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            tabOrder.push_back(Text1[CellIndex(c, r)]);
    tabOrder.insert(tabOrder.end(), {Command2, Picture1[7], Command3});
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    Picture1[0]->setFocus();

    Form_Load();
}

Form1::~Form1()
{
    delete Form2_;
}

Form2 *Form1::helpWindow() const
{
    return Form2_;
}

void Form1::closeEvent(QCloseEvent *event)
{
    bool cancel = false;
    Form_Unload(cancel);
    event->setAccepted(!cancel);
}

void Form1::Form_Load()
{
    engine_.resetCandidates();
}

void Form1::Form_Unload(bool &)
{
    delete Form2_;
}

void Form1::Text1_Change(int index)
{
    QLineEdit *cell = Text1[index];
    const QString text = cell->text();
    if (text.isEmpty())
        return;
    // Only "1" to "9" stay. Every other character, a full-width digit or a Chinese one too,
    // empties the cell; the nested change that this causes finds it empty.
    const char16_t code = text.front().unicode();
    if (code > u'9' || code < u'1')
        cell->setText(QString());
}

void Form1::Command1_Click()
{
    // Every cell holds nothing or one digit from 1 to 9, so start() has nothing to refuse.
    engine_.start(cells_, [this](std::string_view message) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmora"),
                        QString::fromUtf8(message.data(), qsizetype(message.size())),
                        QMessageBox::Ok, this);
        box.exec();
    });
}

void Form1::Command2_Click()
{
    engine_.reset(cells_);
}

void Form1::Command3_Click()
{
    if (!Form2_)
        Form2_ = new Form2;
    Form2_->show();
}

std::string Form1::CellTexts::text(int index) const
{
    return cells_[index]->text().toStdString();
}

void Form1::CellTexts::setText(int index, std::string_view text)
{
    cells_[index]->setText(QString::fromUtf8(text.data(), qsizetype(text.size())));
}
