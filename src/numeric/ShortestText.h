// The shortest decimal text that reads back to the same double, as machine
// readable output wants it: locale-free, a point as decimal separator, "inf",
// "-inf" and "nan" for the non-finite values.
#pragma once

#include <string>

namespace bls {

std::string ShortestText(double value);

}  // namespace bls
