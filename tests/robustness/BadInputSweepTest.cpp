// Hostile texts in the numeric edits, followed by the events that read them.
//
// For every edit and every text: a window at its defaults (plus the few
// control states under which the edit is read at all) gets the text, then runs
// the events that read the edit, in a fixed order. Each event must end, within
// a generous time, either completing or stopping with one fault that the tool
// reports on purpose. Then the text and the controls go back to their
// defaults ("Take starting data" for an edit it copies) and the same events run
// again: each must leave exactly the canvas and the control texts that a fresh
// window shows after the same events. Whatever the bad text did to the model
// must not outlive it.
//
// Which events read which edit decides the cost: the scan-based events run
// for the edits they read, the dispersion curves and the maps only for the
// edits they read. The 14 table columns behave alike except for the angle
// selection, so the maps, which read every column the same way through the
// correlator, are swept with column A1 only.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "form/Catalogue.h"
#include "model/StartingData.h"
#include "numeric/Faults.h"
#include "robustness/SweepSupport.h"

namespace bls::test {
namespace {

using C = ControlId;

// The events of the sweep, in the order they run. Slider events set the
// position and run the handler, so they run even when the position is
// already there; radio and check-box events likewise.
enum EventBit : std::uint32_t {
  kAngleBeforeTake = 1u << 0,  // the live angle edit against the stored angle
  kTake = 1u << 1,             // "Take starting data"
  kEnter = 1u << 2,
  kDetG = 1u << 3,
  kAngle = 1u << 4,  // "Angle of incid.": the edit's column
  kBulkOn = 1u << 5,
  kGridsOn = 1u << 6,
  kRedraw = 1u << 7,
  kDispersions = 1u << 8,
  kMap = 1u << 9,
  kModifiedToStarting = 1u << 10,
  kHandy5 = 1u << 11,
  kHandy6 = 1u << 12,
  kHandy9 = 1u << 13,
  kHandy10 = 1u << 14,
  kAxisMin = 1u << 15,
  kAxisMax = 1u << 16,
  kAxisMode = 1u << 17,
  kFine = 1u << 18,
  kVelocityMin = 1u << 19,
  kVelocityMax = 1u << 20,
  kBulkOff = 1u << 21,
  kGridsOff = 1u << 22,
  kEventCount = 23,
};

const char* EventName(std::uint32_t bit) {
  switch (bit) {
    case kAngleBeforeTake:
      return "RadioGroup3Click before Take starting data";
    case kTake:
      return "Button5Click";
    case kEnter:
      return "FormKeyPress(13)";
    case kDetG:
      return "Button7Click";
    case kAngle:
      return "RadioGroup3Click";
    case kBulkOn:
      return "CheckBox25Click (on)";
    case kGridsOn:
      return "CheckBox26Click (on)";
    case kRedraw:
      return "Button1Click";
    case kDispersions:
      return "Button4Click";
    case kMap:
      return "Button6Click";
    case kModifiedToStarting:
      return "Button8Click";
    case kHandy5:
      return "ScrollBar5Change";
    case kHandy6:
      return "ScrollBar6Change";
    case kHandy9:
      return "ScrollBar9Change";
    case kHandy10:
      return "ScrollBar10Change";
    case kAxisMin:
      return "ScrollBar3Change";
    case kAxisMax:
      return "ScrollBar4Change";
    case kAxisMode:
      return "RadioGroup4Click";
    case kFine:
      return "TrackBar1Change";
    case kVelocityMin:
      return "ScrollBar1Change";
    case kVelocityMax:
      return "ScrollBar2Change";
    case kBulkOff:
      return "CheckBox25Click (off)";
    case kGridsOff:
      return "CheckBox26Click (off)";
    default:
      return "?";
  }
}

void RunEvent(FormEvents& e, std::uint32_t bit, int column) {
  Form& form = e.workspace().form;
  const auto slider = [&](C id, int position, void (FormEvents::*handler)()) {
    form.setPosition(id, position);
    (e.*handler)();
  };
  switch (bit) {
    case kAngleBeforeTake:
    case kAngle:
      form.setItemIndex(C::RadioGroup3, column);
      e.RadioGroup3Click();
      break;
    case kTake:
      e.Button5Click();
      break;
    case kEnter:
      e.FormKeyPress(13);
      break;
    case kDetG:
      e.Button7Click();
      break;
    case kBulkOn:
    case kBulkOff:
      form.setChecked(C::CheckBox25, bit == kBulkOn);
      e.CheckBox25Click();
      break;
    case kGridsOn:
    case kGridsOff:
      form.setChecked(C::CheckBox26, bit == kGridsOn);
      e.CheckBox26Click();
      break;
    case kRedraw:
      e.Button1Click();
      break;
    case kDispersions:
      e.Button4Click();
      break;
    case kMap:
      e.Button6Click();
      break;
    case kModifiedToStarting:
      e.Button8Click();
      break;
    case kHandy5:
      slider(C::ScrollBar5, 100, &FormEvents::ScrollBar5Change);
      break;
    case kHandy6:
      slider(C::ScrollBar6, -100, &FormEvents::ScrollBar6Change);
      break;
    case kHandy9:
      slider(C::ScrollBar9, 200, &FormEvents::ScrollBar9Change);
      break;
    case kHandy10:
      slider(C::ScrollBar10, -200, &FormEvents::ScrollBar10Change);
      break;
    case kAxisMin:
      slider(C::ScrollBar3, 7, &FormEvents::ScrollBar3Change);
      break;
    case kAxisMax:
      slider(C::ScrollBar4, 3, &FormEvents::ScrollBar4Change);
      break;
    case kAxisMode:
      form.setItemIndex(C::RadioGroup4, 2);
      e.RadioGroup4Click();
      break;
    case kFine:
      slider(C::TrackBar1, 20, &FormEvents::TrackBar1Change);
      break;
    case kVelocityMin:
      slider(C::ScrollBar1, 2500, &FormEvents::ScrollBar1Change);
      break;
    case kVelocityMax:
      slider(C::ScrollBar2, 8000, &FormEvents::ScrollBar2Change);
      break;
    default:
      break;
  }
}

// Events that cost next to nothing; every edit gets them.
constexpr std::uint32_t kCheap =
    kTake | kBulkOn | kGridsOn | kModifiedToStarting | kFine | kBulkOff | kGridsOff;
// Events that draw the det_g scan (a few milliseconds each).
constexpr std::uint32_t kScanEvents =
    kEnter | kDetG | kAngle | kRedraw | kAxisMin | kAxisMax | kAxisMode | kVelocityMin | kVelocityMax;
constexpr std::uint32_t kHandy = kHandy5 | kHandy6 | kHandy9 | kHandy10;
constexpr std::uint32_t kEverything = kCheap | kScanEvents | kHandy | kDispersions | kMap;

// Control states under which an edit is read at all.
enum class Context {
  Defaults,
  Uncoupled,  // "Couple figs." off: the dispersion plot has its own v range
  AbsMode,    // det_g axis "Abs": Min / Max instead of Min_Lg / Max_Lg
  LayerPair,  // map of c11_L against c12_L
};

const char* ContextName(Context c) {
  switch (c) {
    case Context::Defaults:
      return "defaults";
    case Context::Uncoupled:
      return "Couple figs. off";
    case Context::AbsMode:
      return "axis Abs";
    case Context::LayerPair:
      return "map c11_L x c12_L";
  }
  return "?";
}

void ApplyContext(Form& form, Context c) {
  switch (c) {
    case Context::Defaults:
      break;
    case Context::Uncoupled:
      form.setChecked(C::CheckBox22, false);
      break;
    case Context::AbsMode:
      form.setItemIndex(C::RadioGroup4, 1);
      break;
    case Context::LayerPair:
      form.setItemIndex(C::RadioGroup1, 2);
      form.setItemIndex(C::RadioGroup2, 3);
      break;
  }
}

struct EditCase {
  EditCase(ControlId id, std::uint32_t eventMask, bool copiedByTake = false, Context ctx = Context::Defaults,
           int tableColumn = 0, std::optional<ControlId> rangeOtherEnd = std::nullopt)
      : edit(id),
        events(eventMask),
        copied(copiedByTake),
        context(ctx),
        column(tableColumn),
        otherEnd(rangeOtherEnd) {}

