// Named texts of the numeric library's modules. They belong to the library's
// vocabulary (type names and file-error words); nothing in this tool reads them.
#pragma once

#include <array>
#include <string_view>

namespace bls {

// Held by each matrix module and by the main window's module.
extern const std::array<std::string_view, 12> kLibraryNamedTexts;

// The basic-types module holds only the first two.
extern const std::array<std::string_view, 2> kTypyPodNamedTexts;

}  // namespace bls
