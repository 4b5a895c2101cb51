// Velmora tests: what one press of Start places, and in which pass a digit arrives.
#include "test_grid.h"

namespace velmora::test
{
namespace
{

// A digit placed at its visit strikes only from its next visit on, and cells visited before a
// typed digit see its strike one pass late; the cases pin down that timing.
TEST(Passes, EmptiedCellOfCompleteGridArrivesInItsPass)
{
    struct Case {
        const char *name;
        int column, row;
        int pass; // the pass in which the cell receives its digit
    };
    const Case cases[] = {
        // Visited first: nothing is struck yet at its visit in pass 1.
        {"TopLeftWaitsForPassTwo", 1, 1, 2},
        // Visited after the other eight cells of its column.
        {"BottomOfColumnOneInPassOne", 1, 9, 1},
        // Visited after the other eight cells of its row.
        {"EndOfRowOneInPassOne", 9, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ArrayCells cells(kComplete);
        cells.put(c.column, c.row, "");
        const std::string full = picture(kComplete);
        std::string before = full;
        before[(c.row - 1) * 10 + (c.column - 1)] = '.';

        for (int passes = 1; passes <= c.pass; ++passes) {
            SCOPED_TRACE("after " + std::to_string(passes) + " pass(es)");
            Engine engine;
            engine.onBegin(cells);
            engine.runPasses(passes);
            EXPECT_EQ(picture(engine.grid()), passes == c.pass ? full : before);
        }
    }
}

TEST(Press, WorkedExamples)
{
    struct Case {
        const char *name;
        Rows before;
        Rows after;
        bool nextPressWarns;
    };
    const Case cases[] = {
        {"EmptyGridGainsNothing", kEmpty, kEmpty, false},
        {"CompleteGridIsUnchanged", kComplete, kComplete, false},
        {"CompleteGridWithTopLeftEmptiedIsCompleted",
         {".23456789", "456789123", "789123456", "234567891", "567891234", "891234567", "345678912",
          "678912345", "912345678"},
         kComplete,
         false},
        // (1, 1) strikes its new 1 only in pass 3, so (2, 1) also has 1 as its only candidate in
        // pass 2. The press does not notice the repeat; the next one refuses it.
        {"TwoCellsOfOneRowReceiveTheSameDigit",
         {"..3456789", ".........", ".........", ".........", "2........", ".........", ".........",
          ".2.......", "........."},
         {"113456789", ".........", ".........", ".........", "2........", ".........", ".........",
          ".2.......", "........."},
         true},
        // (6, 5) strikes its 9 after the visit of (5, 5) in pass 1, which has 9 as its last
        // candidate.
        {"CellReceivesDigitStruckLaterInThePass",
         {"....5....", "....6....", "....7....", "....8....", "1234.9...", ".........", ".........",
          ".........", "........."},
         {"....5....", "....6....", "....7....", "....8....", "123499...", ".........", ".........",
          ".........", "........."},
         true},
        // Visits run down each column: in pass 1, (4, 6) strikes its 8 before the visit of
        // (5, 5) and (6, 4) strikes its 9 after it, so (5, 5) receives 9, not 8.
        {"VisitsRunColumnByColumn",
         {"....5....", "....6....", "....7....", ".....9...", "1234.....", "...8.....", ".........",
          ".........", "........."},
         {"....5....", "....6....", "....7....", ".....9...", "12349....", "...8.....", ".........",
          ".........", "........."},
         true},
        // (9, 9) has no candidate left at all; no other cell is down to one.
        {"CellWithNoCandidateStaysEmpty",
         {"........5", "........6", "........7", "........8", ".........", ".........", "......9..",
          ".........", "1234....."},
         {"........5", "........6", "........7", "........8", ".........", ".........", "......9..",
          ".........", "1234....."},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        ArrayCells cells(c.before);

        EXPECT_TRUE(press(engine, cells).empty());
        EXPECT_EQ(cells.picture(), picture(c.after));

        // The second press starts from what the first one wrote.
        const auto warnings = press(engine, cells);
        EXPECT_EQ(warnings.size(), c.nextPressWarns ? 1u : 0u);
        EXPECT_EQ(cells.picture(), picture(c.after));
    }
}

} // namespace
} // namespace velmora::test