  ControlId edit;
  std::uint32_t events;
  bool copied;      // read by "Take starting data"
  Context context;  // the control states under which the edit is read
  int column;       // the table column the angle events select
  // The other end of the range this edit bounds, if any: the sweep adds a
  // text equal to it (an empty range) and one beyond it (a reversed range).
  std::optional<ControlId> otherEnd;
};

bool SmallSweep() {
  if (const char* env = std::getenv("BLS_SWEEP")) return std::strcmp(env, "small") == 0;
  return SanitizedBuild();
}

// A long digit string: the parse reads all of it and overflows to infinity.
std::string LongText() {
  std::string text;
  while (text.size() < 10000) text += "1234567890";
  return text;
}

std::vector<std::string> TextsFor(const EditCase& c, const Form& defaults) {
  std::vector<std::string> texts;
  if (SmallSweep()) {
    texts = {"", "-1", "1e4000", "1e-4000", LongText()};
  } else {
    texts = {"",        "0",      "-1",  "abc", "12,5", "1e4000",  "-1e4000",
             "1e-4000", "1e5000", "nan", "inf", "0x10", LongText()};
  }
  if (c.otherEnd) {
    const TFloat own = defaults.number(c.edit);
    const TFloat other = defaults.number(*c.otherEnd);
    texts.push_back(defaults.text(*c.otherEnd));
    // As far beyond the other end as the default lies before it.
    texts.push_back(FormatSignificant(static_cast<double>(other + (other - own)), DigitsPrecise));
  }
  return texts;
}

// --- The edits, grouped as the tests are -----------------------------------

std::vector<EditCase> TableCases() {
  std::vector<EditCase> cases;
  const bool small = SmallSweep();
  for (int k = 0; k < kAngleCount; ++k) {
    if (small && k != 0 && k != 4) continue;  // A1 and A5, the default scan angle
    const TableColumn& col = TableColumnOf(k);
    // The map reads every column alike through the correlator: column A1
    // stands for all.
    const std::uint32_t map = k == 0 ? std::uint32_t{kMap} : 0u;
    cases.push_back(
        {col.angle, kCheap | kAngleBeforeTake | kDetG | kAngle | map, true, Context::Defaults, k});
    for (const ControlId id : {col.freqR, col.uncR, col.freqS1, col.uncS1}) {
      cases.push_back({id, kCheap | kDetG | kAngle | map, true, Context::Defaults, k});
    }
  }
  return cases;
}

std::vector<EditCase> DataCases() {
  return {
      {C::Edit4, kEverything, true},    // laser line: copied and read live
      {C::Edit6, kEverything, true},    // thickness: copied and read live
      {C::Edit1, kEverything, false},   // substrate density
      {C::Edit5, kEverything, false},   // layer density
      {C::Edit174, kEverything, true},  // starting constants
      {C::Edit175, kEverything, true}, {C::Edit165, kEverything, true},
      {C::Edit166, kEverything, true}, {C::Edit176, kCheap | kDetG, true},  // read, but used by nothing
  };
}

std::vector<EditCase> ScanRangeCases() {
  const std::uint32_t scan = kCheap | kScanEvents | kHandy | kDispersions;
  return {
      {C::Edit179, scan, false},
      {C::Edit180, kEverything, false, Context::Defaults, 0, C::Edit181},
      {C::Edit181, kEverything, false, Context::Defaults, 0, C::Edit180},
  };
}

std::vector<EditCase> DispersionCases() {
  const std::uint32_t plot = kCheap | kScanEvents | kDispersions;
  return {
      {C::Edit182, kCheap | kDispersions, false},
      {C::Edit183, kCheap | kDispersions, false},
      {C::Edit188, kCheap | kDispersions, false},
      {C::Edit167, plot, false, Context::Defaults, 0, C::Edit170},
      {C::Edit170, plot, false, Context::Defaults, 0, C::Edit167},
      {C::Edit173, plot, false, Context::Uncoupled, 0, C::Edit177},
      {C::Edit177, plot, false, Context::Uncoupled, 0, C::Edit173},
  };
}

std::vector<EditCase> DetGBoundCases() {
  const std::uint32_t plot = kCheap | kScanEvents;
  return {
      {C::Edit184, plot, false, Context::Defaults, 0, C::Edit185},
      {C::Edit185, plot, false, Context::Defaults, 0, C::Edit184},
      {C::Edit164, plot, false, Context::AbsMode, 0, C::Edit178},
      {C::Edit178, plot, false, Context::AbsMode, 0, C::Edit164},
  };
}

std::vector<EditCase> CorrelatorCases() {
  const std::uint32_t fit = kCheap | kDetG | kHandy | kMap;
  return {{C::MaskEdit5, fit, false}, {C::Edit231, fit, false}};
}

// The Handy Mode range labels: only the map reads them, and "Take starting
// data" and "modyfied->starting" overwrite them, so those stay out.
std::vector<EditCase> MapRangeCases() {
  const std::uint32_t map = (kCheap & ~(kTake | kModifiedToStarting)) | kMap;
  return {
      {C::MaskEdit30, map, false, Context::Defaults, 0, C::MaskEdit13},
      {C::MaskEdit13, map, false, Context::Defaults, 0, C::MaskEdit30},
      {C::MaskEdit32, map, false, Context::Defaults, 0, C::MaskEdit28},
      {C::MaskEdit28, map, false, Context::Defaults, 0, C::MaskEdit32},
      {C::MaskEdit17, map, false, Context::LayerPair, 0, C::MaskEdit15},
      {C::MaskEdit15, map, false, Context::LayerPair, 0, C::MaskEdit17},
      {C::MaskEdit18, map, false, Context::LayerPair, 0, C::MaskEdit16},
      {C::MaskEdit16, map, false, Context::LayerPair, 0, C::MaskEdit18},
  };
}

// The modified-constant displays, which the bulk velocities read back. The
// events that rewrite them first ("Take starting data", the sliders) stay out.
std::vector<EditCase> ReadBackCases() {
  const std::uint32_t bulk =
      kEnter | kRedraw | kBulkOn | kAxisMin | kVelocityMin | kFine | kBulkOff | kGridsOn | kGridsOff;
  return {{C::Edit189, bulk, false},
          {C::Edit193, bulk, false},
          {C::MaskEdit2, bulk, false},
          {C::MaskEdit4, bulk, false}};
}

// Every other edit of the window: no operation reads it before writing it,
// so the cheap events are enough to show that its text is harmless.
std::vector<EditCase> OtherEditCases() {
  std::vector<ControlId> swept;
  for (const auto& group : {TableCases(), DataCases(), ScanRangeCases(), DispersionCases(), DetGBoundCases(),
                            CorrelatorCases(), MapRangeCases(), ReadBackCases()}) {
    for (const EditCase& c : group) swept.push_back(c.edit);
  }
  std::vector<EditCase> cases;
  int n = 0;
  for (const ControlEntry& entry : Catalogue()) {
    const ControlKind kind = KindOf(entry.id);
    if (kind != ControlKind::Edit && kind != ControlKind::MaskEdit) continue;
    if (std::find(swept.begin(), swept.end(), entry.id) != swept.end()) continue;
    if (SmallSweep() && n++ % 5 != 0) continue;
    cases.push_back({entry.id, kCheap, false});
  }
  return cases;
}

// --- The sweep ---------------------------------------------------------------

struct Counts {
  long inputs = 0;
  long events = 0;
  long faults = 0;
  std::chrono::steady_clock::duration slowest{};
  std::string slowestEvent;
};

// What a fresh window shows after each event of a sequence: the hash of the
// canvas and the controls.
struct Expected {
  std::uint64_t canvasHash;
  std::vector<ControlState> controls;
};

// Four independent lanes over pairs of pixels: fast enough to fingerprint the
// canvas after every event of the sweep.
std::uint64_t Hash(const std::vector<Rgb>& pixels) {
  std::uint64_t lanes[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                            0x27D4EB2F165667C5ull};
  const std::size_t words = pixels.size() / 2;
  std::size_t i = 0;
  for (; i + 4 <= words; i += 4) {
    for (std::size_t lane = 0; lane < 4; ++lane) {
      std::uint64_t w;
      std::memcpy(&w, pixels.data() + 2 * (i + lane), sizeof w);
      lanes[lane] = (lanes[lane] ^ w) * 0x9FB21C651E98DF25ull;
      lanes[lane] ^= lanes[lane] >> 29;
    }
  }
  std::uint64_t h = lanes[0] ^ (lanes[1] << 1) ^ (lanes[2] << 2) ^ (lanes[3] << 3);
  for (std::size_t p = 2 * i; p < pixels.size(); ++p) h = (h ^ pixels[p]) * 0x100000001B3ull;
  return h;
}

std::vector<ControlState> Controls(const Form& form) {
  std::vector<ControlState> controls;
  controls.reserve(kControlCount);
  for (int i = 0; i < kControlCount; ++i) {
    const auto id = static_cast<ControlId>(i);
    controls.push_back({form.text(id), form.checked(id), form.itemIndex(id), form.position(id)});
  }
  return controls;
}

class Sweep {
 public:
  Sweep() : watchdog_(std::chrono::seconds(SanitizedBuild() ? 1800 : 300)) {}

