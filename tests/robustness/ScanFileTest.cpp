// A scan file that cannot be written changes nothing else: the curve, the
// det_g read-out and the model come out as with a writable file, nothing is
// written anywhere else and nothing is reported.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "events/FormEvents.h"
#include "robustness/SweepSupport.h"
#include "support/ModelComparison.h"
#include "support/RecordingSink.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

namespace fs = std::filesystem;

// Every entry below `dir`, with the size of each regular file.
std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    // Lexically: fs::relative would follow a link to where it points.
    std::string line = entry.path().lexically_relative(dir).string();
    if (entry.is_symlink()) {
      line += " -> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_regular_file()) {
      line += " " + std::to_string(entry.file_size());
    } else if (entry.is_directory()) {
      line += "/";
    }
    entries.insert(line);
  }
  return entries;
}

struct Outcome {
  std::vector<Rgb> pixels;
  std::string detGText;  // MaskEdit48
  Model model;
  std::vector<std::string> faults;
  std::vector<std::string> libraryMessages;
  std::string standardError;
};

// Enter (two scans), then "Abs", then "det_g": every kind of scan the window
// runs, in the working directory as it stands.
Outcome RunScans() {
  RecordingSink sink;
  Outcome out;
  ::testing::internal::CaptureStderr();
  {
    FormEvents events;
    events.setFaultReporter([&out](const std::string& text) { out.faults.push_back(text); });
    events.FormKeyPress(13);
    events.selectItem(ControlId::RadioGroup4, 1);
    events.Button7Click();
    out.pixels = events.workspace().canvas.pixels();
    out.detGText = events.workspace().form.text(ControlId::MaskEdit48);
    out.model = events.workspace().model;
  }
  out.standardError = ::testing::internal::GetCapturedStderr();
  for (const auto& shown : sink.shown) out.libraryMessages.push_back(shown.text);
  return out;
}

class ScanFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ScratchDirectory dir;
    writable_ = new Outcome(RunScans());
    std::ifstream file("test.txt", std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    lines_ = 0;
    for (const char c : content) lines_ += c == '\n' ? 1 : 0;
  }
  static void TearDownTestSuite() {
    delete writable_;
    writable_ = nullptr;
  }

  // The scans in `dir`, prepared by `prepare`, against the writable run.
  static void ExpectSameAsWritable(const ScratchDirectory& dir) {
    const std::set<std::string> before = Listing(dir.path());
    const Outcome out = RunScans();
    EXPECT_EQ(Listing(dir.path()), before) << "the scan wrote where it should not";
    EXPECT_TRUE(out.pixels == writable_->pixels) << "the curve differs from the one with a writable file";
    EXPECT_EQ(out.detGText, writable_->detGText);
    ExpectSameModel(out.model, writable_->model);
    EXPECT_TRUE(out.faults.empty()) << out.faults.front();
    EXPECT_TRUE(out.libraryMessages.empty());
    EXPECT_EQ(out.standardError, "");
  }

  static Outcome* writable_;
  static int lines_;
};

Outcome* ScanFile::writable_ = nullptr;
int ScanFile::lines_ = 0;

TEST_F(ScanFile, AWritableDirectoryGetsTheLastScan) {
  // The reference the other cases compare with: the last scan, 150 lines.
  EXPECT_EQ(lines_, 150);
  EXPECT_TRUE(writable_->faults.empty());
  EXPECT_NE(writable_->detGText, "");
}

TEST_F(ScanFile, ADirectoryNamedLikeTheFileIsLeftAlone) {
  ScratchDirectory dir;
  fs::create_directory("test.txt");
  ExpectSameAsWritable(dir);
  EXPECT_TRUE(fs::is_empty("test.txt"));
}

TEST_F(ScanFile, AReadOnlyWorkingDirectoryGetsNoFile) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "running as root, which writes into read-only directories; "
                    "the dangling-link case covers a file that cannot be opened";
  }
  ScratchDirectory dir;
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  ExpectSameAsWritable(dir);
  EXPECT_FALSE(fs::exists("test.txt"));
}

// No fresh file can be made beside a writable test.txt in a read-only
// directory: the scan then goes into that file, emptied first.
TEST_F(ScanFile, AWritableFileInAReadOnlyDirectoryGetsTheScanInPlace) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which writes into read-only directories";
  ScratchDirectory dir;
  std::ofstream("test.txt", std::ios::binary) << std::string(10000, 'x') << "\r\n";
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  const Outcome out = RunScans();
  EXPECT_TRUE(out.faults.empty());
  std::ifstream file("test.txt", std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), lines_);
  EXPECT_EQ(content.find('x'), std::string::npos) << "the older content shows through";
  EXPECT_EQ(Listing(dir.path()), std::set<std::string>{"test.txt " + std::to_string(content.size())});
}

