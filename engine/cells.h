// Velmora: the window's 81 cells, as the engine reaches them.
#pragma once

#include <string>
#include <string_view>

namespace velmora
{

// The cells by CellIndex. Texts are UTF-8. Setting a text may run the window's change handler
// for that cell before setText returns; the engine relies on nothing it does.
class Cells
{
  public:
    virtual std::string text(int index) const = 0;
    virtual void setText(int index, std::string_view text) = 0;

  protected:
    ~Cells() = default;
};

} // namespace velmora
