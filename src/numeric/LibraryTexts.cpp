/*
 * Defines the two fixed text arrays declared in the header; the second array repeats the first two
 * entries of the first.
 */
#include "numeric/LibraryTexts.h"

namespace bls {

const std::array<std::string_view, 12> kLibraryNamedTexts = {
    "0",
    "1",
    "Nieznany typ",
    "Macierz TFloat",
    "Macierz TZespol",
    "Macierz Integer",
    "Macierz Boolean",
    "OK",
    "Błąd otwarcia pliku",
    "Niewłaściwy typ danych",
    "Niewłaściwy rozmiar rekordu",
    "Błąd odczytu",
};

const std::array<std::string_view, 2> kTypyPodNamedTexts = {"0", "1"};

}  // namespace bls
