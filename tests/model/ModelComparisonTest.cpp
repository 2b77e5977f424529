// The tests' model comparison misses no value of the model: whichever single
// extended value differs, in its sign or in its last significand bit, the
// comparison reports it; the padding of the 80-bit format it leaves alone.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "support/ModelComparison.h"

namespace bls::test {
namespace {

constexpr std::size_t kValues = sizeof(Model) / sizeof(TFloat);

unsigned char* Slot(Model& model, std::size_t k) {
  return reinterpret_cast<unsigned char*>(&model) + k * sizeof(TFloat);
}

void Put(Model& model, std::size_t k, TFloat value) { std::memcpy(Slot(model, k), &value, sizeof value); }

TEST(ModelComparison, ReportsADifferenceInAnyOneValue) {
  struct Case {
    const char* name;
    TFloat before, after;
  };
  const Case cases[] = {
      {"+0 against -0", 0.0L, -0.0L},
      {"1 against the next value up", 1.0L, std::nextafter(1.0L, 2.0L)},
  };
  static_assert(sizeof(Model) % sizeof(TFloat) == 0);
  for (const Case& c : cases) {
    for (std::size_t k = 0; k < kValues; ++k) {
      Model expected{};
      for (std::size_t j = 0; j < kValues; ++j) Put(expected, j, c.before);
      Model actual = expected;
      Put(actual, k, c.after);
      SCOPED_TRACE(::testing::Message() << c.name << ", value " << k);
      EXPECT_NONFATAL_FAILURE(ExpectSameModel(expected, actual), "Model::");
    }
  }
}

TEST(ModelComparison, IgnoresThePaddingOfTheExtendedFormat) {
  if (std::numeric_limits<TFloat>::digits != 64) GTEST_SKIP() << "no padding in this format";
  Model expected{};
  expected.gCorrelator = 2.5L;
  Model actual = expected;
  for (std::size_t k = 0; k < kValues; ++k) std::memset(Slot(actual, k) + 10, 0xA5, sizeof(TFloat) - 10);
  ExpectSameModel(expected, actual);
}

}  // namespace
}  // namespace bls::test
