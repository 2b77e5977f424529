// Determinant of a complex matrix and the messages of the AlgeLin module.
#pragma once

#include <optional>
#include <string>

#include "numeric/Macierze.h"

namespace bls {

// Optional observer of a long elimination. Nobody in this tool passes one.
class ProgressObserver {
 public:
  virtual ~ProgressObserver() = default;
  virtual void SetMinimum(int value) = 0;
  virtual void SetMaximum(int value) = 0;
  virtual void SetPosition(int value) = 0;
};

// Gaussian elimination with partial pivoting, in place. Returns exactly
// 0 + 0i when a pivot modulus is not >= threshold (a NaN included) or the
// matrix is not square (after raising AlgeLin message 1).
TZespol Determinant(TMacierzeZespol& matrix, double threshold, ProgressObserver* progress);

// Caption of every AlgeLin message.
extern const char* const kAlgeLinCaption;

// Text of entry `index` of the AlgeLin table (0 ... 31), or nothing.
std::optional<std::string> AlgeLinMessage(int index);

// Text of entry `index` of the library's second table (matrix files, grids,
// arithmetic; 0 ... 34, entry 34 being the dimension-mismatch prefix).
std::optional<std::string> MatrixMessage(int index);

// Hands the text of AlgeLin entry `index` with its caption to the current
// sink; an index without text shows nothing.
void RaiseLibraryMessage(int index);

}  // namespace bls
