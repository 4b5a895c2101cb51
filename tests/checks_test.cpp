// Velmora tests: the row/column and box checks, and the refused press.
#include "test_grid.h"

namespace velmora::test
{
namespace
{

struct CheckCase {
    const char *name;
    Rows rows;
    bool rowOrColumn; // expected of rowOrColumnRepeats()
    bool box;         // expected of boxRepeats()
};

// The box check compares only cells of a box in different rows and different columns; pairs of a
// box sharing a row or a column are left to the row and column check.
const CheckCase kCheckCases[] = {
    {"EmptyGrid", kEmpty, false, false},
    {"CompleteGrid", kComplete, false, false},
    {"RowRepeat",
     {".........", ".........", ".........", "5.......5", ".........", ".........", ".........",
      ".........", "........."},
     true,
     false},
    {"ColumnRepeat",
     {".........", ".........", ".5.......", ".........", ".........", ".........", ".........",
      ".5.......", "........."},
     true,
     false},
    {"BoxOnlyRepeat",
     {"5........", ".5.......", ".........", ".........", ".........", ".........", ".........",
      ".........", "........."},
     false,
     true},
    {"BoxOnlyRepeatInMiddleBox",
     {".........", ".........", ".........", "....5....", ".........", "...5.....", ".........",
      ".........", "........."},
     false,
     true},
    {"BoxOnlyRepeatInLastBox",
     {".........", ".........", ".........", ".........", ".........", ".........", "........5",
      ".........", "......5.."},
     false,
     true},
    {"BoxAndRowRepeat",
     {"5.5......", ".........", ".........", ".........", ".........", ".........", ".........",
      ".........", "........."},
     true,
     false},
    {"BoxAndColumnRepeat",
     {"5........", ".........", "5........", ".........", ".........", ".........", ".........",
      ".........", "........."},
     true,
     false},
    {"NoSharedUnit",
     {"5........", ".........", ".........", ".........", "....5....", ".........", ".........",
      ".........", "........."},
     false,
     false},
    // Neighbours across a box corner share nothing.
    {"DiagonalNeighboursInTwoBoxes",
     {".........", ".........", "..5......", "...5.....", ".........", ".........", ".........",
      ".........", "........."},
     false,
     false},
    {"DifferentDigitsInOneRow",
     {"5.......6", ".........", ".........", ".........", ".........", ".........", ".........",
      ".........", "........."},
     false,
     false},
    // (9, 9) has no digit left, which is not a repeat.
    {"EmptyCellWithNoDigitLeft",
     {"........5", "........6", "........7", "........8", ".........", ".........", "......9..",
      ".........", "1234....."},
     false,
     false},
    {"SeveralRepeats",
     {"11.......", "..2......", ".2.......", ".........", "7........", ".........", ".........",
      "........3", "7.......3"},
     true,
     true},
};

TEST(Checks, EachCheckFindsTheRepeatsOfItsOwnPairs)
{
    for (const CheckCase &c : kCheckCases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        ArrayCells cells(c.rows);
        engine.onBegin(cells);
        EXPECT_EQ(engine.rowOrColumnRepeats(), c.rowOrColumn);
        EXPECT_EQ(engine.boxRepeats(), c.box);
        EXPECT_EQ(picture(engine.grid()), picture(c.rows)) << "the checks only read the grid";
        EXPECT_TRUE(cells.writes.empty());
    }
}

TEST(Checks, PressWarnsOnceExactlyWhenEitherCheckFindsARepeat)
{
    for (const CheckCase &c : kCheckCases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        ArrayCells cells(c.rows);
        const auto warnings = press(engine, cells);
        if (!c.rowOrColumn && !c.box) {
            EXPECT_TRUE(warnings.empty());
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], kRepeatWarning);
    }
}

// The refused press writes every typed digit back and nothing else; the warning is shown before
// the first write, and pressing again without a change warns again.
TEST(Checks, RefusedPressLeavesCellsAsTyped)
{
    for (const CheckCase &c : kCheckCases) {
        if (!c.rowOrColumn && !c.box)
            continue;
        SCOPED_TRACE(c.name);
        Engine engine;
        ArrayCells cells(c.rows);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE("press " + std::to_string(attempt));
            cells.writes.clear();
            cells.events.clear();
            EXPECT_EQ(press(engine, cells).size(), 1u);
            EXPECT_EQ(cells.picture(), picture(c.rows));

            ASSERT_FALSE(cells.events.empty());
            EXPECT_EQ(cells.events.front(), "warning");
            EXPECT_EQ(writtenIndices(cells), filledIndices(ArrayCells(c.rows)));
        }
    }
}

} // namespace
} // namespace velmora::test
