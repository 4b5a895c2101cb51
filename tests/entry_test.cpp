// Velmora: the program reads no command line. Qt's own options, given to the program, must
// leave the window exactly as it opens without them.
#include "form1.h"
#include "songface.h"
#include "toolkitarguments.h"

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

// What the opened main window shows of the command line's effects.
struct Opened {
    // The name of the platform Qt picked, so that a -platform option that took effect would show
    // up as a different name.
    std::string platform;
    std::string title;
    QSize size;
    std::string style;
    std::string styleSheet;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QImage image;
};

// Starts the program's toolkit as the entry does, with `words` as the command line, and opens
// the main window.
Opened open(std::vector<std::string> words)
{
    // The pointers point into the strings of `words`, which this function owns by value, so they
    // stay valid while the toolkit and the application below use them. The list ends in a null
    // pointer, as a C argv does.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // An empty `words` gives a count of 0, so the toolkit falls back to its own program name, as
    // the last row below checks.
    velmora::ToolkitArguments toolkit(int(words.size()), argv.data());

    // Declared after `toolkit`, the application is destroyed before it, as ToolkitArguments
    // requires. Each call builds and tears down its own application, so the rows run one after
    // another.
    QApplication app(toolkit.argc, toolkit.argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    velmora::useSongFace();
    Form1 form;
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return {QGuiApplication::platformName().toStdString(),
            form.windowHandle()->title().toStdString(),
            form.windowHandle()->size(),
            QApplication::style()->name().toStdString(),
            app.styleSheet().toStdString(),
            QGuiApplication::layoutDirection(),
            form.grab().toImage()};
}

TEST(CommandLine, QtOptionsAndOtherWordsLeaveTheWindowAsWithout)
{
    // A platform chosen in the environment is kept; otherwise the tests run offscreen, which the
    // plain run below then requires.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string sheet = folder.filePath(QStringLiteral("red.qss")).toStdString();
    // A sheet that paints everything red and yellow: if Qt read it, the grabbed image would differ
    // from the plain one.
    std::ofstream(sheet) << "* { background: red; color: yellow; }\n";

    const Opened plain = open({"velmora"});
    ASSERT_EQ(plain.platform, "offscreen");
    ASSERT_EQ(plain.title, "Velmora");
    ASSERT_EQ(plain.size, QSize(431, 362));
    ASSERT_TRUE(plain.styleSheet.empty());
    ASSERT_EQ(plain.direction, Qt::LeftToRight);

    struct Row {
        const char *name;
        std::vector<std::string> words;
    };
    const Row rows[] = {
        {"title and geometry",
         {"velmora", "-qwindowtitle", "Other", "-qwindowgeometry", "200x120+0+0"}},
        {"style sheet and style", {"velmora", "-stylesheet", sheet, "-style", "windows"}},
        {"right to left", {"velmora", "-reverse"}},
        {"other platform", {"velmora", "-platform", "minimal"}},
        {"words of no meaning", {"velmora", "--help", "puzzle.txt", "-", ""}},
        {"no program name", {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row must match the plain run in every field, the pixel image included.
        const Opened opened = open(row.words);
        EXPECT_EQ(opened.platform, plain.platform);
        EXPECT_EQ(opened.title, plain.title);
        EXPECT_EQ(opened.size, plain.size);
        EXPECT_EQ(opened.style, plain.style);
        EXPECT_EQ(opened.styleSheet, plain.styleSheet);
        EXPECT_EQ(opened.direction, plain.direction);
        EXPECT_TRUE(opened.image == plain.image) << "the window looks different";
    }
}

} // namespace
