/*
 * Checks the message tables and the path from RaiseLibraryMessage to the current sink.
 * AlgeLinMessage and MatrixMessage return an optional text: an empty string marks an entry with no
 * words, and nullopt marks an index with no entry. RaiseLibraryMessage looks its index up in the
 * AlgeLin table, as the texts recorded for 1 and 7 show. A RecordingSink is current while it
 * lives, so tests that raise messages construct one first. With a null sink, the default writes
 * "caption: text" and a newline to standard error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "numeric/AlgeLin.h"
#include "support/RecordingSink.h"

namespace bls::test {
namespace {

// The texts are compared as UTF-8 bytes so that the test does not depend on
// the encoding this file is read in. \xC5\x82 is the Polish l with stroke.
const std::string kPrefix =
    "Niezgodno\xC5\x9B\xC4\x87 wymiar\xC3\xB3w macierzy we wzorcu ";  // ends with one blank

// Texts are compared byte for byte, so trailing, leading and doubled blanks are part of each
// entry.
TEST(LibraryMessages, AlgeLinTableHoldsTheLibraryTextsVerbatim) {
  struct Case {
    int index;
    std::string text;
  };
  const Case cases[] = {
      {0, "Macierz jednostkowa musi by kwadratowa"},
      {1, "Przy obliczaniu wyznacznika macierz musi by kwadratowa "},
      {2,
       "B\xC5\x82"
       "ad przy odwracaniu macierzy w funkcji WUMac "},
      {7, kPrefix + " SkalRowMacTyp "},
      {8, " Macierz jednostkowa musi by kwadratowa "},
      {9, kPrefix + " RozRowMacG "},
      {12, kPrefix + " RozRowMacC "},
      {14, "Odwracana macierz we wzorcu OdwMacC musi by\xC4\x87 kwadratowa   "},
      {20,
       "B\xC5\x82\xC4\x85"
       "d funkcji RozRowMacIRich"},
      {21, kPrefix + " RozRowMacIGS "},
      {22, " Przekroczono zadan\xC4\x85 ilo\xC5\x9B\xC4\x87 iteracji we wzorcu RozRowMacIGS  "},
      {23, kPrefix + " RozRowMacIRich "},
      {25, kPrefix + " PseRozQ"},
      {26, "  "},
      {29, "  "},
      {31,
       "Przekroczono zadan\xC4\x85 ilo\xC5\x9B\xC4\x87 iteracji w metodzie RRMacRzadkaGaussaSeidla wzorca "
       "klasy "
       "TRozRowMacRzadkaIter"},
  };
  for (const Case& c : cases) EXPECT_EQ(AlgeLinMessage(c.index), c.text) << "entry " << c.index;
  // Indices 0 to 31 all have an entry; -1 and 32 fall outside the table.
  for (int i = 0; i < 32; ++i) EXPECT_TRUE(AlgeLinMessage(i).has_value()) << "entry " << i;
  EXPECT_EQ(AlgeLinMessage(-1), std::nullopt);
  EXPECT_EQ(AlgeLinMessage(32), std::nullopt);
  EXPECT_STREQ(kAlgeLinCaption,
               "B\xC5\x82"
               "ad w module AlgeLin");
}

// The matrix table has gaps: 0 and 32 hold empty texts, 33 and 35 hold none, and 34 holds the bare
// prefix with its trailing blank.
TEST(LibraryMessages, MatrixTableDistinguishesEmptyTextsFromNoText) {
  EXPECT_EQ(MatrixMessage(0), std::string());
  EXPECT_EQ(MatrixMessage(1),
            "B\xC5\x82\xC4\x85"
            "d otwarcia pliku ");
  EXPECT_EQ(MatrixMessage(23),
            "Niezgodno\xC5\x9B\xC4\x87 wymiar\xC3\xB3w wektora i macierzy  przy mno\xC5\xBC"
            "eniu");
  EXPECT_EQ(MatrixMessage(32), std::string());
  EXPECT_EQ(MatrixMessage(33), std::nullopt);
  EXPECT_EQ(MatrixMessage(34), kPrefix);
  EXPECT_EQ(MatrixMessage(35), std::nullopt);
  EXPECT_EQ(MatrixMessage(-1), std::nullopt);
}

TEST(LibraryMessages, RaisedMessageGoesToTheCurrentSinkWithTheCaption) {
  RecordingSink sink;
  RaiseLibraryMessage(7);
  ASSERT_EQ(sink.shown.size(), 1u);
  EXPECT_EQ(sink.shown[0].text, kPrefix + " SkalRowMacTyp ");
  EXPECT_EQ(sink.shown[0].caption, kAlgeLinCaption);
}

TEST(LibraryMessages, IndexWithoutTextShowsNothing) {
  RecordingSink sink;
  // 32 is one past the AlgeLin table even though MatrixMessage(32) exists; like -1 and 1000, it
  // reaches no sink.
  RaiseLibraryMessage(32);
  RaiseLibraryMessage(-1);
  RaiseLibraryMessage(1000);
  EXPECT_TRUE(sink.shown.empty());
}

TEST(LibraryMessages, DefaultSinkWritesCaptionAndTextToStandardError) {
  KomunikatAbstrakcyjny* const installed = CurrentSink();
  // The installed sink is saved so it can be put back before the expectation runs, and later tests
  // still find it.
  SetCurrentSink(nullptr);  // back to the default
  ::testing::internal::CaptureStderr();
  RaiseLibraryMessage(1);
  const std::string written = ::testing::internal::GetCapturedStderr();
  SetCurrentSink(installed);
  EXPECT_EQ(written,
            std::string(kAlgeLinCaption) + ": Przy obliczaniu wyznacznika macierz musi by kwadratowa \n");
}

TEST(LibraryMessages, SinkCanBeReplacedAndRestored) {
  KomunikatAbstrakcyjny* const before = CurrentSink();
  {
    RecordingSink sink;
    // Constructing the sink makes it current, and its destruction restores the previous sink.
    EXPECT_EQ(CurrentSink(), &sink);
  }
  EXPECT_EQ(CurrentSink(), before);
}

}  // namespace
}  // namespace bls::test
