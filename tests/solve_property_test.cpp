// Velmora tests: on generated puzzles with one solution, Start places only that solution's digits.
#include "test_grid.h"

#include <bit>
#include <cstdint>
#include <numeric>
#include <random>

namespace velmora::test
{
namespace
{

// Digits by (row - 1) * 9 + (column - 1); 0 is empty.
using Board = std::array<int, 81>;

// The sequence of std::mt19937 is fixed by the standard (the library's distributions are not),
// so the same puzzles come out everywhere.
class Random
{
  public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    int below(int n) { return int(engine_() % std::uint32_t(n)); }

    template <class T, std::size_t N> void shuffle(std::array<T, N> &items)
    {
        for (std::size_t i = N - 1; i > 0; --i)
            std::swap(items[i], items[below(int(i) + 1)]);
    }

  private:
    std::mt19937 engine_;
};

// kComplete's pattern with its digits relabelled, its rows and columns permuted within bands
// and stacks, the bands and stacks permuted, and maybe transposed: all of which keep it valid.
Board completeGrid(Random &random)
{
    std::array<int, 9> digits;
    std::iota(digits.begin(), digits.end(), 1);
    random.shuffle(digits);

    auto keepingBands = [&random] {
        std::array<int, 3> bands = {0, 1, 2};
        random.shuffle(bands);
        std::array<int, 9> out;
        for (int band = 0; band < 3; ++band) {
            std::array<int, 3> inner = {0, 1, 2};
            random.shuffle(inner);
            for (int i = 0; i < 3; ++i)
                out[band * 3 + i] = bands[band] * 3 + inner[i];
        }
        return out;
    };
    const auto rows = keepingBands();
    const auto columns = keepingBands();
    const bool transpose = random.below(2) == 1;

    Board board;
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) {
            int br = rows[r], bc = columns[c];
            if (transpose)
                std::swap(br, bc);
            board[r * 9 + c] = digits[(3 * (br % 3) + br / 3 + bc) % 9];
        }
    return board;
}

// Bits 1 to 9: the digits that no filled cell of the cell's row, column or box holds.
int candidates(const Board &board, int cell)
{
    const int r = cell / 9, c = cell % 9, r0 = r / 3 * 3, c0 = c / 3 * 3;
    int used = 0;
    for (int i = 0; i < 9; ++i)
        used |= 1 << board[r * 9 + i] | 1 << board[i * 9 + c] |
                1 << board[(r0 + i / 3) * 9 + c0 + i % 3];
    return ~used & 0x3fe;
}

// Backtracking on the cell with fewest candidates; stops counting at limit.
int countSolutions(Board &board, int limit)
{
    int best = -1, bestMask = 0, bestCount = 10;
    for (int cell = 0; cell < 81 && bestCount > 1; ++cell) {
        if (board[cell] != 0)
            continue;
        const int mask = candidates(board, cell);
        if (std::popcount(unsigned(mask)) < bestCount) {
            best = cell;
            bestMask = mask;
            bestCount = std::popcount(unsigned(mask));
        }
    }
    if (best < 0)
        return 1;
    int found = 0;
    for (int digit = 1; digit <= 9 && found < limit; ++digit) {
        if (bestMask & (1 << digit)) {
            board[best] = digit;
            found += countSolutions(board, limit - found);
        }
    }
    board[best] = 0;
    return found;
}

bool solvedByNakedSingles(Board board)
{
    for (bool progress = true; progress;) {
        progress = false;
        for (int cell = 0; cell < 81; ++cell) {
            if (board[cell] != 0)
                continue;
            const int mask = candidates(board, cell);
            if (std::popcount(unsigned(mask)) == 1) {
                board[cell] = std::countr_zero(unsigned(mask));
                progress = true;
            }
        }
    }
    return std::find(board.begin(), board.end(), 0) == board.end();
}

// Empties cells in random order, each only while the puzzle keeps a single solution (and, for
// nakedSinglesOnly, while naked singles alone still complete it).
Board makePuzzle(const Board &solution, Random &random, bool nakedSinglesOnly)
{
    Board puzzle = solution;
    std::array<int, 81> order;
    std::iota(order.begin(), order.end(), 0);
    random.shuffle(order);
    for (int cell : order) {
        const int digit = std::exchange(puzzle[cell], 0);
        Board trial = puzzle;
        const bool keep =
            nakedSinglesOnly ? solvedByNakedSingles(puzzle) : countSolutions(trial, 2) == 1;
        if (!keep)
            puzzle[cell] = digit;
    }
    return puzzle;
}

std::string picture(const Board &board)
{
    std::string out;
    for (int cell = 0; cell < 81; ++cell) {
        out.push_back(board[cell] == 0 ? '.' : char('0' + board[cell]));
        if (cell % 9 == 8)
            out.push_back('\n');
    }
    return out;
}

ArrayCells cellsOf(const Board &board)
{
    ArrayCells cells;
    for (int cell = 0; cell < 81; ++cell)
        if (board[cell] != 0)
            cells.put(cell % 9 + 1, cell / 9 + 1, std::string(1, char('0' + board[cell])));
    return cells;
}

constexpr int kPuzzles = 30;

// Several presses, so that digits placed by one press are also tested as givens of the next.
TEST(SolveProperty, PressesPlaceOnlyTheSolutionsDigits)
{
    Random random(1987);
    int placed = 0;
    for (int n = 0; n < kPuzzles; ++n) {
        const Board solution = completeGrid(random);
        const Board puzzle = makePuzzle(solution, random, false);
        SCOPED_TRACE("puzzle\n" + picture(puzzle));

        Engine engine;
        ArrayCells cells = cellsOf(puzzle);
        const std::string given = picture(puzzle);
        for (int presses = 1; presses <= 3; ++presses) {
            SCOPED_TRACE("press " + std::to_string(presses));
            EXPECT_TRUE(press(engine, cells).empty());
            // Every filled cell, givens included, shows the solution's digit; only cells that
            // were empty may still be empty.
            std::string expected = picture(solution);
            const std::string actual = cells.picture();
            for (std::size_t i = 0; i < actual.size(); ++i)
                if (actual[i] == '.' && given[i] == '.')
                    expected[i] = '.';
            ASSERT_EQ(actual, expected);
        }
        placed += int(filledIndices(cells).size()) -
                  int(std::count_if(puzzle.begin(), puzzle.end(), [](int d) { return d != 0; }));
    }
    EXPECT_GT(placed, 0) << "the generated puzzles never let the engine place a digit";
}

TEST(SolveProperty, NakedSinglePuzzlesAreCompleteWithinThreePresses)
{
    Random random(4242);
    for (int n = 0; n < kPuzzles; ++n) {
        const Board solution = completeGrid(random);
        const Board puzzle = makePuzzle(solution, random, true);
        SCOPED_TRACE("puzzle\n" + picture(puzzle));

        Engine engine;
        ArrayCells cells = cellsOf(puzzle);
        for (int presses = 1; presses <= 3 && filledIndices(cells).size() < 81; ++presses)
            EXPECT_TRUE(press(engine, cells).empty());
        EXPECT_EQ(cells.picture(), picture(solution));
    }
}

} // namespace
} // namespace velmora::test
