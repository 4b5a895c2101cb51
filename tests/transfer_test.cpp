// Velmora tests: moving the grid between engine and cells, Reset, and texts that are no digit.
#include "test_grid.h"

#include <stdexcept>
#include <utility>

namespace velmora::test
{
namespace
{

// Rows 1 and 7 repeat a 1 in column 1.
constexpr Rows kRepeat = {"1.....7..", "..3......", ".....5...", "4.......9", "...2.....",
                          "......4..", "1........", ".........", "..6......"};

// kComplete transposed, with holes that the passes fill.
constexpr Rows kTransposed = {"147258369", "258369471", "369471582", "471582693", "582693714",
                              "693714825", "714825936", "825936147", "936147258"};
constexpr Rows kTransposedWithHoles = {"...258369", "...369471", "...471582",
                                       "47158.693", "5826.3714", "693714.25",
                                       "714825936", "8259361.7", "93614725."};

// Two cells of row 1 receive 1 in the same pass.
constexpr Rows kSameDigitTwice = {"..3456789", ".........", ".........", ".........", "2........",
                                  ".........", ".........", ".2.......", "........."};

TEST(Transfer, OnEndWritesOnlyNonZeroElementsThenIdles)
{
    Engine engine;
    engine.grid()(1, 1) = 4;
    engine.grid()(2, 3) = 7;
    engine.grid()(9, 9) = 1;
    engine.runPasses(1); // strikes candidates; three digits leave no cell with a single one
    ASSERT_FALSE(engine.isIdle());

    ArrayCells cells;
    cells.put(5, 5, "8"); // element 0: the cell must not be touched
    engine.onEnd(cells);

    std::vector<std::pair<int, std::string>> writes;
    for (const auto &write : cells.writes)
        writes.emplace_back(write.index, write.text);
    std::sort(writes.begin(), writes.end());
    const std::vector<std::pair<int, std::string>> expected = {{11, "4"}, {32, "7"}, {99, "1"}};
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(cells.at(5, 5), "8");
    EXPECT_TRUE(engine.isIdle());
}

// Typed and placed digits alike are written once each; an empty cell is never written.
TEST(Transfer, PressWritesEachFilledCellOnceAndNoEmptyOne)
{
    struct Case {
        const char *name;
        Rows rows;
    };
    const Case cases[] = {
        {"Empty", kEmpty},
        {"Complete", kComplete},
        {"Refused", kRepeat},
        {"Solvable", kTransposedWithHoles},
        {"SameDigitTwice", kSameDigitTwice},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        ArrayCells cells(c.rows);
        press(engine, cells);
        EXPECT_EQ(writtenIndices(cells), filledIndices(cells));
        for (const auto &write : cells.writes)
            EXPECT_TRUE(write.text.size() == 1 && write.text[0] >= '1' && write.text[0] <= '9')
                << "wrote \"" << write.text << "\" to " << write.index;
    }
}

// Nothing of an earlier command may leak into a press: it depends on the cells alone.
TEST(Transfer, PressDependsOnlyOnTheCells)
{
    struct History {
        const char *name;
        void (*run)(Engine &);
    };
    const History histories[] = {
        {"AfterReset",
         [](Engine &e) {
             ArrayCells c(kComplete);
             e.reset(c);
         }},
        {"AfterPressOnCompleteGrid",
         [](Engine &e) {
             ArrayCells c(kComplete);
             press(e, c);
         }},
        {"AfterRefusedPress",
         [](Engine &e) {
             ArrayCells c(kRepeat);
             press(e, c);
         }},
        {"AfterPressThatPlacedDigits",
         [](Engine &e) {
             ArrayCells c(kSameDigitTwice);
             press(e, c);
         }},
        {"AfterInvalidText",
         [](Engine &e) {
             ArrayCells c(kComplete);
             c.put(9, 9, "x");
             EXPECT_THROW(press(e, c), std::invalid_argument);
         }},
    };
    const Rows puzzles[] = {kEmpty, kTransposedWithHoles, kSameDigitTwice, kRepeat};

    // The comparison proves little unless a press really fills this one.
    {
        Engine engine;
        ArrayCells cells(kTransposedWithHoles);
        press(engine, cells);
        ASSERT_EQ(cells.picture(), picture(kTransposed));
    }

    for (const Rows &puzzle : puzzles) {
        SCOPED_TRACE("puzzle\n" + picture(puzzle));
        Engine fresh;
        ArrayCells expected(puzzle);
        const auto expectedWarnings = press(fresh, expected);

        for (const History &history : histories) {
            SCOPED_TRACE(history.name);
            Engine engine;
            history.run(engine);
            ArrayCells cells(puzzle);
            EXPECT_EQ(press(engine, cells), expectedWarnings);
            EXPECT_EQ(cells.picture(), expected.picture());
        }
    }
}

TEST(Transfer, ResetEmptiesEveryCellAndIdlesTheEngine)
{
    struct Case {
        const char *name;
        void (*prepare)(Engine &, ArrayCells &);
    };
    const Case cases[] = {
        {"WhileIdle", [](Engine &, ArrayCells &) {}},
        {"WithGridLoadedAndCandidatesStruck",
         [](Engine &e, ArrayCells &c) {
             e.onBegin(c);
             e.runPasses(1);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        ArrayCells cells(kTransposedWithHoles);
        c.prepare(engine, cells);
        cells.put(4, 1, "x");
        engine.reset(cells);
        EXPECT_EQ(cells.picture(), picture(kEmpty));
        EXPECT_TRUE(engine.isIdle());
    }
}

bool quotes(const std::string &message, const std::string &text)
{
    const std::pair<std::string, std::string> marks[] = {{"\"", "\""}, {"'", "'"}, {"“", "”"}};
    for (const auto &[open, close] : marks)
        if (message.find(open + text + close) != std::string::npos)
            return true;
    return false;
}

// A cell that holds anything but one digit 1 to 9 is refused before the grid or any cell
// changes. The bad cell comes late in the loading order and the grid also has a repeat, so a
// half-loaded grid or a warning would show.
TEST(InvalidText, IsRefusedBeforeAnythingChanges)
{
    struct Case {
        const char *name;
        std::string text;
    };
    const Case cases[] = {
        {"Zero", "0"},       {"Letter", "a"},
        {"TwoDigits", "12"}, {"FullWidthOne", "\xEF\xBC\x91"}, // U+FF11
        {"Space", " "},      {"LetterBeforeDigit", "x9"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArrayCells cells(kRepeat);
        cells.put(8, 9, c.text);
        const std::string before = cells.picture();

        Engine engine;
        int warnings = 0;
        try {
            engine.start(cells, [&](std::string_view) { ++warnings; });
            ADD_FAILURE() << "start did not throw";
        } catch (const std::invalid_argument &error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("(8, 9)"), std::string::npos) << message;
            EXPECT_TRUE(quotes(message, c.text)) << message;
        }
        EXPECT_EQ(warnings, 0);
        EXPECT_TRUE(cells.writes.empty());
        EXPECT_EQ(cells.picture(), before);
        EXPECT_EQ(cells.at(8, 9), c.text);
        EXPECT_TRUE(engine.isIdle());

        EXPECT_THROW(engine.onBegin(cells), std::invalid_argument);
        EXPECT_TRUE(engine.isIdle());
    }
}

} // namespace
} // namespace velmora::test
