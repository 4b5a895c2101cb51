// Velmora: the puzzle engine behind the Start and Reset buttons.
#pragma once

#include "cells.h"
#include "tables.h"

#include <functional>
#include <string_view>

namespace velmora
{

// The one message the program shows: a digit repeats in a row, a column or a box.
inline constexpr std::string_view kRepeatWarning = "这个数独是错误的";

// Shows the warning and returns once the user has closed it.
using Warning = std::function<void(std::string_view message)>;

// Between two commands the engine is idle: the grid is all 0 and every candidate is true, so
// the cells' texts are the only record of the puzzle.
class Engine
{
  public:
    static constexpr int kPasses = 81;

    // One press of Start: load the grid from the cells, refuse a repeated digit with the
    // warning, otherwise run the passes, then write the grid back and return to idle.
    // Throws std::invalid_argument, naming the cell, when a cell holds anything but one digit
    // from 1 to 9; the engine stays idle and no cell is written.
    void start(Cells &cells, const Warning &warn);

    // One press of Reset: every cell emptied, the grid all 0, every candidate true.
    void reset(Cells &cells);

    // Cells to grid. Empty cells leave their element as it is (0 while idle).
    void onBegin(const Cells &cells);
    // Grid to cells (non-zero elements only), then the grid to 0 and every candidate true.
    void onEnd(Cells &cells);
    // Every candidate true.
    void resetCandidates() { candidates_.reset(); }

    // The consistency checks; each is true when it finds a repeated digit.
    bool rowOrColumnRepeats() const;
    bool boxRepeats() const;

    // The elimination passes over the grid as it stands. Start always runs kPasses of them.
    void runPasses(int passes = kPasses);

    bool isIdle() const { return grid_.isClear() && candidates_.allTrue(); }

    ValueGrid &grid() { return grid_; }
    const ValueGrid &grid() const { return grid_; }
    const CandidateTable &candidates() const { return candidates_; }

  private:
    class OpenCells;
    void strike(int column, int row, int digit, OpenCells &open);

    ValueGrid grid_;
    CandidateTable candidates_;
};

} // namespace velmora
