#include "dispersion/ModeBranchLines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "model/Conventions.h"
#include "model/DetG.h"
#include "model/StartingData.h"
#include "physics/ModeBranches.h"
#include "plotting/PlotAreas.h"
#include "plotting/skala_position_0.h"
#include "scan/DetGPlot.h"

namespace bls {

namespace {

// Where the branches are traced at all, and how far beyond the plot's right
// edge the cut-offs are followed: a leaky part reaches well below its
// cut-off (S2 of the starting values from 2.54 down to 0.96), and every
// further unit of q d searched costs about 2 ms per slider move.
constexpr TFloat kQdLowest = 0.01L;
constexpr TFloat kQdHighest = 30;
constexpr TFloat kCutOffReach = 4;

// Leaky parts: 4 pixels drawn, 3 left out.
constexpr double kDashOn = 4;
constexpr double kDashPeriod = 7;

// Texts: about 6 px per character in the window's small font.
constexpr int kLineHeight = 11;
constexpr std::size_t kCharactersPerLine = 40;

struct Point {
  double x = 0, y = 0;  // pixels, not yet truncated
};

// The right end of what a line drew so far.
struct LineEnd {
  bool drawn = false;
  Point at;
  void reach(Point p) {
    if (!drawn || p.x >= at.x) at = p;
    drawn = true;
  }
};

// The inside of a plot area's frame, in pixels.
struct Inside {
  double left, top, right, bottom;
};

Inside InsideOf(const PixelRect& area) {
  return {area.left + 1.0, area.top + 1.0, area.left + area.width - 2.0, area.top + area.height - 2.0};
}

// Liang-Barsky: the part of a -> b inside the rectangle, if any.
std::optional<std::pair<Point, Point>> Clip(Point a, Point b, const Inside& r) {
  double t0 = 0;
  double t1 = 1;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const std::array<std::pair<double, double>, 4> edges = {
      {{-dx, a.x - r.left}, {dx, r.right - a.x}, {-dy, a.y - r.top}, {dy, r.bottom - a.y}}};
  for (const auto& [p, q] : edges) {
    if (p == 0) {
      if (q < 0) return std::nullopt;
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return std::nullopt;
  }
  return std::pair{Point{a.x + t0 * dx, a.y + t0 * dy}, Point{a.x + t1 * dx, a.y + t1 * dy}};
}

int Pixel(double v) { return static_cast<int>(std::trunc(v)); }

// Draws one line of a mode: segments between consecutive points, solid or
// dashed, clipped; remembers where the drawing ended on the right.
class LinePen {
 public:
  LinePen(Canvas& canvas, const Inside& inside, bool dashed)
      : canvas_(canvas), inside_(inside), dashed_(dashed) {}

  void segment(Point a, Point b) {
    // A plot range of extreme numbers can map a point beyond any pixel.
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return;
    const auto clipped = Clip(a, b, inside_);
    if (!clipped) return;
    const auto [from, to] = *clipped;
    if (dashed_) {
      dash(from, to);
    } else {
      stroke(from, to);
    }
  }

  const LineEnd& end() const { return end_; }

 private:
  void stroke(Point from, Point to) {
    if (Pixel(from.x) != canvas_.penX() || Pixel(from.y) != canvas_.penY()) {
      canvas_.moveTo(Pixel(from.x), Pixel(from.y));
    }
    canvas_.lineTo(Pixel(to.x), Pixel(to.y));
    end_.reach(to);
  }

  // The pattern runs on along the whole line, across its segments.
  void dash(Point from, Point to) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    double done = 0;
    while (done < length) {
      const bool on = phase_ < kDashOn;
      const double step = std::min(length - done, (on ? kDashOn : kDashPeriod) - phase_);
      if (on) {
        const Point a{from.x + (to.x - from.x) * done / length, from.y + (to.y - from.y) * done / length};
        const double f = (done + step) / length;
        const Point b{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
        canvas_.moveTo(Pixel(a.x), Pixel(a.y));
        canvas_.lineTo(Pixel(b.x), Pixel(b.y));
      }
      done += step;
      phase_ = std::fmod(phase_ + step, kDashPeriod);
    }
    end_.reach(to);
  }

  Canvas& canvas_;
  Inside inside_;
  bool dashed_;
  double phase_ = 0;
  LineEnd end_;
};

// The texts of a refusal, word-wrapped, from the plot's top-left corner.
void ShowFault(Canvas& canvas, const PixelRect& area, const std::string& text) {
  std::vector<std::string> lines(1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (!lines.back().empty() && lines.back().size() + 1 + word.size() > kCharactersPerLine)
      lines.emplace_back();
    if (!lines.back().empty()) lines.back() += ' ';
    lines.back() += word;
    start = end + 1;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    canvas.addText(
        {area.left + 4, area.top + 8 + kLineHeight * static_cast<int>(i), lines[i], clBlack, false});
  }
}

// The current modified constants with the densities as det_g reads them.
LayeredHalfSpace CurrentStructure(const Workspace& ws) {
  return ModifiedHalfSpace(ws.model, ReadDetGInputs(ws.form));
}

const ModeBranchCache::Paths& TracedPaths(Workspace& ws, const LayeredHalfSpace& s, std::vector<TFloat> qd,
                                          TFloat cutOffLimit) {
  auto& cached = ws.branches.paths;
  if (cached && SameMaterial(cached->substrate, s.substrate) && SameMaterial(cached->layer, s.layer) &&
      cached->qd == qd && cached->cutOffLimit == cutOffLimit) {
    return *cached;
  }
  ModeBranchCache::Paths p{s.substrate, s.layer, std::move(qd), cutOffLimit, {}, {}};
  try {
    const SecularFunction f(s.substrate, s.layer);
    PathOptions options;
    options.cutOffLimit = cutOffLimit;
    p.result = TraceModePaths(f, p.qd, options);
  } catch (const std::exception& fault) {
    p.result = {};
    p.fault = fault.what();
  }
  cached = std::move(p);
  return *cached;
}

const ModeBranchCache::Velocities& TracedVelocities(Workspace& ws, const LayeredHalfSpace& s, TFloat qd) {
  auto& cached = ws.branches.atScan;
  if (cached && SameMaterial(cached->substrate, s.substrate) && SameMaterial(cached->layer, s.layer) &&
      cached->qd == qd) {
    return *cached;
  }
  ModeBranchCache::Velocities v{s.substrate, s.layer, qd, {}, {}};
  try {
    const SecularFunction f(s.substrate, s.layer);
    v.velocity = TraceModeBranches(f, {qd}).points.front().velocity;
  } catch (const std::exception& fault) {
    v.velocity.clear();
    v.fault = fault.what();
  }
  cached = std::move(v);
  return *cached;
}

// Draws the lines; returns the tracing's refusal, if any.
std::string DrawLines(Workspace& ws, const LayeredHalfSpace& structure) {
  const Form& form = ws.form;
  const bool coupled = form.checked(ControlId::CheckBox22);
  const TFloat xMin = 100 * form.number(ControlId::Edit167);
  const TFloat xMax = 100 * form.number(ControlId::Edit170);
  const TFloat vMin = form.number(coupled ? ControlId::Edit180 : ControlId::Edit173);
  const TFloat vMax = form.number(coupled ? ControlId::Edit181 : ControlId::Edit177);
  // A plot without a width or a height has no place for a line.
  if (!(xMax > xMin) || !(vMax > vMin) || !std::isfinite(xMax - xMin) || !std::isfinite(vMax - vMin))
    return {};
  const TFloat qdLow = std::max(xMin / 100, kQdLowest);
  const TFloat qdHigh = std::min(xMax / 100, kQdHighest);
  if (!(qdHigh > qdLow)) return {};

  const PixelRect& area = DispersionArea();
  const int count = area.width / 2 + 1;
  std::vector<TFloat> qd;
  for (int i = 0; i < count; ++i) qd.push_back(qdLow + (qdHigh - qdLow) * i / (count - 1));
  qd.back() = qdHigh;
  const TFloat cutOffLimit = std::min(kQdHighest, kCutOffReach * qdHigh);
  const ModeBranchCache::Paths& traced = TracedPaths(ws, structure, std::move(qd), cutOffLimit);
  if (!traced.fault.empty()) return traced.fault;

  const PlotScale scale =
      MakePlotScale(area.left, area.top, area.width, area.height, xMin, vMin, xMax - xMin, vMax - vMin);
  const auto toPixel = [&](const PathPoint& p) {
    return Point{static_cast<double>(100 * p.qd * scale.xPixelsPerWorld + scale.xPixelAtWorld0),
                 static_cast<double>(p.velocity.real() * scale.yPixelsPerWorld + scale.yPixelAtWorld0)};
  };
  const Inside inside = InsideOf(area);
  for (const ModePath& path : traced.result.modes) {
    const Rgb color = ModeBranchColor(path.mode);
    ws.canvas.setPenColor(color);
    LineEnd end;
    const auto& points = path.points;
    // A run of one kind at a time: a solid true part, a dashed leaky part.
    for (std::size_t i = 0; i < points.size();) {
      std::size_t j = i + 1;
      while (j < points.size() && points[j].kind == points[i].kind) ++j;
      if (points[i].kind != BranchKind::Improper) {
        LinePen pen(ws.canvas, inside, points[i].kind == BranchKind::Leaky);
        for (std::size_t k = i + 1; k < j; ++k) pen.segment(toPixel(points[k - 1]), toPixel(points[k]));
        if (pen.end().drawn) end.reach(pen.end().at);
      }
      i = j;
    }
    if (!end.drawn) continue;
    // Just above the line's right end, or below it where the frame is near.
    int middle = Pixel(end.at.y) - 7;
    if (middle < area.top + 7) middle = Pixel(end.at.y) + 8;
    ws.canvas.addText(
        {std::max(Pixel(end.at.x) - 1, area.left + 16), middle, ModeName(path.mode), color, true});
  }
  return {};
}

// The angle the det_g scan takes from the form as it reads now: the edit of
// the column chosen in "Angle of incid.", or, for a column without a stored
// angle, the scan's previous one. Not the model's angle of the latest scan,
// which is stale until this event's scan runs.
TFloat ScanAngle(const Workspace& ws) {
  const int k = ws.form.itemIndex(ControlId::RadioGroup3);
  if (k >= 0 && k < kAngleCount) {
    const TFloat stored = ws.model.theta[static_cast<std::size_t>(k)];
    if (stored != 0 && !std::isnan(stored)) {
      return ws.form.number(TableColumnOf(k).angle) * static_cast<TFloat>(kDegreesToRadians);
    }
  }
  return ws.model.selectedAngle;
}

// Draws the det_g marks; returns the tracing's refusal, if any.
std::string DrawScanMarks(Workspace& ws, const LayeredHalfSpace& structure) {
  Model& m = ws.model;
  const TFloat angle = ScanAngle(ws);
  const TFloat lambdaM = ws.form.number(ControlId::Edit4) * kLaserLineNmToM;
  const TFloat qd = std::sin(angle) * kFourPi / lambdaM * structure.thicknessM;
  // No scan angle yet, or a q d where the branches are not traced.
  if (angle == 0 || !(qd >= kQdLowest && qd <= kQdHighest)) return {};
  const ModeBranchCache::Velocities& traced = TracedVelocities(ws, structure, qd);
  if (!traced.fault.empty()) return traced.fault;

  SetDetGWorldRectangle(ws);
  const PlotScale scale = DetGMarkerScale(m);
  const TFloat vLow = ws.form.number(ControlId::Edit180);
  const TFloat vHigh = ws.form.number(ControlId::Edit181);
  const PixelRect& area = DetGArea();
  for (std::size_t mode = 0; mode < traced.velocity.size(); ++mode) {
    const TFloat v = traced.velocity[mode];
    if (!(vLow < v && v < vHigh)) continue;
    const auto column = static_cast<double>(v * scale.xPixelsPerWorld + scale.xPixelAtWorld0);
    if (!(column >= area.left + 1 && column <= area.left + area.width - 2)) continue;
    const Rgb color = ModeBranchColor(static_cast<ModeIndex>(mode));
    // Dotted, so that the det_g curve stays visible under it.
    for (int y = area.top + 1; y < area.top + area.height - 1; y += 2)
      ws.canvas.setPixel(Pixel(column), y, color);
  }
  return {};
}

}  // namespace

Rgb ModeBranchColor(ModeIndex mode) {
  static constexpr std::array<Rgb, 5> kColors = {
      0xB000B0,  // R: purple
      0xE07000,  // S1: orange
      0x008080,  // S2: teal
      0x806000,  // S3: olive brown
      0x2F6F2F,  // S4: dark green
  };
  return kColors[static_cast<std::size_t>(mode) % kColors.size()];
}

void drawModeBranches(Workspace& ws) {
  const LayeredHalfSpace structure = CurrentStructure(ws);
  const Rgb pen = ws.canvas.penColor();
  std::string fault = DrawLines(ws, structure);
  const std::string marksFault = DrawScanMarks(ws, structure);
  if (fault.empty()) fault = marksFault;
  ws.canvas.setPenColor(pen);
  if (!fault.empty()) ShowFault(ws.canvas, DispersionArea(), "Mode branches: " + fault);
}

}  // namespace bls
