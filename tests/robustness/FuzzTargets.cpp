/*
 * Runs two fuzz targets over arbitrary bytes and aborts the process through Check when any
 * property fails. RunNumberText feeds the bytes to ParseNumber, compares the result with strtold_l
 * in the C locale where that applies, and formats both the parsed value and the first eight bytes
 * taken as a double, reading each text back within its rounding. RunFormEvents consumes the bytes
 * through a Reader, one step at a time: either a decoded text typed into an edit or a decoded user
 * action. Each action is first applied to a copy of the form by FormAfter and skipped when
 * WithinBudget finds its loops too long; after it runs, CheckEventEnded inspects the event depth
 * and the faults gathered by the window's reporter.
 */
#include "robustness/FuzzTargets.h"

#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "events/FormEvents.h"
#include "form/Catalogue.h"
#include "io/IoError.h"
#include "robustness/SweepSupport.h"

namespace bls::test {

namespace {

// Ends the process on failure instead of throwing, so the fuzzer records the input; stderr is
// flushed first so the message survives abort.
void Check(bool ok, const char* what, const std::string& detail) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s: %s\n", what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

// The first 80 bytes as the file loaders show a field, and how long the rest is.
std::string Excerpt(const std::string& text) {
  // Texts of up to 80 bytes come back whole; a 10000-byte text shows its first 80 bytes and then
  // "... (10000 bytes)".
  std::string out = Printable(std::string_view(text).substr(0, 80));
  if (text.size() > 80) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

// Plain == treats 0 and -0 as equal, so the sign bit is compared too; a NaN never matches, not
// even itself.
bool SameValue(TFloat a, TFloat b) { return a == b && std::signbit(a) == std::signbit(b); }

// --- Text to number and number to text -----------------------------------------

// The C library's conversion in the "C" locale: the reference wherever the
// text holds no hexadecimal, infinity or NaN form, which the tool does not
// read as numbers.
bool ReferenceApplies(const std::string& text) {
  // Skips leading whitespace as strtold does; the NUL test is needed because strchr finds the
  // set's own terminator when asked for '\0'.
  std::size_t at = 0;
  while (at < text.size() && std::strchr(" \t\n\v\f\r", text[at]) != nullptr && text[at] != '\0') ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  // OR-ing 0x20 folds ASCII capitals to lower case, so "0X", "INF" and "NaN" are caught; positions
  // past the end give '\0' and match nothing.
  const auto lower = [&](std::size_t i) {
    return i < text.size() ? static_cast<char>(text[i] | 0x20) : '\0';
  };
  if (text.compare(at, 1, "0") == 0 && lower(at + 1) == 'x') return false;
  if (lower(at) == 'i' && lower(at + 1) == 'n' && lower(at + 2) == 'f') return false;
  if (lower(at) == 'n' && lower(at + 1) == 'a' && lower(at + 2) == 'n') return false;
  return true;
}

TFloat CReference(const std::string& text) {
  // Created once and kept, so every call converts with '.' as the decimal point whatever the
  // process locale is.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return strtold_l(text.c_str(), nullptr, cLocale);
}

bool OnlyChars(const std::string& text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string::npos;
}

void CheckSignificant(double x) {
  // 17 digits must round-trip exactly; the shorter counts are checked only against their rounding
  // error.
  for (const int digits : {1, 3, 4, 5, 10, 17}) {
    const std::string s = FormatSignificant(x, digits);
    const std::string what =
        "FormatSignificant(" + FormatSignificant(x, 17) + ", " + std::to_string(digits) + ") = \"" + s + "\"";
    Check(s.find(',') == std::string::npos, "a point, never a comma", what);
    if (!std::isfinite(x)) {
      // Non-finite values are not parsed back; their text alone is checked.
      Check(s == "inf" || s == "-inf" || s == "nan" || s == "-nan", "text of a non-finite value", what);
      continue;
    }
    Check(OnlyChars(s, "0123456789.-+e"), "characters of a number", what);
    const TFloat back = ParseNumber(s);
    if (digits == 17) {
      Check(SameValue(static_cast<TFloat>(static_cast<double>(back)), static_cast<TFloat>(x)),
            "17 digits read back as the same double", what);
    } else {
      // Rounded to `digits` significant digits: within 5 * 10^-digits of it.
      const TFloat tolerance = 5.000001L * std::pow(10.0L, -digits) * std::fabs(static_cast<TFloat>(x));
      Check(std::fabs(back - static_cast<TFloat>(x)) <= tolerance, "reads back within its rounding", what);
    }
  }
}

void CheckFixed(TFloat x) {
  for (const int decimals : {0, 1, 10}) {
    // Decimals 0, 1 and 10 cover no point at all, a short fraction and a long one.
    const std::string s = FormatFixed(x, 1, decimals);
    const std::string what = "FormatFixed(" + FormatSignificant(static_cast<double>(x), 17) + ", 1, " +
                             std::to_string(decimals) + ") = \"" + s + "\"";
    Check(s.find(',') == std::string::npos, "a point, never a comma", what);
    if (!std::isfinite(x)) {
      // This formatter writes non-finite values in capitals, unlike FormatSignificant above.
      Check(s == "NAN" || s == "INF" || s == "-INF", "text of a non-finite value", what);
      continue;
    }
    Check(OnlyChars(s, "0123456789.-+e"), "characters of a number", what);
    const TFloat back = ParseNumber(s);
    if (s.find('e') == std::string::npos) {
      const std::size_t point = s.find('.');
      // With no point the text shows zero decimals, which matches only the 0 case.
      const std::size_t shown = point == std::string::npos ? 0 : s.size() - point - 1;
      Check(shown == static_cast<std::size_t>(decimals), "exactly the asked decimals", what);
      // 18 significant digits, then the decimals.
      const TFloat tolerance = 0.5000001L * std::pow(10.0L, -decimals) + 6e-18L * std::fabs(x);
      Check(std::fabs(back - x) <= tolerance, "reads back within its rounding", what);
    } else {
      // Only numbers of 1e17 or more may switch to an exponent, and then they must still hold
      // about 18 digits.
      Check(std::fabs(x) >= 1e17L, "scientific form only for long integer parts", what);
      Check(std::fabs(back - x) <= 6e-18L * std::fabs(x), "reads back within 18 digits", what);
    }
  }
}

// --- The window -------------------------------------------------------------------

class Reader {
 public:
  // Reads the fuzz bytes front to back; past the end byte() yields 0 and bytes() a shorter or
  // empty string, so even an empty input decodes to a definite sequence of steps.
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return size_ == 0; }
  std::uint8_t byte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  std::string bytes(std::size_t n) {
    n = std::min(n, size_);
    std::string s(reinterpret_cast<const char*>(data_), n);
    data_ += n;
    size_ -= n;
    return s;
  }

 private:
  // Next unread byte.
  const std::uint8_t* data_;
  // Bytes still unread.
  std::size_t size_;
};

// Texts that mean something to the parse or to the ranges.
const char* const kTokens[] = {
    "",        "0",     "-1",   "abc", "12,5",   "1e4000",  "-1e4000", "1e-4000", "1e5000", "nan",
    "inf",     "0x10",  "1e",   ".",   "-",      "+.5e-3",  " 7",      "3000",    "6000",   "20",
    "0.0001",  "1e-30", "1e30", "-0",  "4.0E62", "1.0E+55", "297.6",   "694.4",   "1e308",  "1e-308",
    "4e-4951", "2",     "89",   "90",  "180",    "0.7",     "1.45",    "532",     "3970",   "10778",
    "59",      "496",   "168",  "440", "221",    "10",      "1.0E+61", "25.0",    "1e-20"};

// Every edit of the window, the numeric inputs first so that they are chosen
// more often.
const std::vector<ControlId>& Edits() {
  // Built once on first use; a control in the first list that the catalogue also reports as an
  // edit appears twice, doubling its chance of being picked.
  static const std::vector<ControlId> edits = [] {
    std::vector<ControlId> list = {
        ControlId::Edit4,      ControlId::Edit1,      ControlId::Edit5,      ControlId::Edit6,
        ControlId::Edit174,    ControlId::Edit175,    ControlId::Edit176,    ControlId::Edit165,
        ControlId::Edit166,    ControlId::Edit179,    ControlId::Edit180,    ControlId::Edit181,
        ControlId::Edit182,    ControlId::Edit183,    ControlId::Edit188,    ControlId::Edit173,
        ControlId::Edit177,    ControlId::Edit167,    ControlId::Edit170,    ControlId::Edit184,
        ControlId::Edit185,    ControlId::Edit164,    ControlId::Edit178,    ControlId::MaskEdit5,
        ControlId::Edit231,    ControlId::Edit93,     ControlId::Edit94,     ControlId::Edit96,
        ControlId::Edit15,     ControlId::Edit2,      ControlId::Edit3,      ControlId::Edit60,
        ControlId::MaskEdit13, ControlId::MaskEdit30, ControlId::MaskEdit28, ControlId::MaskEdit32,
        ControlId::MaskEdit15, ControlId::MaskEdit17, ControlId::MaskEdit16, ControlId::MaskEdit18,
        ControlId::Edit189,    ControlId::Edit193,    ControlId::MaskEdit2,  ControlId::MaskEdit4};
    // Adds every Edit and MaskEdit the catalogue holds, so no text input is out of reach.
    for (const ControlEntry& entry : Catalogue()) {
      const ControlKind kind = KindOf(entry.id);
      if (kind == ControlKind::Edit || kind == ControlKind::MaskEdit) list.push_back(entry.id);
    }
    return list;
  }();
  return edits;
}

std::string DecodeText(Reader& in) {
  // The mode byte picks one of four sources of text: raw bytes, a token, a long repetition or a
  // formatted double.
  const std::uint8_t mode = in.byte() % 4;
  switch (mode) {
    case 0:
      // Raw bytes, 0 to 47 of them, unprintable ones included.
      return in.bytes(in.byte() % 48);
    case 1:
      return kTokens[in.byte() % (sizeof kTokens / sizeof kTokens[0])];
    case 2: {
      // A long text: a few bytes repeated to ten thousand characters.
      const std::string unit = in.bytes(1 + in.byte() % 8);
      // A 3-byte unit is appended 3334 times, giving 10002 characters, since the size is tested
      // before each append; an exhausted input leaves the unit empty and the text empty.
      std::string text;
      while (!unit.empty() && text.size() < 10000) text += unit;
      return text;
    }
    default: {
      // A number as the tool itself would write it.
      double x = 0;
      // When fewer than eight bytes remain, the rest of x keeps the zero bytes it started with.
      const std::string raw = in.bytes(sizeof x);
      std::memcpy(&x, raw.data(), raw.size());
      // 1 to 17 significant digits.
      return FormatSignificant(x, 1 + in.byte() % 17);
    }
  }
}

// Whether the loops an event may run stay small. The tool refuses only loops
// that would never end or could not be counted; a long one runs until
// cancelled, and a fuzz input must stay well under a second.
constexpr TFloat kMaxScanSamples = 1000;
constexpr TFloat kMaxDispersionEvaluations = 25000;
constexpr TFloat kMaxMapCells = 1500;

// True when the loop runs forward and its step count exceeds limit or cannot be compared: from 0
// to 3000 in steps of 1 is 3000 > 1000 samples, so long; a NaN count also counts as long through
// the negated test.
bool LongLoop(TFloat from, TFloat bound, TFloat step, TFloat limit) {
  return from < bound && step > 0 && !((bound - from) / step <= limit);
}

bool WithinBudget(const Form& form) {
  // The velocity step is shared by the scan and the dispersion loop.
  const TFloat vStep = form.number(ControlId::Edit179);
  if (LongLoop(form.number(ControlId::Edit180), form.number(ControlId::Edit181), vStep, kMaxScanSamples)) {
    return false;
  }
  // With CheckBox22 set, the dispersion reuses the scan's velocity range.
  const bool coupled = form.checked(ControlId::CheckBox22);
  const TFloat vLow = form.number(coupled ? ControlId::Edit180 : ControlId::Edit173);
  const TFloat vHigh = form.number(coupled ? ControlId::Edit181 : ControlId::Edit177);
  // Degrees to radians; the angle count is the span between the two constants divided by this
  // step, rounded up, and a zero or negative step counts as no angles.
  const TFloat thetaStep = form.number(ControlId::Edit188) * (3.141592654L / 180);
  const TFloat angles =
      thetaStep > 0 ? std::ceil((1.5533430344777779L - 0.017453292522222223L) / thetaStep) : 0;
  // The negated test also rejects a NaN count.
  if (!(angles <= 1e6L)) return false;
  // The dispersion budget is shared among the angles: with 100 angles only 25000 / 3 / 100, about
  // 83 velocity steps, are allowed.
  if (LongLoop(vLow, vHigh, vStep, kMaxDispersionEvaluations / 3 / std::max<TFloat>(angles, 1))) return false;

  // The map of the chosen pair: about N columns by (y range / step) rows.
  static const ControlId kRangeMin[] = {ControlId::MaskEdit30, ControlId::MaskEdit32, ControlId::MaskEdit17,
                                        ControlId::MaskEdit18};
  static const ControlId kRangeMax[] = {ControlId::MaskEdit13, ControlId::MaskEdit28, ControlId::MaskEdit15,
                                        ControlId::MaskEdit16};
  // The map is sized only for a pair of distinct axes from the four ranges, the x item before the
  // y item; other selections are not budgeted here.
  const int x = form.itemIndex(ControlId::RadioGroup1);
  const int y = form.itemIndex(ControlId::RadioGroup2);
  if (x >= 0 && y >= 0 && x < 4 && y < 4 && x < y) {
    const TFloat xr = form.number(kRangeMax[x]) - form.number(kRangeMin[x]);
    const TFloat yr = form.number(kRangeMax[y]) - form.number(kRangeMin[y]);
    // The column step is the x range over 42; rows run over the y range plus four steps, and at
    // most 1500 / 45, about 33, rows pass: xr = 42 and yr = 100 give 104 rows, so the action is
    // skipped.
    const TFloat s = xr / 42;
    if (LongLoop(0, std::fabs(yr) + 4 * std::fabs(s), std::fabs(s), kMaxMapCells / 45)) return false;
  }
  return true;
}

struct Window {
  // Owns the form, model and canvas the events work on.
  FormEvents events;
  // Every text the fault reporter received, in order.
  std::vector<std::string> faults;
};

void CheckEventEnded(Window& w, std::size_t faultsBefore, const std::string& step) {
  Check(w.events.depth() == 0, "the event unwound completely", step);
  // faults only grows here, so the difference is the number of reports this one event added.
  Check(w.faults.size() - faultsBefore <= 1, "at most one report per event", step);
  for (std::size_t i = faultsBefore; i < w.faults.size(); ++i) {
    // The report is shown through Excerpt so that a long or binary text stays readable in the
    // failure message.
    Check(IsIntendedFaultText(w.faults[i]), "only the tool's own fault texts",
          step + " reported \"" + Excerpt(w.faults[i]) + '"');
  }
}

// One action of the user, as decoded from the input.
struct Action {
  // Which FormEvents entry Perform calls.
  enum Kind { Key, Click, Slider, Radio, CheckBox } kind;
  ControlId control{};
  int value = 0;  // key, position, item, or check state
  // Label used as the step text in failure messages.
  std::string name;
};

Action DecodeAction(Reader& in, const Form& form) {
  using C = ControlId;
  static const C kButtons[] = {C::Button1, C::Button4, C::Button5, C::Button6, C::Button7, C::Button8};
  static const C kSliders[] = {C::ScrollBar1, C::ScrollBar2, C::ScrollBar3,  C::ScrollBar4, C::ScrollBar5,
                               C::ScrollBar6, C::ScrollBar9, C::ScrollBar10, C::TrackBar1};
  // The map's resolution stays at "S".
  static const C kGroups[] = {C::RadioGroup3, C::RadioGroup4, C::RadioGroup1, C::RadioGroup2};
  static const C kCheckBoxes[] = {C::CheckBox21, C::CheckBox22, C::CheckBox25, C::CheckBox26,
                                  C::CheckBox9,  C::CheckBox10, C::CheckBox23, C::CheckBox24,
                                  C::CheckBox5,  C::CheckBox1,  C::CheckBox16, C::CheckBox27};
  // Three bytes are taken for every action, even when a key press needs only one, so each action
  // consumes the same amount of input.
  const std::uint8_t kind = in.byte() % 6;
  const std::uint8_t a = in.byte();
  const std::uint8_t b = in.byte();
  Action act{};
  switch (kind) {
    case 0:
      act.kind = Action::Key;
      // Enter, Escape or a plain letter.
      act.value = a % 3 == 0 ? 13 : a % 3 == 1 ? 27 : 'a';
      act.name = "FormKeyPress(" + std::to_string(act.value) + ")";
      break;
    case 1:
      act.kind = Action::Click;
      act.control = kButtons[a % std::size(kButtons)];
      act.name = std::string("click ") + ControlName(act.control);
      break;
    case 2: {
      act.kind = Action::Slider;
      act.control = kSliders[a % std::size(kSliders)];
      const ControlEntry& entry = EntryOf(act.control);
      // Either end, the default or anything between.
      const long long span = entry.maximum - entry.minimum;
      act.value = b == 1 ? entry.position : entry.minimum + static_cast<int>(b * span / 255);
      act.name = std::string(ControlName(act.control)) + " to " + std::to_string(act.value);
      break;
    }
    case 3:
      act.kind = Action::Radio;
      act.control = kGroups[a % std::size(kGroups)];
      // Any item of the group, taken modulo its item count.
      act.value = static_cast<int>(b % EntryOf(act.control).items.size());
      act.name = std::string(ControlName(act.control)) + " item " + std::to_string(act.value);
      break;
    default:
      act.kind = Action::CheckBox;
      act.control = kCheckBoxes[a % std::size(kCheckBoxes)];
      // Always the opposite of the current state, so the toggle changes the box.
      act.value = form.checked(act.control) ? 0 : 1;
      act.name = std::string(ControlName(act.control)) + (act.value ? " on" : " off");
      break;
  }
  return act;
}

// The form as the action's first operation leaves it: the velocity sliders
// write the scan range before anything reads it.
Form FormAfter(const Form& form, const Action& act) {
  // A copy, so the budget check sees the action's settings without touching the real form.
  Form after = form;
  if (act.kind == Action::Slider && act.control == ControlId::ScrollBar1) {
    // Mirrors what the first velocity slider writes, so the scan range checked is the one the
    // event will use.
    after.setText(ControlId::Edit180, FormatSignificant(act.value, DigitsConstant));
  }
  if (act.kind == Action::Slider && act.control == ControlId::ScrollBar2) {
    after.setText(ControlId::Edit181, FormatSignificant(act.value, DigitsConstant));
  }
  if (act.kind == Action::CheckBox && act.control == ControlId::CheckBox22) {
    after.setChecked(ControlId::CheckBox22, act.value != 0);
  }
  if (act.kind == Action::Radio) after.setItemIndex(act.control, act.value);
  // The other actions change nothing WithinBudget reads before their loops run.
  return after;
}

// Sends the decoded action to the matching FormEvents entry; any fault it reports arrives through
// the window's reporter.
void Perform(FormEvents& e, const Action& act) {
  switch (act.kind) {
    case Action::Key:
      e.FormKeyPress(act.value);
      break;
    case Action::Click:
      e.click(act.control);
      break;
    case Action::Slider:
      e.setPosition(act.control, act.value);
      break;
    case Action::Radio:
      e.selectItem(act.control, act.value);
      break;
    case Action::CheckBox:
      e.toggle(act.control, act.value != 0);
      break;
  }
}

}  // namespace

void RunNumberText(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Every byte sequence is parsed, even those the reference cannot judge.
  const TFloat value = ParseNumber(text);
  if (ReferenceApplies(text)) {
    const TFloat reference = CReference(text);
    Check(SameValue(value, reference), "the parse agrees with the C library's decimal conversion",
          "\"" + Excerpt(text) + "\" gave " + FormatSignificant(static_cast<double>(value), 17) +
              ", expected " + FormatSignificant(static_cast<double>(reference), 17));
  }
  CheckFixed(value);
  // The same bytes also serve as a raw double, which reaches NaNs, infinities and subnormals that
  // decimal text rarely produces.
  if (size >= sizeof(double)) {
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    CheckSignificant(x);
    CheckFixed(static_cast<TFloat>(x));
    // The parsed value becomes the imaginary part, so both text paths meet in one complex text.
    const std::string complex = FormatComplex({static_cast<TFloat>(x), value}, 1, 10);
    Check(complex.find(',') == std::string::npos, "a point, never a comma", complex);
    // The imaginary part is joined by "  + j " or "  - j " according to its sign.
    Check(complex.find("  + j ") != std::string::npos || complex.find("  - j ") != std::string::npos,
          "a complex text has its j", complex);
  }
}

void RunFormEvents(const std::uint8_t* data, std::size_t size) {
  Reader in(data, size);
  Window w;
  // The lambda holds w by reference; it cannot outlive w because events is a member of w.
  w.events.setFaultReporter([&w](const std::string& text) { w.faults.push_back(text); });
  // A skipped action still counts as a step, so at most kMaxSteps steps run whatever the input.
  for (int n = 0; n < kMaxSteps && !in.empty(); ++n) {
    if (in.byte() % 2 == 0) {
      const std::vector<ControlId>& edits = Edits();
      // Two bytes give 0 to 65535 before the modulo, so a list longer than 256 entries can still
      // be reached.
      const std::size_t pick = (static_cast<std::size_t>(in.byte()) << 8 | in.byte()) % edits.size();
      w.events.workspace().form.setText(edits[pick], DecodeText(in));
      continue;
    }
    const Action act = DecodeAction(in, w.events.workspace().form);
    // Judged on the form as the action would leave it, because the sliders and boxes change the
    // ranges before the loops read them.
    if (!WithinBudget(FormAfter(w.events.workspace().form, act))) continue;
    const std::size_t before = w.faults.size();
    Perform(w.events, act);
    CheckEventEnded(w, before, act.name);
  }
}

}  // namespace bls::test
