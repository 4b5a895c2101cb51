// Velmora: headless tests of the main window: its layout, the cell input filter, Start with its
// warning and Reset, driven through the window's own controls.
#include "form1.h"
#include "form2.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{

// ---------------------------------------------------------------------------------------------
// Grids as nine rows of nine characters, row 1 first, column 1 leftmost; '.' is an empty cell.

using Rows = std::array<std::string, 9>;

// Every cell empty. shown() also starts from this, so cells with no text read as '.'.
const Rows kEmpty = {".........", ".........", ".........", ".........", ".........",
                     ".........", ".........", ".........", "........."};

// A full grid with no repeated digit in any row, column or box.
const Rows kComplete = {"123456789", "456789123", "789123456", "234567891", "567891234",
                        "891234567", "345678912", "678912345", "912345678"};

// Returns a copy of `rows` with cell (column, row) set to `ch`: the row picks the string and the
// column picks the character. For example, with(kComplete, 1, 1, '.') empties the top-left cell.
Rows with(Rows rows, int column, int row, char ch)
{
    rows[row - 1][column - 1] = ch;
    return rows;
}

// Rows joined by newlines, so that gtest shows a line diff when two grids differ.
std::string picture(const Rows &rows)
{
    std::string out;
    for (const std::string &row : rows)
        out += row + '\n';
    return out;
}

// ---------------------------------------------------------------------------------------------
// The window's controls, by object name.

QString cellName(int column, int row)
{
    // The object name carries column + 10 × row, the same number CellIndex gives: cell (3, 2) is
    // Text1(23).
    return QStringLiteral("Text1(%1)").arg(column + 10 * row);
}

// Null when the window has no such cell. SetUp asserts that all 81 exist, so the tests use the
// result unchecked.
QLineEdit *cell(const Form1 &form, int column, int row)
{
    return form.findChild<QLineEdit *>(cellName(column, row));
}

// The eight line controls are Picture1(0) to Picture1(7).
QWidget *line(const Form1 &form, int index)
{
    return form.findChild<QWidget *>(QStringLiteral("Picture1(%1)").arg(index));
}

// The tests press Command1 as Start, Command2 as Reset and Command3 as Help.
QPushButton *button(const Form1 &form, int number)
{
    return form.findChild<QPushButton *>(QStringLiteral("Command%1").arg(number));
}

std::string nameOf(const QWidget *widget)
{
    // A null widget reads "(none)", which is what the stacking test expects where childAt finds no
    // control.
    return widget ? widget->objectName().toStdString() : "(none)";
}

std::string focusName()
{
    return nameOf(QApplication::focusWidget());
}

// What the 81 cells show; a text that is not one character shows as '?'.
std::string shown(const Form1 &form)
{
    // Row r of the picture is the r-th string and column c is its c-th character, the same order
    // type() reads.
    Rows rows = kEmpty;
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            const QString text = cell(form, c, r)->text();
            if (!text.isEmpty())
                rows[r - 1][c - 1] = text.size() == 1 ? char(text.front().toLatin1()) : '?';
        }
    }
    return picture(rows);
}

// Types each digit of the grid into its cell, key by key.
void type(const Form1 &form, const Rows &rows)
{
    // Each character goes through QTest as key clicks, so it passes the window's own input filter
    // as a user's typing would; only '.' is skipped.
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            if (const char ch = rows[r - 1][c - 1]; ch != '.')
                QTest::keyClicks(cell(form, c, r), QString(QChar::fromLatin1(ch)));
}

std::string rectText(const QRect &rect)
{
    // Geometry as "x,y wxh", e.g. "0,240 361x1", so that a mismatch prints both rectangles in one
    // readable line.
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + "x" + std::to_string(rect.height());
}

int visibleWindows()
{
    // Counts the visible top-level widgets, so the help tests can see a second window appear.
    int count = 0;
    for (const QWidget *widget : QApplication::topLevelWidgets())
        count += widget->isVisible() ? 1 : 0;
    return count;
}

// Watches for modal windows while it lives and closes each one as the user would, with a click
// on its OK button (or, lacking one, by closing it), after recording what it showed and running
// `whileOpen`. A press that shows an unexpected box therefore fails a test instead of hanging it.
class ModalWatcher
{
  public:
    // What one modal window showed. The text, icon and buttons are filled in only for a
    // QMessageBox.
    struct Seen {
        std::string className;
        std::string title;
        std::string text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        std::vector<QMessageBox::StandardButton> buttons;
    };

