#include "numeric/Macierze.h"

#include <cstddef>

namespace bls {

// lastRow and lastCol are >= -1 (-1 empties the matrix).
void ResizeMatrix(TMacierzeZespol& matrix, int lastRow, int lastCol) {
  const std::size_t rows = static_cast<std::size_t>(lastRow + 1);
  const std::size_t cols = static_cast<std::size_t>(lastCol + 1);
  const std::size_t oldRows = matrix.size();

  // Every row is taken to be as long as row 1; without a row 1 the old rows
  // are resized unconditionally.
  const bool columnsChange = oldRows < 2 || matrix[1].size() != cols;

  matrix.resize(rows);
  const std::size_t keptRows = oldRows < rows ? oldRows : rows;
  if (columnsChange) {
    for (std::size_t r = 0; r < keptRows; ++r) matrix[r].resize(cols);
  }
  for (std::size_t r = keptRows; r < rows; ++r) matrix[r].resize(cols);
}

}  // namespace bls
