#include "plotting/AxisLabels.h"

#include <cmath>

namespace bls {

namespace {

// The dispersion plot's tick arithmetic is single precision throughout: every
// number read, every difference, product and sum is a float, and so is the
// constant 0.2. The file is built with -ffp-contract=off, so that no
// minimum + k * step is fused into one rounding.
std::string FormatFloatTick(float value, int digits) {
  return FormatSignificant(static_cast<double>(value), digits);
}

float FloatNumber(const Form& form, ControlId id) { return static_cast<float>(form.number(id)); }

// A fifth of the range from `minimum` to `maximum`.
float FloatFifth(const Form& form, ControlId minimum, ControlId maximum) {
  const float range = FloatNumber(form, maximum) - FloatNumber(form, minimum);
  return range * 0.2F;
}

std::string FormatExtendedTick(TFloat value, int digits) {
  return FormatSignificant(static_cast<double>(value), digits);
}

// The det_g plot's value step: the double 0.2, applied in extended.
constexpr TFloat kFifth = 0.2;
constexpr TFloat kEighth = TFloat(1) / 8;

// Writes the first tick as the formatted minimum, then ticks[k-1] = minimum + k
// * step for k = 1 ...; the minimum is read back from its own label each time,
// so every tick is the formatted minimum plus whole steps.
void WriteFloatTicks(Form& form, ControlId minimumLabel, const ControlId* ticks, int count, float step,
                     int digits) {
  form.setText(minimumLabel, FormatFloatTick(FloatNumber(form, minimumLabel), digits));
  for (int k = 1; k <= count; ++k) {
    const float minimum = FloatNumber(form, minimumLabel);
    const float steps = static_cast<float>(k) * step;
    form.setText(ticks[k - 1], FormatFloatTick(minimum + steps, digits));
  }
}

void WriteExtendedTicks(Form& form, ControlId minimumLabel, const ControlId* ticks, int count, TFloat step,
                        int digits) {
  form.setText(minimumLabel, FormatExtendedTick(form.number(minimumLabel), digits));
  for (int k = 1; k <= count; ++k) {
    form.setText(ticks[k - 1], FormatExtendedTick(form.number(minimumLabel) + TFloat(k) * step, digits));
  }
}

}  // namespace

void labelDispersionAxes(Form& form) {
  using enum ControlId;
  form.setText(Edit186, form.text(Edit167));
  form.setText(Edit187, form.text(Edit170));
  const float stepQd = FloatFifth(form, Edit167, Edit170);

  // "Couple figs." makes the labels follow the det_g scan's velocity range,
  // as the plotted points do.
  const bool coupled = form.checked(CheckBox22);
  const ControlId vMin = coupled ? Edit180 : Edit173;
  const ControlId vMax = coupled ? Edit181 : Edit177;
  form.setText(Edit199, form.text(vMin));
  form.setText(Edit198, form.text(vMax));
  const float stepV = FloatFifth(form, vMin, vMax);

  // Left to right along the bottom edge; the last one replaces the copied qd_max.
  static constexpr ControlId kQdTicks[] = {Edit194, Edit195, Edit196, Edit197, Edit187};
  WriteFloatTicks(form, Edit186, kQdTicks, 5, stepQd, DigitsShort);
  // Bottom to top along the left edge.
  static constexpr ControlId kVelocityTicks[] = {Edit204, Edit203, Edit201, Edit200, Edit198};
  WriteFloatTicks(form, Edit199, kVelocityTicks, 5, stepV, DigitsAxis);
}

void labelDetGAxes(Form& form) {
  using enum ControlId;
  form.setText(Edit202, form.text(Edit180));
  const TFloat stepX = (form.number(Edit181) - form.number(Edit180)) * kEighth;
  static constexpr ControlId kVelocityTicks[] = {Edit212, Edit213, Edit214, Edit215,
                                                 Edit216, Edit217, Edit230, Edit208};
  WriteExtendedTicks(form, Edit202, kVelocityTicks, 8, stepX, DigitsAxis);

  // The value ticks are linear between the typed limits in every mode, also
  // in "Lg(Abs)", whose plot runs between their natural logarithms.
  ControlId minimum;
  ControlId maximum;
  switch (form.itemIndex(RadioGroup4)) {
    case 0:
      minimum = Edit184;
      maximum = Edit185;
      break;
    case 1:
    case 2:
      minimum = Edit164;
      maximum = Edit178;
      break;
    default:
      return;
  }
  form.setText(Edit211, form.text(minimum));
  const TFloat stepY = std::fabs(form.number(maximum) - form.number(minimum)) * kFifth;
  static constexpr ControlId kValueTicks[] = {Edit210, Edit209, Edit207, Edit206, Edit205};
  WriteExtendedTicks(form, Edit211, kValueTicks, 5, stepY, DigitsShort);
}

}  // namespace bls
