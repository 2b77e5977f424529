// The controls of the measured table: 14 columns A1 ... A14, each with an
// include box, an angle edit (degrees) and a frequency and an uncertainty
// edit (GHz) for each of the rows R, S_1, S_2, S_3, S_4.
#pragma once

#include <array>
#include <cstddef>

#include "form/Controls.h"

namespace bls {

inline constexpr int kTableColumns = 14;
inline constexpr int kTableRows = 5;  // R, S_1, S_2, S_3, S_4

struct TableColumnControls {
  ControlId include;
  ControlId angle;
  // Row r (0 = R, n = S_n): frequency at 2r, uncertainty at 2r + 1.
  std::array<ControlId, 2 * kTableRows> cells;

  ControlId frequency(int row) const { return cells[static_cast<std::size_t>(2 * row)]; }
  ControlId uncertainty(int row) const { return cells[static_cast<std::size_t>(2 * row + 1)]; }
};

// Column k = 0 ... 13 (A1 ... A14).
const TableColumnControls& TableColumnControlsOf(int k);

}  // namespace bls
