// Velmora: the value grid and the candidate table.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace velmora
{

// Cell (column, row), both 1 to 9, is element column + 10 × row of the window's cell array:
// 11 to 19 along the top row, 91 to 99 along the bottom one; no index ends in 0.
constexpr int CellIndex(int column, int row)
{
    return column + 10 * row;
}

// 9 × 9 digits indexed (column, row), each index 1 to 9; 0 is an empty cell.
class ValueGrid
{
  public:
    std::uint8_t &operator()(int column, int row) { return values_[slot(column, row)]; }
    std::uint8_t operator()(int column, int row) const { return values_[slot(column, row)]; }

    bool isClear() const
    {
        for (std::uint8_t value : values_)
            if (value != 0)
                return false;
        return true;
    }

  private:
    static constexpr int slot(int column, int row) { return (column - 1) * 9 + (row - 1); }

    std::array<std::uint8_t, 81> values_{};
};

// 9 × 9 × 9 booleans indexed (column, row, digit), each index 1 to 9; true means the digit is
// still possible for that cell. Each cell keeps its nine entries as bits 1 to 9 of one word, so
// that a cell's strikes and its count are single word operations.
class CandidateTable
{
  public:
    CandidateTable() { reset(); }

    bool operator()(int column, int row, int digit) const
    {
        return (masks_[slot(column, row)] & bit(digit)) != 0;
    }

    void strike(int column, int row, int digit) { masks_[slot(column, row)] &= ~bit(digit); }
    void strikeAll(int column, int row) { masks_[slot(column, row)] = 0; }

    // Whether exactly one candidate is left. Plain x86-64 has no popcount instruction, and a
    // single set bit is all the passes ask about.
    bool hasOne(int column, int row) const
    {
        const unsigned mask = masks_[slot(column, row)];
        return mask != 0 && (mask & (mask - 1)) == 0;
    }

    // The one candidate left, when hasOne().
    int only(int column, int row) const { return std::countr_zero(masks_[slot(column, row)]); }

    void reset() { masks_.fill(kAllDigits); }

    bool allTrue() const
    {
        for (std::uint16_t mask : masks_)
            if (mask != kAllDigits)
                return false;
        return true;
    }

  private:
    static constexpr std::uint16_t kAllDigits = 0x3fe; // bits 1 to 9
    static constexpr int slot(int column, int row) { return (column - 1) * 9 + (row - 1); }
    static constexpr std::uint16_t bit(int digit) { return std::uint16_t(1u << digit); }

    std::array<std::uint16_t, 81> masks_;
};

} // namespace velmora
