// The conversions must not follow the process locale: a Qt application sets
// it from the environment, and a German or Polish desktop uses a comma.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "numeric/TypyPod.h"

namespace bls::test {
namespace {

// Switches to the first installed locale with a decimal comma; restores "C".
class CommaLocale {
 public:
  CommaLocale() {
#ifdef BLS_TEST_LOCALE_DIR
    // Locales compiled by ./test into the build tree; glibc reads LOCPATH at
    // every setlocale.
    setenv("LOCPATH", BLS_TEST_LOCALE_DIR, 1);
#endif
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "pl_PL.UTF-8", "pl_PL.utf8", "fr_FR.UTF-8", "de_DE"}) {
      if (std::setlocale(LC_ALL, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
        active_ = true;
        return;
      }
    }
    std::setlocale(LC_ALL, "C");
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

TEST(LocaleIndependence, NumbersKeepThePointUnderACommaLocale) {
  const TFloat denormal = std::strtold("1.5e-4940", nullptr);  // read while still in "C"
  CommaLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";

  EXPECT_EQ(FormatSignificant(2.5, 4), "2.5");
  EXPECT_EQ(FormatSignificant(12346, 4), "1.235e+04");
  EXPECT_EQ(FormatFixed(6427.27186L, 1, 1), "6427.3");
  EXPECT_EQ(FormatFixed(1.25e62L, 1, 10), "1.25e+62");
  EXPECT_EQ(FormatComplex({1.5L, -2.25L}, 1, 2), "1.50  - j 2.25");
  EXPECT_EQ(ParseNumber("2.5"), 2.5L);
  EXPECT_EQ(ParseNumber("2,5"), 2);
  EXPECT_EQ(ParseNumber("-3.5e-2"), -0.035L);
  EXPECT_EQ(ParseNumber("1.5e-4940"), denormal);
}

}  // namespace
}  // namespace bls::test
