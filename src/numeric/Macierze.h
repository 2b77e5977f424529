// The complex matrix of the numeric library: a sequence of rows, 1-based.
#pragma once

#include <vector>

#include "numeric/TypyPod.h"

namespace bls {

// A matrix of order n is held as n + 1 rows of n + 1 elements; row 0 and
// column 0 exist and are never read. Element (r, c) is element c of row r.
using TMacierzeZespol = std::vector<std::vector<TZespol>>;

// After the call the matrix has lastRow + 1 rows of lastCol + 1 elements.
// Elements inside both the old and the new bounds keep their values, new ones
// are 0 + 0i. The current column count is taken from row 1. Allocates nothing
// when the size does not change.
void ResizeMatrix(TMacierzeZespol& matrix, int lastRow, int lastCol);

}  // namespace bls