    // Polls every 5 ms. A modal message box runs its own event loop, which still fires this timer,
    // so poll() gets to close the box and the press that opened it returns.
    explicit ModalWatcher(std::function<void()> whileOpen = {}) : whileOpen_(std::move(whileOpen))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }

    std::vector<Seen> seen;

  private:
    void poll()
    {
        // With no modal window, or one not yet shown, this tick does nothing and the next one
        // looks again.
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        Seen box;
        box.className = modal->metaObject()->className();
        box.title = modal->windowTitle().toStdString();
        auto *messageBox = qobject_cast<QMessageBox *>(modal);
        if (messageBox) {
            box.text = messageBox->text().toStdString();
            box.icon = messageBox->icon();
            for (QAbstractButton *b : messageBox->buttons())
                box.buttons.push_back(messageBox->standardButton(b));
        }
        // Recorded before the box is closed, so a test can check what the box showed after the
        // press returns.
        seen.push_back(box);
        // Runs while the box is still up; the warning test uses it to take a picture of the cells
        // at that moment.
        if (whileOpen_)
            whileOpen_();
        // Clicks OK when the box has one, as the user would; any other modal window is simply
        // closed.
        if (QAbstractButton *ok = messageBox ? messageBox->button(QMessageBox::Ok) : nullptr)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            modal->close();
    }

    std::function<void()> whileOpen_;
    QTimer timer_;
};

// A Form1, shown and active, as after start-up.
class ShownForm1 : public testing::Test
{
  protected:
    // Shows and activates the window, then asserts that all 81 cells, 8 lines and 3 buttons exist,
    // so each test can use cell(), line() and button() without checking for null.
    void SetUp() override
    {
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                ASSERT_NE(cell(form, c, r), nullptr) << cellName(c, r).toStdString();
        for (int i = 0; i < 8; ++i)
            ASSERT_NE(line(form, i), nullptr) << "Picture1(" << i << ")";
        for (int i = 1; i <= 3; ++i)
            ASSERT_NE(button(form, i), nullptr) << "Command" << i;
    }

    // A mouse click on Command1, the way the user presses Start. Any warning it raises has been
    // recorded and closed by a watcher before this returns.
    void start() { QTest::mouseClick(button(form, 1), Qt::LeftButton); }

    // Built afresh for each test by the fixture.
    Form1 form;
};

using Form1Layout = ShownForm1;
using Form1Focus = ShownForm1;
using Form1Filter = ShownForm1;
using Form1Start = ShownForm1;
using Form1Warning = ShownForm1;
using Form1Reset = ShownForm1;
using Form1Screen = ShownForm1;
using Form1Keys = ShownForm1;

// The "row 1 reads 1 1 3 4 5 6 7 8 9" example: typed, and after one press.
const Rows kTwinOnesTyped = {"..3456789", ".........", ".........", ".........", "2........",
                             ".........", ".........", ".2.......", "........."};
// Column 1 holds a 2 in row 5 and column 2 holds a 2 in row 8, so (1,1) and (2,1) are each left
// with only 1. Both are placed in the same pass, (1,1) first because column 1 is visited first. A
// placed digit strikes only on the next pass, so (2,1) still has 1 as a candidate and takes it
// too.
const Rows kTwinOnesAfter = {"113456789", ".........", ".........", ".........", "2........",
                             ".........", ".........", ".2.......", "........."};

// ---------------------------------------------------------------------------------------------
// Layout, in pixels at 15 twips each.

struct Place {
    // Object name of the control.
    std::string name;
    std::string parent; // "" for Form1
    // Geometry in the parent's coordinates, as QWidget::geometry() reports it.
    QRect rect;
};

// Cells stand 40 pixels apart but are 41 wide and high, so neighbours share one pixel column or
// row. Picture1(2) sits inside Picture1(1), so its rectangle is relative to that line, which puts
// it at x 120 from y 40 down on the form.
std::vector<Place> definedPlaces()
{
    std::vector<Place> places;
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            places.push_back(
                {cellName(c, r).toStdString(), "", {(c - 1) * 40, (r - 1) * 40, 41, 41}});
    const std::vector<Place> rest = {
        {"Picture1(0)", "", {0, 240, 361, 1}},
        {"Picture1(1)", "", {120, 0, 1, 361}},
        {"Picture1(2)", "Picture1(1)", {0, 40, 1, 369}},
        {"Picture1(3)", "", {240, 0, 1, 361}},
        {"Picture1(4)", "", {240, 0, 1, 361}},
        {"Picture1(5)", "", {0, 120, 361, 1}},
        {"Picture1(6)", "", {360, 0, 1, 361}},
        {"Picture1(7)", "", {0, 360, 361, 1}},
        {"Command1", "", {376, 264, 41, 25}},
        {"Command2", "", {376, 296, 41, 25}},
        {"Command3", "", {376, 328, 41, 25}},
    };
    places.insert(places.end(), rest.begin(), rest.end());
    return places;
}

