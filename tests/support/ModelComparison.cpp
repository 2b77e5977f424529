#include "support/ModelComparison.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>

namespace bls::test {

namespace {

// Every field of Model in declaration order. Each is one extended value or an
// array of them (TZespol is two).
#define BLS_MODEL_FIELDS(X)                                                                                \
  X(theta)                                                                                                 \
  X(freqR) X(uncR) X(freqS1) X(uncS1) X(lambdaNm) X(thicknessNm) X(c11SubStart) X(c12SubStart)             \
      X(c44SubStart) X(c11LayStart) X(c12LayStart) X(c44LayStart) X(handyRange) X(c11SubMod) X(c12SubMod)  \
          X(c44SubMod) X(c11LayMod) X(c12LayMod) X(c44LayMod) X(lambdaM) X(rhoSub) X(rhoLay) X(thicknessM) \
              X(phaseVelocity) X(waveNumber) X(stressScale) X(detG) X(selectedAngle) X(scanVStep)          \
                  X(scanVMin) X(scanVMax) X(detPlotVMin) X(detPlotVMax) X(detPlotVRange) X(detPlotYMin)    \
                      X(detPlotYMax) X(detPlotYRange) X(dispXMin) X(dispXMax) X(dispXRange) X(dispVMin)    \
                          X(dispVMax) X(dispVRange) X(vTSubstrate) X(vLSubstrate) X(vTLayer) X(vLLayer)    \
                              X(lastMinimumVelocity) X(detAbsR) X(detAbsS1) X(coarseScaleFactor)           \
                                  X(gCorrelator)

struct Field {
  const char* name;
  std::size_t offset;
  std::size_t size;
};

#define BLS_FIELD(name) Field{#name, offsetof(Model, name), sizeof(Model::name)},
constexpr Field kFields[] = {BLS_MODEL_FIELDS(BLS_FIELD)};
#undef BLS_FIELD

// The fields follow one another without a gap and end where Model ends: a
// field added to Model and not to the list breaks this.
constexpr bool ListCoversModel() {
  std::size_t end = 0;
  for (const Field& field : kFields) {
    if (field.offset != end || field.size % sizeof(TFloat) != 0) return false;
    end = field.offset + field.size;
  }
  return end == sizeof(Model);
}
static_assert(ListCoversModel(), "Model has a field that the comparison's list leaves out");

// The bytes that carry the value: the 80-bit format leaves six bytes of
// padding in its 16, which copies need not keep.
constexpr std::size_t kValueBytes = std::numeric_limits<TFloat>::digits == 64 ? 10 : sizeof(TFloat);

// Value `i` of a field, as bytes.
const unsigned char* ValueAt(const Model& model, const Field& field, std::size_t i) {
  return reinterpret_cast<const unsigned char*>(&model) + field.offset + i * sizeof(TFloat);
}

std::string Shown(const unsigned char* bytes) {
  TFloat value;
  std::memcpy(&value, bytes, sizeof value);
  std::ostringstream text;
  text << std::setprecision(std::numeric_limits<TFloat>::max_digits10) << value;
  return text.str();
}

}  // namespace

void ExpectSameModel(const Model& expected, const Model& actual) {
  for (const Field& field : kFields) {
    const std::size_t count = field.size / sizeof(TFloat);
    for (std::size_t i = 0; i < count; ++i) {
      const unsigned char* e = ValueAt(expected, field, i);
      const unsigned char* a = ValueAt(actual, field, i);
      if (std::memcmp(e, a, kValueBytes) == 0) continue;
      ADD_FAILURE() << "Model::" << field.name << (count > 1 ? "[" + std::to_string(i) + "]" : "")
                    << ": expected " << Shown(e) << ", actual " << Shown(a);
    }
  }
}

}  // namespace bls::test
