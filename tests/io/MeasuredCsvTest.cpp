/*
 * Tests the measured-peaks CSV: a fixed header, then one row per peak with an angle, a mode name,
 * a frequency and an uncertainty. ParseMeasuredCsv turns text into MeasuredPeaks, or throws an
 * IoError naming the file, the line, the field and a reason for the first fault it meets.
 * MeasuredCsv writes peaks back as text. LoadMeasuredCsvFile and SaveMeasuredCsvFile add the file
 * layer, which has a byte cap and refuses anything that is not a regular file. Written text parsed
 * again must give equal peaks, bit for bit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <string>
#include <vector>

#include "io/IoError.h"
#include "io/MeasuredCsv.h"
#include "support/Files.h"
#include "support/Peaks.h"
#include "support/ScratchDirectory.h"

namespace bls::test {

namespace {

// The only header taken, byte for byte: the cases below refuse a changed case, an added space or
// an extra column.
const std::string kHeader = "angle_deg,mode,frequency_ghz,uncertainty_ghz";

TEST(MeasuredCsv, ReadsPeaksWhateverTheLineEndsBlankLinesAndByteOrderMark) {
  // Mode names map to numbers: R is 0 and S1 to S4 are 1 to 4, so "S4" in the third row is mode 4.
  const MeasuredPeaks expected = {
      {40, 0, 9.3, 0.2}, {40, 1, 12.5, 0.3}, {77.5, 4, 31, 1.5e-3}, {90, 2, 20, 0.25}};
  // The numbers are spelled unlike the expected values ("90.0", "2e1", ".25"), so the comparison
  // is on parsed values, not on texts.
  const std::string rows[] = {"40,R,9.3,0.2", "40,S1,12.5,0.3", "77.5,S4,31,1.5e-3", "90.0,S2,2e1,.25"};
  // join puts `blank` before the header and after every line, so each blank-line variant has a
  // blank line between every pair of rows.
  const auto join = [&](const std::string& end, const std::string& blank) {
    std::string text = blank + kHeader + end + blank;
    for (const std::string& row : rows) text += row + end + blank;
    return text;
  };
  // The last variant cuts off the final "\n", so the last row ends at the end of the text.
  const std::string variants[] = {
      join("\n", ""),
      join("\r\n", ""),
      join("\n", "\n"),                                     // blank lines everywhere
      join("\r\n", " \t\r\n"),                              // blank lines of blanks, CR LF
      "\xEF\xBB\xBF" + join("\n", ""),                      // byte-order mark
      join("\n", "").substr(0, join("\n", "").size() - 1),  // no line end after the last line
  };
  for (const std::string& text : variants) {
    EXPECT_EQ(ParseMeasuredCsv(text, "m.csv"), expected) << text;
  }
  // A header alone is a valid file that holds no peaks.
  EXPECT_TRUE(ParseMeasuredCsv(kHeader + "\n", "m.csv").empty());
}

TEST(MeasuredCsv, NamesFileLineAndFieldOfTheFirstFault) {
  struct Case {
    std::string text;
    int line;
    const char* field;
    const char* reason;  // a part of it
  };
  const std::string h = kHeader + "\n";
  const Case cases[] = {
      {"", 0, "", "no header"},
      {"\n\n \n", 0, "", "no header"},
      {"\xEF\xBB\xBF", 0, "", "no header"},
      {"40,R,9.3,0.2\n", 1, "", "header"},
      {"angle_deg, mode,frequency_ghz,uncertainty_ghz\n", 1, "", "header"},
      {"Angle_deg,mode,frequency_ghz,uncertainty_ghz\n", 1, "", "header"},
      {kHeader + ",\n", 1, "", "header"},
      {"\n" + kHeader + "\r40,R,9.3,0.2\r", 2, "", "header"},  // CR alone ends no line
      {std::string("\x00\x01\x02\xFF", 4), 1, "", "header"},
      {h + "40,R,9.3\n", 2, "", "4 fields"},
      {h + "40,R,9.3,0.2,\n", 2, "", "4 fields"},
      {h + "40;R;9.3;0.2\n", 2, "", "4 fields"},
      {h + "\n40,R,9.3,0.2\n0,R,9.3,0.2\n", 4, "angle_deg", "(0, 90]"},
      {h + "90.5,R,9.3,0.2\n", 2, "angle_deg", "(0, 90]"},
      {h + "-40,R,9.3,0.2\n", 2, "angle_deg", "(0, 90]"},
      {h + " 40,R,9.3,0.2\n", 2, "angle_deg", "not a number"},
      {h + "40°,R,9.3,0.2\n", 2, "angle_deg", "not a number"},
      {h + "4O,R,9.3,0.2\n", 2, "angle_deg", "not a number"},
      {h + "40,S5,9.3,0.2\n", 2, "mode", "no mode"},
      {h + "40,S0,9.3,0.2\n", 2, "mode", "no mode"},
      {h + "40,r,9.3,0.2\n", 2, "mode", "no mode"},
      {h + "40,S_1,9.3,0.2\n", 2, "mode", "no mode"},
      {h + "40,,9.3,0.2\n", 2, "mode", "no mode"},
      {h + "40,R,0,0.2\n", 2, "frequency_ghz", "above 0"},
      {h + "40,R,-9.3,0.2\n", 2, "frequency_ghz", "above 0"},
      {h + "40,R,nan,0.2\n", 2, "frequency_ghz", "not a number"},
      {h + "40,R,inf,0.2\n", 2, "frequency_ghz", "not a number"},
      {h + "40,R,1e400,0.2\n", 2, "frequency_ghz", "out of range"},
      {h + "40,R,9.3,\n", 2, "uncertainty_ghz", "not a number"},
      {h + "40,R,9.3,0\n", 2, "uncertainty_ghz", "above 0"},
      {h + "40,R,9.3,0.2 \n", 2, "uncertainty_ghz", "not a number"},
      {h + "40,R,9.3,0.2\r\r\n", 2, "uncertainty_ghz", "not a number"},
      {h + "40,R,9.3,0.2\n45,R,9.8,0.2\n40.0,R,9.4,0.2\n", 4, "", "first in line 2"},
  };
  for (const Case& c : cases) {
    try {
      ParseMeasuredCsv(c.text, "data.csv");
      ADD_FAILURE() << "taken: " << c.text;
    } catch (const IoError& error) {
      EXPECT_EQ(error.file(), "data.csv") << c.text;
      EXPECT_EQ(Printable(error.what()), error.what());  // no raw bytes of the file
      EXPECT_EQ(error.line(), c.line) << c.text << "\n" << error.what();
      EXPECT_EQ(error.field(), c.field) << c.text << "\n" << error.what();
      EXPECT_NE(error.reason().find(c.reason), std::string::npos) << c.text << "\n" << error.what();

      // rfind with a start position of 0 only matches at the very start, so this checks that the
      // message begins with the file name.
      EXPECT_EQ(std::string(error.what()).rfind("data.csv", 0), 0u) << error.what();
    }
  }
}

TEST(MeasuredCsv, WritesTheHeaderAndShortestNumbers) {
  const MeasuredPeaks peaks = {{40, 0, 9.3, 0.2}, {62.5, 1, 0.1 + 0.2, 1e-5}, {90, 4, 1234567.0, 3}};
  EXPECT_EQ(MeasuredCsv(peaks), kHeader +
                                    "\n"
                                    "40,R,9.3,0.2\n"
                                    "62.5,S1,0.30000000000000004,1e-05\n"
                                    "90,S4,1234567,3\n");
  EXPECT_EQ(MeasuredCsv({}), kHeader + "\n");
}

// The fixed seed gives the same 2000 peaks on every run. i % 5 cycles through modes 0 to 4, and
// the angles fall in [1e-9, 90), inside the accepted (0, 90].
TEST(MeasuredCsv, WrittenPeaksReadBackExactly) {
  std::mt19937_64 random(13);
  std::uniform_real_distribution<double> angle(1e-9, 90), positive(1e-6, 1e3);
  MeasuredPeaks peaks;
  for (int i = 0; i < 2000; ++i) {
    peaks.push_back({angle(random), i % 5, positive(random), positive(random)});
  }
  EXPECT_EQ(ParseMeasuredCsv(MeasuredCsv(peaks), "x.csv"), peaks);
}

// The files are built so that full.csv is exactly kMaxMeasuredCsvBytes long and huge.csv is one
// byte longer.
TEST(MeasuredCsvFile, RefusesWhatIsNoSmallRegularFile) {
  const ScratchDirectory folder;
  const std::string ok = kHeader + "\n40,R,9.3,0.2\n";
  WriteBytes(folder.path() / "ok.csv", ok);
  EXPECT_EQ(LoadMeasuredCsvFile(folder.path() / "ok.csv").size(), 1u);
  // Just within the cap, padded with blank lines; one byte more is refused.
  WriteBytes(folder.path() / "full.csv", ok + std::string(kMaxMeasuredCsvBytes - ok.size(), '\n'));
  EXPECT_EQ(LoadMeasuredCsvFile(folder.path() / "full.csv").size(), 1u);
  WriteBytes(folder.path() / "huge.csv", ok + std::string(kMaxMeasuredCsvBytes - ok.size() + 1, '\n'));
  // mkfifo creates a named pipe. Opening it to read would block until a writer came, so it must be
  // refused by its file type.
  ASSERT_EQ(mkfifo((folder.path() / "pipe.csv").c_str(), 0600), 0);
  std::filesystem::create_directory(folder.path() / "folder.csv");
  const std::pair<std::string, const char*> cases[] = {
      {"huge.csv", "larger than"},
      {"pipe.csv", "not a regular file"},  // and no wait for a writer
      {"folder.csv", "not a regular file"},
      {"missing.csv", "cannot open"},
  };
  for (const auto& [name, reason] : cases) {
    try {
      LoadMeasuredCsvFile(folder.path() / name);
      ADD_FAILURE() << name << " was read";
    } catch (const IoError& error) {
      // The error names the path as it was passed in, not just the file's base name.
      EXPECT_EQ(error.file(), (folder.path() / name).string());
      EXPECT_NE(error.reason().find(reason), std::string::npos) << error.what();
    }
  }
  // /dev/zero would never end: a device is no regular file either.
  EXPECT_THROW(LoadMeasuredCsvFile("/dev/zero"), IoError);
}

TEST(MeasuredCsvFile, SavedFileLoadsBack) {
  const ScratchDirectory folder;
  const MeasuredPeaks peaks = {{45, 2, 20.25, 0.5}, {30, 0, 7, 0.1}};
  SaveMeasuredCsvFile(folder.path() / "out.csv", peaks);
  EXPECT_EQ(LoadMeasuredCsvFile(folder.path() / "out.csv"), peaks);
  // Only out.csv is in the folder afterwards, so saving leaves no other file behind.
  EXPECT_EQ(EntryNames(folder.path()), std::vector<std::string>{"out.csv"});
}

}  // namespace
}  // namespace bls::test