TEST_F(Form1Layout, WindowIsVelmoraWithClient431x362)
{
    EXPECT_EQ(form.windowTitle().toStdString(), "Velmora");
    EXPECT_EQ(form.width(), 431);
    EXPECT_EQ(form.height(), 362);
}

TEST_F(Form1Layout, EveryControlHasItsPlaceAndParent)
{
    const std::vector<Place> places = definedPlaces();
    // 81 cells, 8 lines and 3 buttons.
    ASSERT_EQ(places.size(), 92u);
    for (const Place &place : places) {
        SCOPED_TRACE(place.name);
        const auto *control = form.findChild<QWidget *>(QString::fromStdString(place.name));
        ASSERT_NE(control, nullptr);
        // An empty parent name means the form itself.
        const QWidget *parent =
            place.parent.empty() ? &form
                                 : form.findChild<QWidget *>(QString::fromStdString(place.parent));
        EXPECT_EQ(control->parentWidget(), parent);
        // Compared as text, so a failure names both rectangles.
        EXPECT_EQ(rectText(control->geometry()), rectText(place.rect));
    }
}

TEST_F(Form1Layout, CellsAreEmptyOneCharacterSongFace)
{
    for (int r = 1; r <= 9; ++r) {
        for (int c = 1; c <= 9; ++c) {
            SCOPED_TRACE(cellName(c, r).toStdString());
            const QLineEdit *text1 = cell(form, c, r);
            EXPECT_TRUE(text1->text().isEmpty());
            // At most one character. The filter tests rely on this when a second digit is refused
            // or a two-character paste is cut.
            EXPECT_EQ(text1->maxLength(), 1);
            EXPECT_EQ(text1->font().family().toStdString(), "宋体");
            EXPECT_EQ(text1->font().pixelSize(), 37);
            EXPECT_EQ(text1->font().weight(), QFont::Normal);
        }
    }
    EXPECT_EQ(button(form, 1)->text().toStdString(), "开始");
    EXPECT_EQ(button(form, 2)->text().toStdString(), "重置");
    EXPECT_EQ(button(form, 3)->text().toStdString(), "帮助");
}

TEST_F(Form1Layout, StackingDecidesWhatShowsAtOverlaps)
{
    // A point in form coordinates and the name of the control expected on top there.
    struct Hit {
        int x, y;
        const char *on_top;
    };
    // Where cells overlap, the one with the higher index shows; where lines cross, the later one
    // or its child is on top.
    const Hit hits[] = {
        {20, 20, "Text1(11)"},
        {0, 20, "Text1(11)"},
        {20, 0, "Text1(11)"},
        {40, 20, "Text1(12)"},  // the pixel column that 11 and 12 share: the higher index
        {20, 40, "Text1(21)"},  // the pixel row that 11 and 21 share
        {40, 40, "Text1(22)"},  // the corner of 11, 12, 21 and 22
        {80, 200, "Text1(63)"}, // the corner of 52, 53, 62 and 63
        {340, 340, "Text1(99)"},
        {120, 20, "Picture1(1)"},  // above cells 13 and 14
        {120, 100, "Picture1(2)"}, // its child, from pixel 40 down
        {240, 20, "Picture1(4)"},  // (3) and (4) on one place: (4) on top
        {360, 20, "Picture1(6)"},  // over the last pixel column of cell 19
        {20, 120, "Picture1(5)"},
        {20, 240, "Picture1(0)"},
        {20, 360, "Picture1(7)"},
        {120, 120, "Picture1(2)"}, // (1) with its child above (5)
        {120, 240, "Picture1(2)"}, // and above (0)
        {240, 120, "Picture1(4)"},
        {240, 240, "Picture1(4)"},
        {360, 240, "Picture1(6)"}, // (6) above (0)
        {120, 360, "Picture1(7)"},
        {360, 360, "Picture1(7)"}, // (7) above (1) and (6)
        {396, 276, "Command1"},
        {396, 308, "Command2"},
        {396, 340, "Command3"},
        {400, 100, "(none)"},
    };
    // childAt returns the deepest visible child at the point, which is why Picture1(2) is named
    // rather than its parent Picture1(1).
    for (const Hit &hit : hits)
        EXPECT_EQ(nameOf(form.childAt(hit.x, hit.y)), hit.on_top) << "at " << hit.x << "," << hit.y;
}

