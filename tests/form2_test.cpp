// Velmora tests: the help window, the Help button that opens it, and closing the main window.
#include "form1.h"
#include "form2.h"
#include "helplabel.h"

#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <iconv.h>

#include <memory>
#include <string>

namespace
{

// One expected help-window label: its object name, its geometry, its caption as UTF-16, the
// caption's byte length in GBK, and how many lines it must wrap to.
struct LabelRow {
    const char *name;
    QRect place; // pixels, client coordinates
    const char16_t *caption;
    int gbkBytes;
    int lines;
};

// Places are the window definition's twips divided by 15.
const LabelRow kLabels[] = {
    {"Label1", {8, 8, 289, 25}, u"单击\u201C开始\u201D来解数独", 20, 1},
    {"Label2", {8, 40, 289, 25}, u"单击\u201C重置\u201D来清空数独", 22, 1},
    {"Label3",
     {8, 72, 289, 41},
     u"单击\u201C帮助\u201D来显示帮助\u0020\u0020\u0020\u0020\u0020\u0020\u0020"
     u"\uFF08\u007E\u005C\u0028\u2267\u25BD\u2266\u0029\u002F\u007E呵呵\uFF09",
     49,
     2},
    {"Label4",
     {8, 120, 345, 41},
     u"\uFF08P.S.\uFF1A如果单击开始后发现数独只解出了一部分\uFF0C"
     u"那么请继续按\u201C开始\u201D三次\u3002",
     72,
     2},
    {"Label5",
     {8, 168, 345, 57},
     u"\uFF08P.P.S.\uFF1A如果单击三次之后还未解出\uFF0C"
     u"那么说明这个数独在不进行猜测的情况下无法解出\uFF09",
     82,
     3},
};

// QString::toStdString yields UTF-8, so assertions compare and print plain std::string values
// rather than QString.
std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Bytes of the text in GBK by glibc's converter, or -1 when it cannot convert all of it.
long gbkLength(const QString &text)
{
    // iconv_open returns iconv_t(-1) when it does not support the pair of encodings, so that case
    // is reported as -1 like any other failure.
    const iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == iconv_t(-1))
        return -1;
    QByteArray in = text.toUtf8();
    // GBK takes one or two bytes per character, and UTF-8 never takes fewer, so twice the input
    // size plus slack always has room.
    std::string out(std::size_t(in.size()) * 2 + 16, '\0');
    char *inPtr = in.data();
    std::size_t inLeft = std::size_t(in.size());
    char *outPtr = out.data();
    std::size_t outLeft = out.size();
    // iconv returns the count of irreversible conversions, or size_t(-1) on error; a nonzero
    // result or unread input both mean the text did not map in full.
    const std::size_t irreversible = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (irreversible != 0 || inLeft != 0)
        return -1;
    // Bytes written are the buffer size minus the room left; for example, a 100-byte buffer with
    // 80 left means 20 bytes of GBK.
    return long(out.size() - outLeft);
}

// A failed ASSERT inside a void helper returns only from the helper, so the calling test goes on
// and fails at its own checks.
void click(const Form1 &main, const char *name)
{
    auto *b = main.findChild<QPushButton *>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
}

// Cells are named Text1(n) with n = column + 10 * row; for example, column 3, row 2 gives
// Text1(23), and column 1, row 1 gives Text1(11). The result is null when no such child exists.
QLineEdit *cell(const Form1 &main, int column, int row)
{
    return main.findChild<QLineEdit *>(QStringLiteral("Text1(%1)").arg(column + 10 * row));
}

// Collects top-level Form2 windows whether shown or hidden, so a window counts until it is
// actually deleted.
QList<Form2 *> helpWindows()
{
    QList<Form2 *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<Form2 *>(w))
            found << help;
    return found;
}

// Counts any visible top-level widget, not only Form1 and Form2.
QList<QWidget *> visibleWindows()
{
    QList<QWidget *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            found << w;
    return found;
}

