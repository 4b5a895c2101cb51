// Velmora: the cost of one press of Start, from reading the cells to writing them back.
#include "engine.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

namespace
{

using Rows = std::array<std::string_view, 9>; // '.' is an empty cell

constexpr Rows kEmpty = {".........", ".........", ".........", ".........", ".........",
                         ".........", ".........", ".........", "........."};

// 25 givens, one solution.
constexpr Rows kPuzzle = {"...3..5..", "2...9.6..", ".....4.2.", ".4..2..9.", "95...1...",
                          ".7...8.1.", ".8..1.3..", "..3...1..", ".16..7.5."};

constexpr Rows kFull = {"123456789", "456789123", "789123456", "234567891", "567891234",
                        "891234567", "345678912", "678912345", "912345678"};

// One char per cell, '\0' for empty, so that refilling the cells before each press is a copy of
// 100 bytes and a text is a one-character std::string, held without allocation.
class CharCells final : public velmora::Cells
{
  public:
    std::string text(int index) const override
    {
        return chars[index] ? std::string(1, chars[index]) : std::string();
    }
    void setText(int index, std::string_view text) override
    {
        chars[index] = text.empty() ? '\0' : text[0];
    }

    std::array<char, 100> chars{};
};

std::array<char, 100> charsOf(const Rows &rows)
{
    std::array<char, 100> chars{};
    for (int row = 1; row <= 9; ++row)
        for (int column = 1; column <= 9; ++column)
            if (char ch = rows[row - 1][column - 1]; ch != '.')
                chars[velmora::CellIndex(column, row)] = ch;
    return chars;
}

void Press(benchmark::State &state, const Rows &rows)
{
    const std::array<char, 100> puzzle = charsOf(rows);
    CharCells cells;
    velmora::Engine engine;
    int warnings = 0;
    const velmora::Warning warn = [&warnings](std::string_view) { ++warnings; };

    for (auto _ : state) {
        cells.chars = puzzle;
        engine.start(cells, warn);
        benchmark::DoNotOptimize(cells.chars);
        benchmark::ClobberMemory();
    }
    if (warnings != 0)
        state.SkipWithError("the grid was refused");
}

BENCHMARK_CAPTURE(Press, EmptyGrid, kEmpty);
BENCHMARK_CAPTURE(Press, Puzzle25Givens, kPuzzle);
BENCHMARK_CAPTURE(Press, FullGrid, kFull);

} // namespace

BENCHMARK_MAIN();