// ---------------------------------------------------------------------------------------------
// Focus order.

void tab()
{
    // Sent to the focused widget, so that Qt moves the focus along the window's tab chain.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void backtab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
}

// Tab positions 0 to 91.
std::vector<std::string> focusOrder()
{
    // Six lines and Command1 come before the cells, with Picture1(6) just before Text1(11). Then
    // come the cells row by row, then Command2, Picture1(7) and Command3: 8 + 81 + 3 = 92 stops.
    std::vector<std::string> order = {"Picture1(0)", "Picture1(1)", "Picture1(2)", "Picture1(3)",
                                      "Picture1(4)", "Picture1(5)", "Command1",    "Picture1(6)"};
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 9; ++c)
            order.push_back(cellName(c, r).toStdString());
    order.insert(order.end(), {"Command2", "Picture1(7)", "Command3"});
    return order;
}

TEST_F(Form1Focus, OpensOnPicture1ZeroAndEightTabsReachTopLeftCell)
{
    // The window opens with the focus on the first line control, not on a cell.
    EXPECT_EQ(focusName(), "Picture1(0)");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5")); // reaches no cell
    EXPECT_EQ(shown(form), picture(kEmpty));
    // Tab positions 1 to 8; the eighth is Text1(11).
    for (int i = 0; i < 8; ++i)
        tab();
    EXPECT_EQ(focusName(), "Text1(11)");
}

TEST_F(Form1Focus, TabFromBottomRightCellGoesToResetLineHelpThenFirstLine)
{
    QTest::mouseClick(cell(form, 9, 9), Qt::LeftButton);
    ASSERT_EQ(focusName(), "Text1(99)");
    // From the last cell the chain runs to its end and wraps to its start at Picture1(0).
    for (const char *next : {"Command2", "Picture1(7)", "Command3", "Picture1(0)"}) {
        tab();
        EXPECT_EQ(focusName(), next);
    }
}

TEST_F(Form1Focus, TabAndShiftTabWalkAll92StopsInOrder)
{
    const std::vector<std::string> order = focusOrder();
    ASSERT_EQ(order.size(), 92u);
    ASSERT_EQ(focusName(), order[0]);
    // The 92nd Tab gives i % 92 = 0, so the walk must wrap back to Picture1(0).
    for (std::size_t i = 1; i <= order.size(); ++i) {
        tab();
        ASSERT_EQ(focusName(), order[i % order.size()]) << "after " << i << " Tabs";
    }
    // Counts down from 91 to 0. The first Shift+Tab from position 0 wraps to position 91, and the
    // 92nd lands on position 0 again.
    for (std::size_t i = order.size(); i-- > 0;) {
        backtab();
        ASSERT_EQ(focusName(), order[i]) << "Shift+Tab back to tab position " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Cell input filter.

enum class Input { Key, InputMethod, Paste };

// Puts one character into the focused cell the way the user would.
void enter(QLineEdit *target, const QString &text, Input how)
{
    // Key sends ASCII as key clicks and any other character as one key event carrying the text.
    // InputMethod commits the text as an input method would. Paste goes through the clipboard and
    // Ctrl+V.
    switch (how) {
    case Input::Key:
        if (text.front().unicode() < 128)
            QTest::keyClicks(target, text);
        else // as the keyboard delivers a character that has no key code of its own
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(text.front().toUpper().unicode()),
                                text, Qt::NoModifier);
        break;
    case Input::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(target, &commit);
        break;
    }
    case Input::Paste:
        // Replaces whatever the clipboard held.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        break;
    }
}

// The texts that textChanged carried, in the order that a slot connected after the window's own
// handler receives them.
std::vector<std::string> changes(const QSignalSpy &spy)
{
    // One entry for each textChanged emission, holding the text it carried.
    std::vector<std::string> out;
    for (const QList<QVariant> &arguments : spy)
        out.push_back(arguments.at(0).toString().toStdString());
    return out;
}

TEST_F(Form1Filter, DigitsOneToNineTypedIntoEmptyCellStay)
{
    for (int d = 1; d <= 9; ++d) {
        const QString digit = QString::number(d);
        SCOPED_TRACE(digit.toStdString());
        // Digit d goes into column d of row 1, so each digit starts in an empty cell.
        QLineEdit *target = cell(form, d, 1);
        target->setFocus();
        // Connected after the window's own handler, so it records the emissions in the order that
        // changes() describes.
        QSignalSpy spy(target, &QLineEdit::textChanged);
        enter(target, digit, Input::Key);
        EXPECT_EQ(target->text(), digit);
        EXPECT_EQ(changes(spy),
                  std::vector<std::string>{digit.toStdString()}); // the handler ran once
    }
}

