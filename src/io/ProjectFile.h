// Project files: everything a user has typed and set, and the values the
// model took from it, so that opening the file brings the window back to
// what it showed when the file was saved.
//
// A JSON object:
//   "format":   "muraxo-project"
//   "version":  1
//   "controls": every input control by its window name: an edit's text, a
//               check box's state (true/false; 0/1 is read too), a radio
//               group's item index from 0, a scroll bar's or the track bar's
//               position
//   "displays": the text of every display edit (constants, range labels,
//               read-outs, tick and map labels), which the window shows
//               but no operation reads
//   "model":    what "Take starting data" and the sliders set: the measured
//               table as taken (theta in rad, freqR, uncR, freqS1, uncS1 in
//               GHz, 14 each), lambdaNm, thicknessNm, the starting and
//               modified constants in GPa and handyRange; and the model
//               values that Enter does not compute again: the g
//               correlator's results (detAbsR, detAbsS1, 14 each,
//               coarseScaleFactor, gCorrelator) and lastMinimumVelocity
//               (m/s) of the dispersion curves. Each is a string
//               that reads back bit for bit: the shortest decimal text of
//               the extended value, or "inf", "-inf", "nan", "-nan" (a NaN
//               keeps its sign, not its payload).
// Every key must be there and no other; a file is read whole or not at all.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "form/Form.h"
#include "model/Model.h"

namespace bls {

inline constexpr const char* kProjectFormat = "muraxo-project";
inline constexpr int kProjectVersion = 1;
// The tool's own project files take some 8 kB.
inline constexpr std::size_t kMaxProjectBytes = std::size_t{1} << 20;

// A project file's contents, read and checked.
struct Project {
  Form form;    // inputs and displays as the file holds them, other controls at their defaults
  Model model;  // the model values as the file holds them, every other field zero
};

// The project file of the current state: JSON, two-space indents, LF line
// ends, controls in the window's order. Throws IoError (field the control)
// for a text that is not UTF-8, which JSON cannot hold; the window's texts
// always are.
std::string ProjectJson(const Form& form, const Model& model);

// Reads a project file's text. Throws IoError naming `fileName`, the line and
// the field of the first fault: not JSON, another format, an unknown
// version, an unknown or missing key, a control that is no input (or no
// display under "displays"), a value of the wrong kind or out of range.
Project ParseProject(std::string_view text, const std::string& fileName);

// ReadFileLimited (kMaxProjectBytes) and ParseProject.
Project LoadProjectFile(const std::filesystem::path& path);

// ProjectJson written with WriteFileAtomically.
void SaveProjectFile(const std::filesystem::path& path, const Form& form, const Model& model);

// Puts a project into the window's state: every input and display control
// and the model values of the file; nothing else changes and no event runs (no
// "Take starting data"; the caller redraws as Enter does). Cannot fail.
void ApplyProject(const Project& project, Form& form, Model& model);

}  // namespace bls