  void run(const std::vector<EditCase>& cases) {
    // The sanitizer build takes every other edit of each group.
    for (std::size_t i = 0; i < cases.size(); i += SmallSweep() ? 2 : 1) {
      const EditCase& c = cases[i];
      for (const std::string& text : TextsFor(c, prototype(c.context).events->workspace().form))
        runCase(c, text);
    }
    std::printf(
        "[sweep] inputs tried %ld, events run %ld, faults reported %ld, crashes 0, hangs 0; slowest "
        "event %lld ms (%s)\n",
        counts_.inputs, counts_.events, counts_.faults,
        static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(counts_.slowest).count()),
        counts_.slowestEvent.c_str());
  }

 private:
  struct Prototype {
    std::unique_ptr<FormEvents> events;
    Snapshot defaults;
  };

  // A fresh window in the given context.
  Prototype& prototype(Context context) {
    auto it = prototypes_.find(context);
    if (it == prototypes_.end()) {
      auto e = std::make_unique<FormEvents>();
      e->setFaultReporter([](const std::string& text) { ADD_FAILURE() << "fresh window faulted: " << text; });
      ApplyContext(e->workspace().form, context);
      Snapshot defaults = TakeSnapshot(e->workspace());
      it = prototypes_.emplace(context, Prototype{std::move(e), std::move(defaults)}).first;
    }
    return it->second;
  }