TEST_F(Form1Filter, EveryOtherFirstCharacterEmptiesTheCell)
{
    struct Refused {
        QString text;
        Input how;
    };
    const Refused refused[] = {
        {QStringLiteral("0"), Input::Key},          {QStringLiteral("/"), Input::Key},
        {QStringLiteral(":"), Input::Key},          {QStringLiteral(" "), Input::Key},
        {QStringLiteral("a"), Input::Key},          {QStringLiteral("A"), Input::Key},
        {QStringLiteral("-"), Input::Key},          {QStringLiteral("+"), Input::Key},
        {QStringLiteral("１"), Input::Key},         {QStringLiteral("１"), Input::Paste},
        {QStringLiteral("中"), Input::InputMethod}, {QStringLiteral("中"), Input::Paste},
    };
    int n = 0;
    for (const Refused &input : refused) {
        SCOPED_TRACE("\"" + input.text.toStdString() + "\" by " + std::to_string(int(input.how)));
        ++n;
        // The n-th input goes to its own empty cell: n from 1 to 9 fills row 2, columns 1 to 9,
        // and n from 10 to 12 fills row 3, columns 1 to 3.
        QLineEdit *target = cell(form, 1 + (n - 1) % 9, 2 + (n - 1) / 9);
        target->setFocus();
        QSignalSpy spy(target, &QLineEdit::textChanged);
        enter(target, input.text, input.how);
        EXPECT_TRUE(target->text().isEmpty());
        // The handler ran twice: for the typed character, and nested inside its own emptying
        // write, which therefore reaches this later-connected spy first; no third time.
        EXPECT_EQ(changes(spy), (std::vector<std::string>{"", input.text.toStdString()}));
        // The refusal empties the cell without taking the focus away.
        EXPECT_EQ(QApplication::focusWidget(), target);
    }
}

