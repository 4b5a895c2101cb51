// Velmora tests: cells backed by an array, and grids written as nine rows of nine characters.
#pragma once

#include "engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::test
{

// Row 1 first, column 1 leftmost; '.' is an empty cell.
using Rows = std::array<std::string_view, 9>;

inline constexpr Rows kEmpty = {".........", ".........", ".........", ".........", ".........",
                                ".........", ".........", ".........", "........."};

inline constexpr Rows kComplete = {"123456789", "456789123", "789123456", "234567891", "567891234",
                                   "891234567", "345678912", "678912345", "912345678"};

inline bool isCellIndex(int index)
{
    return index >= 11 && index <= 99 && index % 10 != 0;
}

// Rows joined by newlines: gtest shows a line diff when two of these differ.
inline std::string picture(const Rows &rows)
{
    std::string out;
    for (std::string_view row : rows)
        out.append(row).push_back('\n');
    return out;
}

inline std::string picture(const ValueGrid &grid)
{
    std::string out;
    for (int row = 1; row <= 9; ++row) {
        for (int column = 1; column <= 9; ++column) {
            int value = grid(column, row);
            out.push_back(value == 0 ? '.' : char('0' + value));
        }
        out.push_back('\n');
    }
    return out;
}

// Every write is logged, in order, so tests can see what was written and when.
class ArrayCells final : public Cells
{
  public:
    struct Write {
        int index;
        std::string text;
    };

    ArrayCells() = default;
    explicit ArrayCells(const Rows &rows)
    {
        for (int row = 1; row <= 9; ++row) {
            EXPECT_EQ(rows[row - 1].size(), 9u) << "row " << row;
            for (int column = 1; column <= 9 && column <= int(rows[row - 1].size()); ++column)
                if (char ch = rows[row - 1][column - 1]; ch != '.')
                    put(column, row, std::string(1, ch));
        }
    }

    std::string text(int index) const override
    {
        EXPECT_TRUE(isCellIndex(index)) << "read of index " << index;
        return texts_.at(index);
    }

    void setText(int index, std::string_view text) override
    {
        EXPECT_TRUE(isCellIndex(index)) << "write of index " << index;
        texts_.at(index) = text;
        writes.push_back({index, std::string(text)});
        events.push_back("write " + std::to_string(index));
    }

    // What the user types; not logged.
    void put(int column, int row, std::string text) { texts_[CellIndex(column, row)] = text; }
    const std::string &at(int column, int row) const { return texts_[CellIndex(column, row)]; }

    // A text that is not one character shows as '?'.
    std::string picture() const
    {
        std::string out;
        for (int row = 1; row <= 9; ++row) {
            for (int column = 1; column <= 9; ++column) {
                const std::string &text = at(column, row);
                out.push_back(text.empty() ? '.' : text.size() == 1 ? text[0] : '?');
            }
            out.push_back('\n');
        }
        return out;
    }

    std::vector<Write> writes;
    std::vector<std::string> events; // "write <index>" and "warning", in order

  private:
    std::array<std::string, 100> texts_{};
};

// Indices of the non-empty cells, ascending.
inline std::vector<int> filledIndices(const ArrayCells &cells)
{
    std::vector<int> out;
    for (int row = 1; row <= 9; ++row)
        for (int column = 1; column <= 9; ++column)
            if (!cells.at(column, row).empty())
                out.push_back(CellIndex(column, row));
    return out;
}

// Indices written, ascending, a cell written twice listed twice.
inline std::vector<int> writtenIndices(const ArrayCells &cells)
{
    std::vector<int> out;
    for (const ArrayCells::Write &write : cells.writes)
        out.push_back(write.index);
    std::sort(out.begin(), out.end());
    return out;
}

// One press of Start, returning the warnings shown. Whatever the outcome, the engine must be
// idle afterwards.
inline std::vector<std::string> press(Engine &engine, ArrayCells &cells)
{
    std::vector<std::string> warnings;
    engine.start(cells, [&](std::string_view message) {
        warnings.emplace_back(message);
        cells.events.push_back("warning");
    });
    EXPECT_TRUE(engine.isIdle());
    return warnings;
}

} // namespace velmora::test
