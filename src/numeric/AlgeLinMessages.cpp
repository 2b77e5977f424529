// The message tables of the numeric library. The texts are the library's own
// (Polish, kept verbatim with their trailing blanks and spelling); they are
// stored as UTF-8 and shown through the current sink.
#include <array>
#include <optional>
#include <string>

#include "numeric/AlgeLin.h"
#include "numeric/TypyPod.h"

namespace bls {

// The caption that RaiseLibraryMessage passes to the sink's Show after the message text; it is
// declared in the header so that other callers can show the same caption.
const char* const kAlgeLinCaption = "Bład w module AlgeLin";

namespace {

// The array types below take their lengths from these constants, and the lookup functions use them
// as exclusive upper bounds. An initializer with too many entries fails to compile, while one with
// too few leaves the trailing entries value-initialised: an empty string here, or no text in the
// second table.
constexpr int kAlgeLinCount = 32;
// Entry 34 is the last index MatrixMessage accepts; it holds the shared dimension-mismatch prefix
// on its own.
constexpr int kMatrixCount = 35;

// Shared by the dimension-mismatch entries of both tables.
const char* const kDimensionMismatchPrefix = "Niezgodność wymiarów macierzy we wzorcu ";

using AlgeLinTexts = std::array<std::string, kAlgeLinCount>;
using MatrixTexts = std::array<std::optional<std::string>, kMatrixCount>;

// Built on first use, so that a message raised during another module's
// static initialisation still finds the table.
const AlgeLinTexts& AlgeLinTable() {
  // One entry per line, whatever its length, so that the index stays visible.
  // clang-format off
  static const AlgeLinTexts table = {
      "Macierz jednostkowa musi by kwadratowa",  // 0
      "Przy obliczaniu wyznacznika macierz musi by kwadratowa ",  // 1
      "Bład przy odwracaniu macierzy w funkcji WUMac ",  // 2
      "Przekroczono zadaną ilość iteracji w funkcji MWWM",  // 3
      "Zainicjowana macierz nie jest macierzą kwadratową",  // 4
      "Odwracana macierz we wzorcu OdwMacG musi być kwadratowa ",  // 5
      "Warunek przerwania poszukiwania elementu głównego metody eliminacji Gaussa w wzorcu OdwMacG ",  // 6
      std::string(kDimensionMismatchPrefix) + " SkalRowMacTyp ",  // 7
      " Macierz jednostkowa musi by kwadratowa ",  // 8
      std::string(kDimensionMismatchPrefix) + " RozRowMacG ",  // 9
      "Warunek przerwania poszukiwania elementu głównego metody eliminacji Gaussa we wzorcu RozRowMacG ",  // 10
      "We wzorcu RozRowMacC występuje element zerowy na głównej przekątnej  ",  // 11
      std::string(kDimensionMismatchPrefix) + " RozRowMacC ",  // 12
      "Warunek przerwania poszukiwania elementu głównego metodą rozkładu LU wg algorytmu Crouta - Doolitta'a we wzorcu RozRowMacC  ",  // 13
      "Odwracana macierz we wzorcu OdwMacC musi być kwadratowa   ",  // 14
      "Warunek przerwania poszukiwania elementu głównego dla metody rozkładu LU wg algorytmu Crouta - Doolitta'a w wzorcu OdwMacC  ",  // 15
      "Niezgodność wymiarów wektorów w parametrach wzorca RozRowMacRzadkaCroutWHDP ",  // 16
      "Bład przy obliczeniu wartości własnej macierzy",  // 17
      "Przekroczono zadaną ilość iteracji w funkcji MWWMac1alfaA",  // 18
      "Bład przy obliczeniu wartości własnej macierzy 1-alfa*A",  // 19
      "Błąd funkcji RozRowMacIRich",  // 20
      std::string(kDimensionMismatchPrefix) + " RozRowMacIGS ",  // 21
      " Przekroczono zadaną ilość iteracji we wzorcu RozRowMacIGS  ",  // 22
      std::string(kDimensionMismatchPrefix) + " RozRowMacIRich ",  // 23
      " Przekroczono zadaną ilość iteracji we wzorcu RozRowMacIRich ",  // 24
      std::string(kDimensionMismatchPrefix) + " PseRozQ",  // 25
      "  ",  // 26
      "  ",  // 27
      "  ",  // 28
      "  ",  // 29
      "Przekroczono zadaną ilość iteracji w metodzie RRMacRzadkaRichardsona wzorca klasy TRozRowMacRzadkaIter",  // 30
      "Przekroczono zadaną ilość iteracji w metodzie RRMacRzadkaGaussaSeidla wzorca klasy TRozRowMacRzadkaIter",  // 31
  };
  // clang-format on
  return table;
}

// Built on first use, like the AlgeLin table. Entries are optional so that an entry can hold no
// text at all. Entry 33 makes MatrixMessage return nothing, while entries 0 and 32 return an empty
// string, which is still a value.
const MatrixTexts& MatrixTable() {
  // One entry per line, whatever its length, so that the index stays visible.
  // clang-format off
  static const MatrixTexts table = {
      "",  // 0
      "Błąd otwarcia pliku ",  // 1
      "Niewłaściwy typ danych ",  // 2
      "Niewłaściwy rozmiar rekordu ",  // 3
      "Błąd odczytu ",  // 4
      "Przy odwracaniu macierzy macierz musi by kwadratowa",  // 5
      "Warunek przerwania poszukiwania elementu głównego metody eliminacji Gaussa w procedurze OdwMacG - być może wyznacznik macierzy jest równy zero ",  // 6
      "Macierz rzeczywista posiada zerowy element na głównej przekątnej w procedurze OdwMacC - częściowy wybór elementu głównego nie daje wyniku ",  // 7
      "Macierz jednostkowa musi by kwadratowa ",  // 8
      "Bład przy wypełnianiu komponentu StringGrid wektorem rzeczywistym",  // 9
      "Bład odczytu z komponentu StringGrid macierzy rzeczywistej",  // 10
      "Bład przy wypełnianiu komponentu StringGrid wektorem zespolonym",  // 11
      "Bład odczytu z komponentu StringGrid wektora zespolonego",  // 12
      "Bład przy wypełnianiu komponentu StringGrid wektora całkowitego",  // 13
      "Bład odczytu z komponentu StringGrid wektora całkowitego",  // 14
      "Niezgodność wymiarów macierzy przy dodawaniu",  // 15
      "Błąd przy dodawaniu macierzy dwoch macierzy",  // 16
      "Niezgodność wymiarów macierzy przy odejmowaniu dwoch macierzy",  // 17
      "Błąd przy odejmowaniu macierzy",  // 18
      "Niezgodność wymiarów macierzy przy mnożeniu",  // 19
      "Błąd mnożenia macierzy przez macierz",  // 20
      "Niezgodność wymiarów macierzy i wektora przy mnożeniu",  // 21
      "Błąd mnożenia macierzy przez wektor",  // 22
      "Niezgodność wymiarów wektora i macierzy  przy mnożeniu",  // 23
      "Błąd mnożenia wektor przez macierzy",  // 24
      "Błąd zapisu pliku macierzy",  // 25
      "Bład przy wypełnianiu komponentu StringGrid macierzą rzeczywistą",  // 26
      "Bład odczytu z komponentu StringGrid macierzy rzeczywistej",  // 27
      "Bład przy wypełnianiu komponentu StringGrid macierzą zespolonej",  // 28
      "Bład odczytu z komponentu StringGrid macierzy zespolonej",  // 29
      "Bład przy wypełnianiu komponentu StringGrid macierzą całkowitą",  // 30
      "Bład odczytu z komponentu StringGrid macierzy całkowitej",  // 31
      "",  // 32
      std::nullopt,  // 33
      std::string(kDimensionMismatchPrefix),  // 34
  };
  // clang-format on
  return table;
}

}  // namespace

// Returns a copy of the entry. Entries 26 to 29 hold two blanks, so they give a non-empty text
// even though they name no message.
std::optional<std::string> AlgeLinMessage(int index) {
  // The range check runs before AlgeLinTable is called, so an index such as -1 or 32 returns
  // nothing without building the table.
  if (index < 0 || index >= kAlgeLinCount) return std::nullopt;
  // The cast is exact, because the check above has already ruled out a negative index.
  return AlgeLinTable()[static_cast<std::size_t>(index)];
}

// Works in the same way as AlgeLinMessage, over the second table and the range 0 to 34.
std::optional<std::string> MatrixMessage(int index) {
  if (index < 0 || index >= kMatrixCount) return std::nullopt;
  // An entry that holds no text (index 33) is returned as nothing, just like an out-of-range
  // index, so a caller cannot tell the two cases apart.
  return MatrixTable()[static_cast<std::size_t>(index)];
}

// Only the AlgeLin table is reachable from here; the second table is read only through
// MatrixMessage. The value returned by Show is ignored.
void RaiseLibraryMessage(int index) {
  const std::optional<std::string> text = AlgeLinMessage(index);
  // An index outside 0 to 31 returns without ever contacting the sink. Entries 26 to 29 pass this
  // check and show their two blanks.
  if (!text) return;
  // The sink is looked up at each call, so a sink installed by SetCurrentSink takes effect for the
  // next message. When none is set, the standard-error sink writes "caption: text" and returns at
  // once.
  CurrentSink()->Show(*text, kAlgeLinCaption);
}

}  // namespace bls