TEST_F(Form1Filter, OverASelectedDigitRefusedCharacterEmptiesAndSevenReplaces)
{
    QLineEdit *target = cell(form, 5, 5);
    target->setFocus();
    QTest::keyClicks(target, QStringLiteral("5"));
    QTest::keyClick(target, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_EQ(target->selectedText(), QStringLiteral("5"));
    // With the digit selected, a new digit replaces it.
    QTest::keyClicks(target, QStringLiteral("7"));
    EXPECT_EQ(target->text(), QStringLiteral("7"));

    QTest::keyClick(target, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_EQ(target->selectedText(), QStringLiteral("7"));
    // A refused character typed over the selection empties the cell.
    QTest::keyClicks(target, QStringLiteral("a"));
    EXPECT_TRUE(target->text().isEmpty()); // the 7 is not restored
    EXPECT_EQ(QApplication::focusWidget(), target);
}

TEST_F(Form1Filter, SecondDigitWithNothingSelectedIsRefused)
{
    QLineEdit *target = cell(form, 5, 5);
    target->setFocus();
    QTest::keyClicks(target, QStringLiteral("5"));
    QSignalSpy spy(target, &QLineEdit::textChanged);
    // Typed at the end of the 5 and then, after Home, at its start. The one-character limit takes
    // neither, so textChanged is never emitted.
    QTest::keyClicks(target, QStringLiteral("3"));
    QTest::keyClick(target, Qt::Key_Home);
    QTest::keyClicks(target, QStringLiteral("3"));
    EXPECT_EQ(target->text(), QStringLiteral("5"));
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(Form1Filter, Pasting12IntoEmptyCellLeaves1)
{
    QLineEdit *target = cell(form, 5, 5);
    target->setFocus();
    QSignalSpy spy(target, &QLineEdit::textChanged);
    // The cell's one-character limit keeps only the first character of the pasted text, and the
    // handler sees just that one change.
    enter(target, QStringLiteral("12"), Input::Paste);
    EXPECT_EQ(target->text(), QStringLiteral("1"));
    EXPECT_EQ(changes(spy), std::vector<std::string>{"1"});
}

// ---------------------------------------------------------------------------------------------
// Start.

TEST_F(Form1Start, WorkedExamplesThroughTheCells)
{
    struct Example {
        const char *what;
        Rows typed;
        Rows after;
    };
    // Each complete grid with one cell emptied must get that cell back with no warning. The last
    // example has an empty cell with no candidate left; it stays empty and does not count as a
    // repeat.
    const Example examples[] = {
        {"all empty", kEmpty, kEmpty},
        {"complete", kComplete, kComplete},
        {"complete less (1,1)", with(kComplete, 1, 1, '.'), kComplete},
        {"complete less (1,9)", with(kComplete, 1, 9, '.'), kComplete},
        {"complete less (9,1)", with(kComplete, 9, 1, '.'), kComplete},
        {"two cells of row 1 get 1", kTwinOnesTyped, kTwinOnesAfter},
        {"(9,9) has no candidate",
         {"........5", "........6", "........7", "........8", ".........", ".........", "......9..",
          ".........", "1234....."},
         {"........5", "........6", "........7", "........8", ".........", ".........", "......9..",
          ".........", "1234....."}},
    };
    // One watcher serves all examples: any window that appears is closed and counted, and the
    // count must end at 0.
    ModalWatcher watcher;
    for (const Example &example : examples) {
        SCOPED_TRACE(example.what);
        // Each example gets a window of its own, so each starts empty and idle; the fixture's
        // window is left untouched.
        Form1 fresh;
        fresh.show();
        type(fresh, example.typed);
        ASSERT_EQ(shown(fresh), picture(example.typed));
        QTest::mouseClick(button(fresh, 1), Qt::LeftButton);
        EXPECT_EQ(shown(fresh), picture(example.after));
        // After the press, the engine's grid is all 0 and every candidate is true again.
        EXPECT_TRUE(fresh.engine().isIdle());
    }
    EXPECT_TRUE(watcher.seen.empty()) << watcher.seen.size() << " windows appeared";
}

TEST_F(Form1Warning, RepeatedDigitWarnsAndLeavesCellsAsTyped)
{
    // (1,1) is the one cell the passes would fill; the 3 in (2,1) repeats in row 1, in column 2
    // and in box 1: one warning all the same.
    const Rows typed = with(with(kComplete, 1, 1, '.'), 2, 1, '3');
    type(form, typed);
    std::vector<std::string> whileOpen;
    // The picture taken while the box is up shows the typed cells, so the warning comes before any
    // cell is written back.
    ModalWatcher watcher([&] { whileOpen.push_back(shown(form)); });

    // A second press with nothing changed must warn again and leave the cells as they were.
    for (std::size_t press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        start();
        // Exactly one more box for each press.
        ASSERT_EQ(watcher.seen.size(), press);
        const ModalWatcher::Seen &box = watcher.seen.back();
        EXPECT_EQ(box.className, "QMessageBox");
        EXPECT_EQ(box.text, "这个数独是错误的");
        EXPECT_EQ(box.icon, QMessageBox::Warning);
        EXPECT_EQ(box.buttons, std::vector<QMessageBox::StandardButton>{QMessageBox::Ok});
        EXPECT_EQ(box.title, "Velmora");
        EXPECT_EQ(whileOpen.back(), picture(typed));
        EXPECT_EQ(shown(form), picture(typed));
        EXPECT_TRUE(form.engine().isIdle());
    }
}

// The first press places the two 1s of kTwinOnesAfter without a warning. The second press finds
// the 1 repeated in row 1, refuses, and leaves both 1s in place.
TEST_F(Form1Warning, DigitPlacedTwiceIsRefusedByNextPress)
{
    type(form, kTwinOnesTyped);
    ModalWatcher watcher;
    start();
    EXPECT_TRUE(watcher.seen.empty());
    ASSERT_EQ(shown(form), picture(kTwinOnesAfter));
    start();
    EXPECT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(shown(form), picture(kTwinOnesAfter));
    EXPECT_TRUE(form.engine().isIdle());
}

// ---------------------------------------------------------------------------------------------
// Reset.

TEST_F(Form1Reset, AfterSolvedPressEmptiesAllCellsAndKeepsFocus)
{
    // The one empty cell, (1,1), is filled by the press.
    type(form, with(kComplete, 1, 1, '.'));
    ModalWatcher watcher;
    start();
    ASSERT_EQ(shown(form), picture(kComplete));
    QLineEdit *focused = cell(form, 5, 5);
    focused->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focused);
    // click() runs the button without moving the focus, so the check below shows whether Reset
    // itself keeps the focus on the cell.
    button(form, 2)->click();
    EXPECT_EQ(shown(form), picture(kEmpty));
    EXPECT_TRUE(form.engine().isIdle());
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_TRUE(watcher.seen.empty());
}

TEST_F(Form1Reset, AfterRefusedPressEmptiesAllCellsAndKeepsFocus)
{
    // Two 5s in row 4, a row repeat.
    const Rows typed = with(kEmpty, 1, 4, '5');
    type(form, with(typed, 9, 4, '5'));
    ModalWatcher watcher;
    start();
    ASSERT_EQ(watcher.seen.size(), 1u);
    // The offscreen platform hands activation back to no window when the box closes; a window
    // manager would give it back to this one.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit *focused = cell(form, 3, 7);
    focused->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), focused);
    button(form, 2)->click();
    EXPECT_EQ(shown(form), picture(kEmpty));
    EXPECT_TRUE(form.engine().isIdle());
    EXPECT_EQ(QApplication::focusWidget(), focused);
    start(); // as a first press: no warning, nothing placed
    EXPECT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(shown(form), picture(kEmpty));
}