  // A platform repaint, then grids off: what the canvas shows and the pen and
  // brush it holds no longer depend on what ran before. Selecting a column
  // without a stored angle keeps the previous angle selection, so such a case
  // first selects the default angle, as a fresh window would have it after
  // its first scan.
  static void Settle(FormEvents& e, const EditCase& c, const Snapshot& defaults) {
    Form& form = e.workspace().form;
    refreshWindow(e.workspace().canvas);
    form.setChecked(C::CheckBox26, false);
    e.CheckBox26Click();
    if ((c.events & (kAngle | kAngleBeforeTake)) != 0 &&
        defaults.controls[static_cast<std::size_t>(Index(TableColumnOf(c.column).angle))].text.empty()) {
      e.RadioGroup3Click();
    }
    if (c.copied) e.Button5Click();
  }

  static std::vector<std::uint32_t> Sequence(std::uint32_t mask) {
    std::vector<std::uint32_t> bits;
    for (std::uint32_t i = 0; i < kEventCount; ++i) {
      if (mask & (1u << i)) bits.push_back(1u << i);
    }
    return bits;
  }

  const std::vector<Expected>& expected(const EditCase& c) {
    const auto key = std::make_tuple(c.context, c.events, c.copied, c.column);
    auto it = expected_.find(key);
    if (it != expected_.end()) return it->second;
    const Prototype& proto = prototype(c.context);
    FormEvents fresh = *proto.events;
    Settle(fresh, c, proto.defaults);
    std::vector<Expected> list;
    for (const std::uint32_t bit : Sequence(c.events)) {
      RunEvent(fresh, bit, c.column);
      list.push_back({Hash(fresh.workspace().canvas.pixels()), Controls(fresh.workspace().form)});
    }
    return expected_.emplace(key, std::move(list)).first->second;
  }

