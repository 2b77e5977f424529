// Shortest texts of numbers that read back exactly.
#pragma once

#include <string>

#include "numeric/TypyPod.h"

namespace bls {

// The shortest decimal text that reads back to the same double, as machine
// readable output wants it: locale-free, a point as decimal separator, "inf",
// "-inf" and "nan" for the non-finite values.
std::string ShortestText(double value);

// The shortest text that the tool's own number reading (ParseNumber) reads
// back as exactly `value`: what an edit must hold to carry a value into the
// model unchanged. A double's shortest text is not enough, since the edits
// read in extended precision. Finite values only; plain notation where %g
// would use it.
std::string ReadBackText(TFloat value);

}  // namespace bls
