#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/IoError.h"
#include "io/RecentFiles.h"
#include "io/StatePath.h"
#include "support/Files.h"
#include "support/ScratchDirectory.h"

namespace bls::test {
namespace {

TEST(ConfigPath, FollowsTheBaseDirectoryRules) {
  struct Case {
    const char* configHome;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/xdg/config", "/home/ann", "/xdg/config/muraxo"},
      {nullptr, "/home/ann", "/home/ann/.config/muraxo"},
      {"", "/home/ann", "/home/ann/.config/muraxo"},        // empty: unset
      {"config", "/home/ann", "/home/ann/.config/muraxo"},  // relative: ignored
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConfigDirectoryFrom(c.configHome, c.home), c.folder)
        << (c.configHome ? c.configHome : "(unset)");
  }
  EXPECT_THROW(ConfigDirectoryFrom(nullptr, "home"), IoError);
}

TEST(RecentFiles, TheLatestEightFirstEachOnceKeptInTheFile) {
  const ScratchDirectory folder;
  const auto list = folder.path() / "settings" / "recent-files";  // the folder is made on the way
  {
    RecentFiles recent(list);
    EXPECT_TRUE(recent.entries().empty());  // no file yet
    for (const char* name : {"/p/a", "/p/b", "/p/c", "/p/d", "/p/e", "/p/f", "/p/g", "/p/h", "/p/i"}) {
      recent.add(name);
    }
    recent.add("/p/c");  // again: to the front, once
    recent.remove("/p/g");
    recent.add("/p/line\nbreak");  // cannot be one line: not listed
  }
  const std::vector<std::string> expected = {"/p/c", "/p/i", "/p/h", "/p/f", "/p/e", "/p/d", "/p/b"};
  EXPECT_EQ(RecentFiles(list).entries(), expected);
  EXPECT_EQ(ReadBytes(list.string()), "/p/c\n/p/i\n/p/h\n/p/f\n/p/e\n/p/d\n/p/b\n");

  // A list edited by hand: CR LF, blank lines, repeats and more than eight.
  WriteBytes(list.string(), "/1\r\n\n/2\n/1\n/3\n/4\n/5\n/6\n/7\n/8\n/9\n");
  EXPECT_EQ(RecentFiles(list).entries(),
            (std::vector<std::string>{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"}));
}

}  // namespace
}  // namespace bls::test