// ---------------------------------------------------------------------------------------------
// Return and keypad Enter.

struct PressKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Keypad Enter arrives with the keypad modifier set, as the keyboard sends it.
const PressKey kReturnKeys[] = {
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
};

// Gives the window back its activation (a closed message box leaves none on the offscreen
// platform, a shown help window takes it) and the focus to `target`.
void focusOn(Form1 &form, QWidget *target)
{
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // As if reached by Tab, so the widget takes the focus the way the user would give it.
    target->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), target);
}

// Press and release, delivered to whatever has the focus.
void pressFocused(const PressKey &key)
{
    // The key goes to the focused widget rather than a chosen one, so what happens depends on
    // focusOn().
    QTest::keyClick(QApplication::focusWidget(), key.key, key.modifiers);
}

TEST_F(Form1Keys, ReturnAndEnterOnFocusedStartRunStart)
{
    ModalWatcher watcher;
    for (const PressKey &key : kReturnKeys) {
        SCOPED_TRACE(key.name);
        // Reset comes first, since the previous key's run left digits in the cells.
        button(form, 2)->click();
        type(form, with(kComplete, 1, 1, '.'));
        ASSERT_NO_FATAL_FAILURE(focusOn(form, button(form, 1)));
        pressFocused(key);
        // Pressing Start by key fills the one empty cell, as a click does.
        EXPECT_EQ(shown(form), picture(kComplete));
        EXPECT_TRUE(watcher.seen.empty());

        // Two 5s in row 4, which Start must refuse.
        const Rows typed = with(with(kEmpty, 1, 4, '5'), 9, 4, '5');
        button(form, 2)->click();
        type(form, typed);
        ASSERT_NO_FATAL_FAILURE(focusOn(form, button(form, 1)));
        pressFocused(key);
        ASSERT_EQ(watcher.seen.size(), 1u);
        EXPECT_EQ(watcher.seen.back().text, "这个数独是错误的");
        EXPECT_EQ(shown(form), picture(typed));
        EXPECT_TRUE(form.engine().isIdle());
        // Cleared so that the next key's run counts its own warning from zero.
        watcher.seen.clear();
    }
}

TEST_F(Form1Keys, ReturnAndEnterOnFocusedResetEmptyTheCells)
{
    for (const PressKey &key : kReturnKeys) {
        SCOPED_TRACE(key.name);
        type(form, kTwinOnesTyped);
        ASSERT_NO_FATAL_FAILURE(focusOn(form, button(form, 2)));
        pressFocused(key);
        EXPECT_EQ(shown(form), picture(kEmpty));
        // Emptying the cells leaves the focus on the button.
        EXPECT_EQ(QApplication::focusWidget(), button(form, 2));
    }
}

TEST_F(Form1Keys, ReturnAndEnterOnFocusedHelpOpenTheOneHelpWindow)
{
    for (const PressKey &key : kReturnKeys) {
        SCOPED_TRACE(key.name);
        ASSERT_NO_FATAL_FAILURE(focusOn(form, button(form, 3)));
        pressFocused(key);
        ASSERT_NE(form.helpWindow(), nullptr);
        EXPECT_TRUE(form.helpWindow()->isVisible());
        EXPECT_EQ(form.helpWindow()->windowTitle().toStdString(), "帮助");
        // The main window and the help window.
        EXPECT_EQ(visibleWindows(), 2);

        // Closed again, so that the next key has to open it.
        form.helpWindow()->close();
        // The form's pointer clears once the help window has closed; qWaitFor keeps processing
        // events until that happens or it times out.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.helpWindow() == nullptr; }));
    }
}