// As the close box does; the window deletes itself later, so let that happen now.
void closeByUser(QWidget *window)
{
    window->close();
    // Flushing DeferredDelete for all receivers runs the pending deleteLater at once, so QPointers
    // to the window read null right after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window as opened by the Help button of a main window.
class Form2Test : public testing::Test
{
  protected:
    // Each fixture test starts with a shown main window and a help window opened through Command3;
    // a null help window aborts the test here.
    void SetUp() override
    {
        main.show();
        click(main, "Command3");
        help = main.helpWindow();
        ASSERT_NE(help, nullptr);
    }

    // findChild searches all descendants and returns null for an unknown name.
    HelpLabel *label(const char *name) const
    {
        return help->findChild<HelpLabel *>(QString::fromLatin1(name));
    }

    // The fixture holds main for the whole test; help is only borrowed from it and is never
    // deleted here.
    Form1 main;
    Form2 *help = nullptr;
};

TEST_F(Form2Test, IsAnOwnerlessNonModalWindowWithCaptionIconAndSongFont)
{
    EXPECT_EQ(utf8(help->windowTitle()), "帮助");
    EXPECT_EQ(help->size(), QSize(361, 233));

    // QIcon has no equality, so the icons are compared as 64x64 images; the null check stops two
    // empty icons from passing as equal.
    const QImage ours = help->windowIcon().pixmap(64, 64).toImage();
    EXPECT_FALSE(ours.isNull());
    EXPECT_EQ(ours, main.windowIcon().pixmap(64, 64).toImage());

    EXPECT_EQ(utf8(help->font().family()), "宋体");
    EXPECT_EQ(help->font().pixelSize(), 19);
    EXPECT_EQ(help->font().weight(), QFont::Normal);

    // These checks together require a top-level window with no parent widget, no modality and no
    // transient parent, so nothing ties it to the main window.
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->parentWidget(), nullptr);
    EXPECT_EQ(help->windowModality(), Qt::NonModal);
    ASSERT_NE(help->windowHandle(), nullptr);
    EXPECT_EQ(help->windowHandle()->transientParent(), nullptr);
}

TEST_F(Form2Test, LabelsShowTheirCaptionsInPlaceInTheWindowFont)
{
    // findChildren is recursive, so this counts every descendant widget; equality means the window
    // holds exactly the labels in kLabels and nothing else.
    EXPECT_EQ(help->findChildren<QWidget *>().size(), qsizetype(std::size(kLabels)));
    for (const LabelRow &row : kLabels) {
        SCOPED_TRACE(row.name);
        const HelpLabel *l = label(row.name);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->geometry(), row.place);
        EXPECT_EQ(utf8(l->text()), utf8(QString::fromUtf16(row.caption)));
        // Each label must carry exactly the window's font, not merely a similar one.
        EXPECT_EQ(l->font(), help->font());
        EXPECT_TRUE(l->isVisible());
    }
}

TEST_F(Form2Test, LabelsWrapWithNothingCutOff)
{
    for (const LabelRow &row : kLabels) {
        SCOPED_TRACE(row.name);
        const HelpLabel *l = label(row.name);
        ASSERT_NE(l, nullptr);
        // Joining lines() with no separator must give back the caption, so wrapping neither drops
        // nor adds characters.
        const QStringList lines = l->lines();
        EXPECT_EQ(lines.size(), row.lines);
        EXPECT_EQ(utf8(lines.join(QString())), utf8(l->text()));
        EXPECT_EQ(l->linePitch(), 19);
        // Lines must fit the label's height at the 19-pixel pitch; for example, Label5 needs 3 ×
        // 19 = 57, exactly its height, and Label3 needs 2 × 19 = 38 of its 41.
        EXPECT_LE(lines.size() * l->linePitch(), l->height());
    }
    // The spaces end Label3's first line; the laughing face goes whole onto the second.
    const QStringList label3 = label("Label3")->lines();
    // Asserted first so that indexing the second line is in range.
    ASSERT_EQ(label3.size(), 2);
    EXPECT_TRUE(label3[1].startsWith(u'\uFF08')) << utf8(label3[1]);
}

