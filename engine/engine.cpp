// Velmora: the puzzle engine behind the Start and Reset buttons.
#include "engine.h"

#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace velmora
{

namespace
{

// The value of a cell's text: 0 for the empty text, 1 to 9 for one digit, -1 for anything else.
int cellValue(const std::string &text)
{
    if (text.empty())
        return 0;
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '9')
        return text[0] - '0';
    return -1;
}

// First column (or row) of the box that holds column (or row) i, less one: 0, 3 or 6.
constexpr int boxStart(int i)
{
    return 3 * ((i - 1) / 3);
}

} // namespace

// The cells whose next visit may change something, one bit a cell in visit order: cell
// (c, r) is slot (c - 1) * 9 + (r - 1). All are open at first.
class Engine::OpenCells
{
  public:
    void close(int slot) { words_[slot / 64] &= ~bitOf(slot); }
    void reopen(int slot) { words_[slot / 64] |= bitOf(slot); }

    // The first open slot from `from` on, or 81 when there is none.
    int next(int from) const
    {
        for (int word = from / 64; word < 2; ++word) {
            const std::uint64_t bits =
                from > word * 64 ? words_[word] & (~0ull << (from % 64)) : words_[word];
            if (bits != 0)
                return word * 64 + std::countr_zero(bits);
        }
        return 81;
    }

  private:
    static std::uint64_t bitOf(int slot) { return 1ull << (slot % 64); }

    std::uint64_t words_[2] = {~0ull, (1ull << (81 - 64)) - 1};
};

void Engine::start(Cells &cells, const Warning &warn)
{
    onBegin(cells);
    if (rowOrColumnRepeats() || boxRepeats()) {
        warn(kRepeatWarning);
        onEnd(cells);
        return;
    }
    runPasses(kPasses);
    onEnd(cells);
}

void Engine::reset(Cells &cells)
{
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            cells.setText(CellIndex(c, r), {});
            grid_(c, r) = 0;
        }
    }
    resetCandidates();
}

void Engine::onBegin(const Cells &cells)
{
    // Texts are read and judged first, so that a bad one leaves the grid untouched.
    std::array<std::string, 81> texts;
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            std::string &text = texts[(c - 1) * 9 + (r - 1)];
            text = cells.text(CellIndex(c, r));
            if (cellValue(text) < 0) {
                throw std::invalid_argument("cell (" + std::to_string(c) + ", " +
                                            std::to_string(r) + ") holds \"" + text +
                                            "\", which is not a digit from 1 to 9");
            }
        }
    }
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            const std::string &text = texts[(c - 1) * 9 + (r - 1)];
            if (!text.empty())
                grid_(c, r) = std::uint8_t(cellValue(text));
        }
    }
}

void Engine::onEnd(Cells &cells)
{
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            // An element that is 0 was an empty cell when Start began: it is not written.
            if (const int value = grid_(c, r); value != 0) {
                const char digit = char('0' + value);
                cells.setText(CellIndex(c, r), std::string_view(&digit, 1));
            }
            grid_(c, r) = 0;
        }
    }
    resetCandidates();
}

bool Engine::rowOrColumnRepeats() const
{
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            const int v = grid_(c, r);
            if (v == 0)
                continue; // an empty cell repeats nothing
            for (int k = 1; k <= 9; ++k) {
                if ((grid_(k, r) == v && k != c) || (grid_(c, k) == v && k != r))
                    return true;
            }
        }
    }
    return false;
}

bool Engine::boxRepeats() const
{
    // Only pairs in different rows and different columns: pairs that share a row or a column
    // are the other check's. Each cell scans the box that holds it; the scan has no effect and
    // only asks whether some pair repeats, so the box's other eight cells, which would find the
    // very same pair, leave it to its first one.
    for (int c = 1; c <= 9; ++c) {
        for (int r = 1; r <= 9; ++r) {
            const int c0 = boxStart(c);
            const int r0 = boxStart(r);
            if (c != c0 + 1 || r != r0 + 1)
                continue;
            for (int a = 1; a <= 3; ++a) {
                for (int b = 1; b <= 3; ++b) {
                    const int v = grid_(c0 + a, r0 + b);
                    if (v == 0)
                        continue; // an empty cell repeats nothing
                    for (int x = 1; x <= 3; ++x) {
                        for (int y = 1; y <= 3; ++y) {
                            if (grid_(c0 + x, r0 + y) == v && a != x && b != y)
                                return true;
                        }
                    }
                }
            }
        }
    }
    return false;
}

void Engine::runPasses(int passes)
{
    // Only visits that provably change nothing are left out: a filled cell's visits after the
    // one where it struck its digit (strikes only ever set entries to false, so it would strike
    // the very same entries again and count 0), and an empty cell's visits while nothing has
    // been struck from it since its last one (its count is the same, and was not 1).
    OpenCells open;

    for (int pass = 1; pass <= passes; ++pass) {
        // The visits run down column 1 from row 1 to row 9, then down column 2, and so on.
        for (int slot = open.next(0); slot < 81; slot = open.next(slot + 1)) {
            const int c = slot / 9 + 1;
            const int r = slot % 9 + 1;
            open.close(slot);

            // 1. Strike, for a cell filled as its visit begins. A digit placed in step 3
            // therefore strikes only at the cell's visit in the next pass, and until then its
            // column, row and box still hold it among their candidates.
            if (const int v = grid_(c, r); v != 0) {
                candidates_.strikeAll(c, r);
                for (int d = 1; d <= 9; ++d) {
                    strike(c, d, v, open);
                    strike(d, r, v, open);
                }
                const int c0 = boxStart(c);
                const int r0 = boxStart(r);
                for (int a = 1; a <= 3; ++a)
                    for (int b = 1; b <= 3; ++b)
                        strike(c0 + a, r0 + b, v, open);
                continue; // it keeps no candidate, so it counts 0 and receives nothing
            }

            // 2. Count. 3. Place, when exactly one candidate is left.
            if (candidates_.hasOne(c, r)) {
                grid_(c, r) = std::uint8_t(candidates_.only(c, r));
                open.reopen(slot); // to strike at its next visit
            }
        }
    }
}

void Engine::strike(int column, int row, int digit, OpenCells &open)
{
    if (candidates_(column, row, digit)) {
        candidates_.strike(column, row, digit);
        open.reopen((column - 1) * 9 + (row - 1));
    }
}

} // namespace velmora