// A file the user may not write keeps its content, although the directory
// would let a fresh file replace it.
TEST_F(ScanFile, AFileTheUserMayNotWriteIsLeftAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which writes into read-only files";
  ScratchDirectory dir;
  std::ofstream("test.txt", std::ios::binary) << "kept\r\n";
  fs::permissions("test.txt", fs::perms::owner_read);
  ExpectSameAsWritable(dir);
  fs::permissions("test.txt", fs::perms::owner_read | fs::perms::owner_write);
  std::ifstream file("test.txt", std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "kept\r\n");
}

// A link into a directory that does not exist: the file cannot be created,
// whoever runs the tool.
TEST_F(ScanFile, ALinkToANonexistentDirectoryGetsNoFile) {
  ScratchDirectory dir;
  fs::create_symlink("missing/test.txt", "test.txt");
  ExpectSameAsWritable(dir);
  EXPECT_FALSE(fs::exists("missing"));
}

// A file that opens but refuses every write: the failed writes and the failed
// close are ignored like the failed open.
TEST_F(ScanFile, AFullDeviceRefusingEveryWriteIsIgnored) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  ScratchDirectory dir;
  fs::create_symlink("/dev/full", "test.txt");
  ExpectSameAsWritable(dir);
}

// The file the scan replaces keeps its permissions, a symbolic link called
// test.txt keeps pointing where it did and the file it names receives the
// scan, a second hard link shows the scan too, and nothing else is left in
// either directory.
TEST_F(ScanFile, AnExistingFileKeepsItsPermissionsAndItsOtherNames) {
  enum class Name { Itself, SymbolicLink, HardLink };
  struct Case {
    const char* file;  // the file that receives the scan
    Name testTxt;      // what test.txt is to it
    fs::perms mode;
  };
  const auto rw = fs::perms::owner_read | fs::perms::owner_write;
  const Case cases[] = {
      {"test.txt", Name::Itself, rw | fs::perms::others_read},
      {"scans/latest.txt", Name::SymbolicLink, rw | fs::perms::group_read},
      {"scans/latest.txt", Name::HardLink, rw},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.file << " " << static_cast<int>(c.testTxt));
    ScratchDirectory dir;
    fs::create_directory("scans");
    std::ofstream(c.file, std::ios::binary) << "an older scan, longer than the new one\r\n"
                                            << std::string(10000, 'x') << "\r\n";
    fs::permissions(c.file, c.mode);
    if (c.testTxt == Name::SymbolicLink) fs::create_symlink(c.file, "test.txt");
    if (c.testTxt == Name::HardLink) fs::create_hard_link(c.file, "test.txt");

    const Outcome out = RunScans();
    EXPECT_TRUE(out.faults.empty());
    std::ifstream file(c.file, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string size = " " + std::to_string(content.size());
    std::set<std::string> expected = {"scans/", c.file + size};
    if (c.testTxt == Name::SymbolicLink) expected.insert(std::string("test.txt -> ") + c.file);
    if (c.testTxt == Name::HardLink) expected.insert("test.txt" + size);
    EXPECT_EQ(Listing(dir.path()), expected);
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), lines_);
    EXPECT_EQ(content.find('x'), std::string::npos) << "the older scan shows through";
    EXPECT_EQ(fs::status(c.file).permissions(), c.mode);
    if (c.testTxt == Name::HardLink) {
      EXPECT_EQ(fs::hard_link_count(c.file), 2u);
      EXPECT_TRUE(fs::equivalent(c.file, "test.txt"));
    }
  }
}

// A named pipe without a reader: opening it for writing would wait for a
// reader that never comes, and the window with it.
TEST_F(ScanFile, ANamedPipeWithoutAReaderDoesNotStopTheScan) {
  ScratchDirectory dir;
  ASSERT_EQ(mkfifo("test.txt", 0666), 0);
  Watchdog watchdog(std::chrono::seconds(60));
  watchdog.arm("the scans with a named pipe called test.txt");
  ExpectSameAsWritable(dir);
  watchdog.disarm();
  EXPECT_EQ(fs::status("test.txt").type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace bls::test
