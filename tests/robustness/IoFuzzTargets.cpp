/*
 * Feeds arbitrary bytes to the project and measured-CSV loaders and aborts on any broken property.
 * A refusal must be an IoError whose message begins with the file's name and holds only printable
 * text. An accepted file must survive writing and reading again unchanged; measured peaks must
 * also pass through the window's table, or be refused there with no box, angle or cell changed.
 */
#include "robustness/IoFuzzTargets.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <set>
#include <string>

#include "form/MeasuredTable.h"
#include "io/ControlRoles.h"
#include "io/ControlValues.h"
#include "io/IoError.h"
#include "io/MeasuredCsv.h"
#include "io/ProjectFile.h"
#include "io/TablePeaks.h"
#include "support/Peaks.h"

namespace bls::test {

namespace {

void Check(bool ok, const char* what, const std::string& detail = {}) {
  if (ok) return;
  // The detail is cut to 300 bytes and made printable, since it may quote the fuzz input itself.
  std::fprintf(stderr, "fuzz check failed: %s: %s\n", what, Printable(detail.substr(0, 300)).c_str());
  std::fflush(stderr);
  std::abort();
}

void CheckRefusal(const IoError& error, const std::string& file) {
  const std::string message = error.what();
  // rfind with position 0 only tests whether the message starts with the file name.
  Check(message.rfind(file, 0) == 0, "the message names the file", message);
  // Printable leaves the text unchanged only when there is nothing in it to rewrite.
  Check(Printable(message) == message, "the message holds no raw bytes", message);
}

void CheckTable(const MeasuredPeaks& peaks) {
  std::set<double> angles;
  // Counted as distinct angles, since several modes may share one column.
  for (const MeasuredPeak& peak : peaks) angles.insert(peak.angleDeg);
  Form form;
  // A fresh form gives the values a refused import must leave in place.
  const Form before;
  if (angles.size() > static_cast<std::size_t>(kTableColumns)) {
    bool refused = false;
    try {
      FillMeasuredTable(form, peaks, "fuzz.csv");
    } catch (const IoError& error) {
      CheckRefusal(error, "fuzz.csv");
      refused = true;
    }
    Check(refused, "more angles than columns are refused");
    for (int k = 0; k < kTableColumns; ++k) {
      const TableColumnControls& column = TableColumnControlsOf(k);
      Check(form.checked(column.include) == before.checked(column.include),
            "a refused import changes no box");
      Check(form.text(column.angle) == before.text(column.angle), "a refused import changes no angle");
      for (const ControlId cell : column.cells) {
        Check(form.text(cell) == before.text(cell), "a refused import changes no cell");
      }
    }
    return;
  }
  FillMeasuredTable(form, peaks, "fuzz.csv");
  MeasuredPeaks ordered = peaks;
  // The table returns peaks ordered by angle, then by mode, so the expectation is sorted the same
  // way.
  std::sort(ordered.begin(), ordered.end(), [](const MeasuredPeak& a, const MeasuredPeak& b) {
    return a.angleDeg != b.angleDeg ? a.angleDeg < b.angleDeg : a.mode < b.mode;
  });
  Check(ReadMeasuredTable(form) == ordered, "the table reads back the imported peaks", MeasuredCsv(peaks));
}

}  // namespace

void RunProjectFile(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const Project project = ParseProject(text, "fuzz.json");
    Form form;
    Model model;
    ApplyProject(project, form, model);
    for (const ControlId id : InputControls()) {
      // Every input control must hold what the parsed project holds, compared through the values
      // CurrentSetting reads.
      Check(CurrentSetting(form, id).value == CurrentSetting(project.form, id).value,
            "an input as in the file", ControlName(id));
    }
    const std::string written = ProjectJson(form, model);
    Form again;
    Model againModel;
    ApplyProject(ParseProject(written, "again.json"), again, againModel);
    // Written output must be a fixed point: parsing, applying and writing it again reproduces it
    // byte for byte.
    Check(ProjectJson(again, againModel) == written, "a written project reads back as itself", written);
  } catch (const IoError& error) {
    CheckRefusal(error, "fuzz.json");
  } catch (const std::exception& error) {
    // Any other exception fails the run with its message as detail.
    Check(false, "only IoError leaves the loader", error.what());
  }
}

void RunMeasuredCsv(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const MeasuredPeaks peaks = ParseMeasuredCsv(text, "fuzz.csv");
    const std::string written = MeasuredCsv(peaks);
    // The parsed peaks must compare equal after one write and read.
    Check(ParseMeasuredCsv(written, "again.csv") == peaks, "written peaks read back", written);
    CheckTable(peaks);
  } catch (const IoError& error) {
    CheckRefusal(error, "fuzz.csv");
  } catch (const std::exception& error) {
    Check(false, "only IoError leaves the loader", error.what());
  }
}

}  // namespace bls::test