  // The full picture of a fresh window after the first n + 1 events, for the
  // message of a mismatch.
  Snapshot freshAfter(const EditCase& c, std::size_t n) {
    const Prototype& proto = prototype(c.context);
    FormEvents fresh = *proto.events;
    Settle(fresh, c, proto.defaults);
    const auto bits = Sequence(c.events);
    for (std::size_t i = 0; i <= n; ++i) RunEvent(fresh, bits[i], c.column);
    return TakeSnapshot(fresh.workspace());
  }

  // One event of the user, timed, watched and checked: it ends, and it either
  // completes or reports exactly one intended fault.
  void runWatched(FormEvents& e, std::vector<std::string>& faults, const std::string& what,
                  const std::function<void()>& event) {
    const std::size_t before = faults.size();
    watchdog_.arm(what);
    const auto start = std::chrono::steady_clock::now();
    event();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    watchdog_.disarm();
    ++counts_.events;
    if (elapsed > counts_.slowest) {
      counts_.slowest = elapsed;
      counts_.slowestEvent = what;
    }
    const auto bound = std::chrono::seconds(SanitizedBuild() ? 200 : 20);
    EXPECT_LT(elapsed, bound) << what << " took "
                              << std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()
                              << " ms";
    EXPECT_EQ(e.depth(), 0) << what;
    EXPECT_LE(faults.size() - before, 1u) << what << " reported more than one fault";
    for (std::size_t i = before; i < faults.size(); ++i) {
      EXPECT_TRUE(IsIntendedFaultText(faults[i])) << what << " reported \"" << faults[i] << '"';
    }
    counts_.faults += static_cast<long>(faults.size() - before);
  }