TEST_F(Form2Test, CaptionsHaveTheirGbkLengths)
{
    for (const LabelRow &row : kLabels) {
        SCOPED_TRACE(row.name);
        const HelpLabel *l = label(row.name);
        ASSERT_NE(l, nullptr);
        // gbkLength gives -1 for text it cannot convert, which matches no expected count, so such
        // text fails here.
        EXPECT_EQ(gbkLength(l->text()), row.gbkBytes);
    }
}

TEST(HelpWindow, FirstClickOpensOneWindowAndLeavesTheMainWindowUsable)
{
    Form1 main;
    main.show();
    // Before any click, no help window exists, neither as main's pointer nor among the top-level
    // widgets.
    EXPECT_EQ(main.helpWindow(), nullptr);
    EXPECT_TRUE(helpWindows().isEmpty());

    click(main, "Command3");
    ASSERT_NE(main.helpWindow(), nullptr);
    EXPECT_TRUE(main.helpWindow()->isVisible());
    EXPECT_EQ(helpWindows().size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Sent through the window system, which drops input to a window that a modal one blocks.
    QLineEdit *topLeft = cell(main, 1, 1);
    ASSERT_NE(topLeft, nullptr);
    // Focus decides which widget the window-level key reaches.
    topLeft->setFocus();
    QTest::keyClick(main.windowHandle(), '5');
    EXPECT_EQ(utf8(topLeft->text()), "5");
}

TEST(HelpWindow, SecondClickKeepsTheSameWindowWhereItIs)
{
    Form1 main;
    main.show();
    click(main, "Command3");
    // A QPointer turns null if the window is deleted, so the checks below catch a second click
    // that destroys and rebuilds it.
    const QPointer<Form2> first = main.helpWindow();
    ASSERT_NE(first, nullptr);
    first->move(first->pos() + QPoint(37, 23)); // the user moves it

    const QPoint where = first->pos();
    click(main, "Command3");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(main.helpWindow(), first.data());
    EXPECT_EQ(helpWindows().size(), 1);
    EXPECT_TRUE(first->isVisible());
    // An unchanged position shows that the existing window was reused and not placed again.
    EXPECT_EQ(first->pos(), where);
}

TEST(HelpWindow, ClosedWindowIsBuiltAfreshOnTheNextClick)
{
    Form1 main;
    main.show();
    click(main, "Command3");
    const QPointer<Form2> first = main.helpWindow();
    ASSERT_NE(first, nullptr);
    // Recorded before the move, to compare with where a rebuilt window appears.
    const QPoint builtAt = first->pos();
    first->move(builtAt + QPoint(37, 23));

    closeByUser(first);
    // Already null, because closeByUser ran the deferred delete.
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(main.helpWindow(), nullptr);
    EXPECT_TRUE(helpWindows().isEmpty());

    click(main, "Command3");
    Form2 *second = main.helpWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(helpWindows().size(), 1);
    EXPECT_EQ(second->pos(), builtAt); // the move did not carry over
    for (const LabelRow &row : kLabels) {
        SCOPED_TRACE(row.name);
        const auto *l = second->findChild<HelpLabel *>(QString::fromLatin1(row.name));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(utf8(l->text()), utf8(QString::fromUtf16(row.caption)));
    }
}

TEST(HelpWindow, StartAndResetWorkAlikeWithTheWindowOpen)
{
    // A 9x9 puzzle, one string per row, with '.' for a blank.
    const char *const puzzle[9] = {"53..7....", "6..195...", ".98....6.", "8...6...3", "4..8.3..1",
                                   "7...2...6", ".6....28.", "...419..5", "....8..79"};
    Form1 main;
    main.show();
    // Writes only the given digits and leaves blanks untouched, so it relies on the board having
    // been cleared first.
    const auto enter = [&] {
        for (int r = 1; r <= 9; ++r)
            for (int c = 1; c <= 9; ++c)
                if (const char ch = puzzle[r - 1][c - 1]; ch != '.')
                    cell(main, c, r)->setText(QString(QLatin1Char(ch)));
    };
    // Renders the board as nine lines of nine characters, with '.' for an empty cell, so whole
    // boards compare as strings.
    const auto shown = [&] {
        std::string out;
        for (int r = 1; r <= 9; ++r) {
            for (int c = 1; c <= 9; ++c)
                out += cell(main, c, r)->text().isEmpty() ? "." : utf8(cell(main, c, r)->text());
            out += '\n';
        }
        return out;
    };
    // The blank board, kept to check Reset against.
    const std::string empty = shown();

    enter();
    const std::string given = shown();
    click(main, "Command1");
    const std::string alone = shown();
    ASSERT_NE(alone, given) << "Start placed no digit; the comparison below would prove nothing";
    click(main, "Command2");
    ASSERT_EQ(shown(), empty);

    click(main, "Command3");
    const QPointer<Form2> help = main.helpWindow();
    ASSERT_NE(help, nullptr);
    // The same steps repeat with the help window open, and the results must match the run without
    // it.
    enter();
    click(main, "Command1");
    EXPECT_EQ(shown(), alone);
    EXPECT_TRUE(main.engine().isIdle());
    click(main, "Command2");
    EXPECT_EQ(shown(), empty);
    EXPECT_TRUE(main.engine().isIdle());

    // Start and Reset must neither replace nor close the help window.
    EXPECT_EQ(main.helpWindow(), help.data());
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
}

// Counts the help windows shown while it lives.
class HelpShows : public QObject
{
  public:
    // As a filter on the application, it sees events sent to every object, including windows
    // created later.
    HelpShows() { qApp->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Counts Show events on any Form2, so a help window that is created or shown again during
        // the close is caught.
        if (event->type() == QEvent::Show && qobject_cast<Form2 *>(watched))
            ++count;
        // Returning false passes every event on unchanged.
        return false;
    }
};

TEST(HelpWindow, ClosingTheMainWindowLeavesNoWindowOpen)
{
    struct Case {
        const char *name;
        bool openHelp;
        bool userClosesHelp;
    };
    // The main window is closed with help open, with help never opened, and with help opened and
    // then closed by the user.
    const Case cases[] = {
        {"help open", true, false},
        {"help never opened", false, false},
        {"help already closed", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The end is judged by every window being hidden, so start with none shown.
        ASSERT_TRUE(visibleWindows().isEmpty()) << "a window left open before this case";
        // Main is destroyed at the end of each iteration, before the next case checks that no
        // window is visible.
        auto main = std::make_unique<Form1>();
        main->show();
        if (c.openHelp) {
            click(*main, "Command3");
            ASSERT_NE(main->helpWindow(), nullptr);
        }
        if (c.userClosesHelp)
            closeByUser(main->helpWindow());

        // Created after setup, so only shows that happen while the main window closes are counted.
        HelpShows shows;
        // The close is queued and runs inside the event loop that qWaitFor spins; with main as
        // context, the call is dropped if main is already gone.
        QTimer::singleShot(0, main.get(), [&] { main->close(); });
        // The program ends when no top-level window is left visible. Qt emits lastWindowClosed
        // only under QApplication::exec, which these tests do not run, so watch the windows.
        EXPECT_TRUE(QTest::qWaitFor([] { return visibleWindows().isEmpty(); }, 5000));
        // Runs pending deleteLater calls so that deleted help windows leave topLevelWidgets before
        // the checks below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(helpWindows().isEmpty());
        EXPECT_EQ(main->helpWindow(), nullptr);
        // Closing the main window must not show a help window, even briefly.
        EXPECT_EQ(shows.count, 0);
    }
}

} // namespace
