// Numbers as the files write and read them: strict (the whole field is the
// number, nothing else) and exact (what is written reads back bit for bit).
// Independent of the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "numeric/TypyPod.h"

namespace bls {

// The shortest decimal text that reads back as exactly this double
// ("9.3", "40", "1e-05").
std::string ShortestText(double value);

// The shortest decimal text that reads back as exactly this extended value
// (21 significant digits suffice for the 64-bit mantissa; a whole number
// may be written out in full when that is shorter); "inf", "-inf", "nan",
// "-nan" for the values that have no digits.
std::string ExactText(TFloat value);

enum class DecimalStatus { Ok, NotANumber, OutOfRange };

// A decimal number and nothing else: an optional sign, digits with an
// optional point, an optional exponent ("40", "-1.5e3", ".5"). No blanks, no
// hexadecimal, no "inf" or "nan". OutOfRange: beyond the range of a double,
// or so small that it would lose digits.
DecimalStatus ParseStrictDecimal(std::string_view text, double& value);

// The inverse of ExactText: a decimal number as above, or one of its four
// words; nothing when the text is anything else or a decimal number beyond
// the extended range (the writer never writes one).
std::optional<TFloat> ParseExactText(std::string_view text);

}  // namespace bls