  void runCase(const EditCase& c, const std::string& text) {
    ++counts_.inputs;
    const std::string shown =
        text.size() > 40 ? text.substr(0, 12) + "...(" + std::to_string(text.size()) + ")" : text;
    const std::string input =
        std::string(ControlName(c.edit)) + " = \"" + shown + "\" [" + ContextName(c.context) + "]";
    SCOPED_TRACE(input);

    const Prototype& proto = prototype(c.context);
    const Snapshot& defaults = proto.defaults;
    FormEvents e = *proto.events;
    std::vector<std::string> faults;
    e.setFaultReporter([&faults](const std::string& t) { faults.push_back(t); });
    Form& form = e.workspace().form;

    // With the bad text.
    form.setText(c.edit, text);
    const auto bits = Sequence(c.events);
    for (const std::uint32_t bit : bits) {
      runWatched(e, faults, input + ", " + EventName(bit), [&] { RunEvent(e, bit, c.column); });
    }

    // Back to the defaults. The Handy Mode sliders return as the user moves
    // them, so that the modified constants follow; every control then gets
    // its default state, which also undoes what those moves wrote.
    std::vector<std::pair<ControlId, int>> moved;
    for (const ControlId s : {C::ScrollBar5, C::ScrollBar6, C::ScrollBar9, C::ScrollBar10}) {
      if (form.position(s) != defaults.controls[static_cast<std::size_t>(Index(s))].position) {
        moved.emplace_back(s, form.position(s));
      }
    }
    RestoreControls(form, defaults);
    for (const auto& [slider, position] : moved) {
      form.setPosition(slider, position);
      runWatched(e, faults, input + ", returning " + ControlName(slider), [&, s = slider] {
        e.setPosition(s, defaults.controls[static_cast<std::size_t>(Index(s))].position);
      });
    }
    RestoreControls(form, defaults);
    faults.clear();

    Settle(e, c, defaults);
    const std::vector<Expected>& want = expected(c);
    for (std::size_t i = 0; i < bits.size(); ++i) {
      const std::string what = input + ", restored, " + EventName(bits[i]);
      runWatched(e, faults, what, [&] { RunEvent(e, bits[i], c.column); });
      ASSERT_TRUE(faults.empty()) << what << " faulted after the restore: " << faults.front();
      if (Hash(e.workspace().canvas.pixels()) != want[i].canvasHash ||
          Controls(e.workspace().form) != want[i].controls) {
        FAIL() << what << " differs from a fresh window: "
               << Difference(freshAfter(c, i), TakeSnapshot(e.workspace()));
      }
    }
  }

  Watchdog watchdog_;
  Counts counts_;
  std::map<Context, Prototype> prototypes_;
  std::map<std::tuple<Context, std::uint32_t, bool, int>, std::vector<Expected>> expected_;
};

struct Group {
  const char* name;
  std::vector<EditCase> (*cases)();
};

void PrintTo(const Group& group, std::ostream* os) { *os << group.name; }

class BadInputSweep : public ::testing::TestWithParam<Group> {};

TEST_P(BadInputSweep, EveryEventEndsReportsOnlyIntendedFaultsAndLeavesNoTrace) {
  // The scan writes "test.txt" into the working directory: keep it out of the
  // source tree by running where ctest runs us (the build directory).
  Sweep sweep;
  sweep.run(GetParam().cases());
}

INSTANTIATE_TEST_SUITE_P(
    Edits, BadInputSweep,
    ::testing::Values(Group{"Table", TableCases}, Group{"Data", DataCases},
                      Group{"ScanRange", ScanRangeCases}, Group{"Dispersion", DispersionCases},
                      Group{"DetGBounds", DetGBoundCases}, Group{"Correlator", CorrelatorCases},
                      Group{"MapRanges", MapRangeCases}, Group{"ReadBack", ReadBackCases},
                      Group{"OtherEdits", OtherEditCases}),
    [](const ::testing::TestParamInfo<Group>& param) { return param.param.name; });

}  // namespace
}  // namespace bls::test