// As Space does: the button is down while the key is held, auto-repeat adds nothing, and the
// click comes once, when the key is let go.
TEST_F(Form1Keys, HeldReturnOrEnterClicksOnceOnReleaseAsSpaceDoes)
{
    const PressKey keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        kReturnKeys[0],
        kReturnKeys[1],
    };
    QPushButton *reset = button(form, 2);
    // Counts the clicked emissions of Reset.
    QSignalSpy clicks(reset, &QPushButton::clicked);
    ASSERT_NO_FATAL_FAILURE(focusOn(form, reset));
    // Events go straight to the button, whatever holds the focus, with the auto-repeat flag set as
    // given.
    const auto send = [&](const PressKey &key, QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, key.key, key.modifiers, QString(), autoRepeat);
        QApplication::sendEvent(reset, &event);
    };
    for (const PressKey &key : keys) {
        SCOPED_TRACE(key.name);
        clicks.clear();
        send(key, QEvent::KeyPress, false);
        for (int repeat = 0; repeat < 3; ++repeat) { // as X11 repeats: release and press
            send(key, QEvent::KeyRelease, true);
            send(key, QEvent::KeyPress, true);
        }
        // While the key is held, the button stays down and has not clicked.
        EXPECT_TRUE(reset->isDown());
        EXPECT_EQ(clicks.count(), 0);
        send(key, QEvent::KeyRelease, false);
        EXPECT_FALSE(reset->isDown());
        // The release without auto-repeat gives the one click.
        EXPECT_EQ(clicks.count(), 1);
    }
}

TEST_F(Form1Keys, ReturnAndEnterOnACellOrALineChangeNothing)
{
    const Rows typed = with(kComplete, 1, 1, '.'); // Start would fill it, Reset would empty it
    type(form, typed);
    ModalWatcher watcher;
    // Two cells and the first and last line controls.
    QWidget *targets[] = {cell(form, 1, 1), cell(form, 5, 5), line(form, 0), line(form, 7)};
    for (QWidget *target : targets) {
        for (const PressKey &key : kReturnKeys) {
            SCOPED_TRACE(nameOf(target) + ", " + key.name);
            ASSERT_NO_FATAL_FAILURE(focusOn(form, target));
            pressFocused(key);
            // Lets any reaction queued by the key run before the checks.
            QCoreApplication::processEvents();
            EXPECT_EQ(shown(form), picture(typed));
            EXPECT_EQ(QApplication::focusWidget(), target);
        }
    }
    EXPECT_TRUE(form.engine().isIdle());
    EXPECT_EQ(form.helpWindow(), nullptr);
    EXPECT_TRUE(watcher.seen.empty());
}

// ---------------------------------------------------------------------------------------------
// What the screen shows, and the line controls.

TEST_F(Form1Screen, BlackLinesAt120And240And360AndNoneAtTopOrLeftEdge)
{
    // The grab covers the form's client area, 431 by 362 pixels.
    const QImage image = form.grab().toImage();
    ASSERT_EQ(image.width(), 431);
    ASSERT_EQ(image.height(), 362);
    // Alpha is masked off; black means red, green and blue are all 0.
    const auto black = [&](int x, int y) { return (image.pixel(x, y) & 0xffffff) == 0; };
    // Along each line: over cell borders, cell interiors and the crossings.
    for (int at : {120, 240, 360}) {
        // Points along each line: over cell borders at multiples of 40, over cell interiors, and
        // through the crossings with the other lines.
        for (int along : {0, 1, 20, 39, 40, 41, 100, 119, 120, 121, 180, 239, 241, 300, 359, 360}) {
            EXPECT_TRUE(black(at, along)) << "vertical line at x " << at << ", y " << along;
            EXPECT_TRUE(black(along, at)) << "horizontal line at y " << at << ", x " << along;
        }
    }
    // The top and left edges show the cells' own borders, not a black line.
    for (int along : {10, 20, 60, 100, 160, 200, 300, 340}) {
        EXPECT_FALSE(black(0, along)) << "x 0, y " << along;
        EXPECT_FALSE(black(along, 0)) << "y 0, x " << along;
    }
}

TEST_F(Form1Screen, ClickOnALineControlRunsNothing)
{
    const Rows typed = with(kComplete, 1, 1, '.'); // Start would fill it, Reset would empty it
    type(form, typed);
    // Windows visible before the clicks; a click that opened the help window would raise this
    // count.
    const int windows = visibleWindows();
    ModalWatcher watcher;
    for (int i = 0; i < 8; ++i) {
        QWidget *picture1 = line(form, i);
        // Clicked at its centre, which lies on the line itself since each line is one pixel wide.
        QTest::mouseClick(picture1, Qt::LeftButton, {}, picture1->rect().center());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(form), picture(typed));
    EXPECT_TRUE(form.engine().isIdle());
    // No help window was opened either.
    EXPECT_EQ(form.helpWindow(), nullptr);
    EXPECT_EQ(visibleWindows(), windows);
    EXPECT_TRUE(watcher.seen.empty());
}

} // namespace
