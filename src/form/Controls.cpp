#include "form/Controls.h"

#include <array>
#include <string_view>

namespace bls {

namespace {

constexpr std::array<const char*, kControlCount> kNames = {
#define BLS_CONTROL(name, kind) #name,
#include "form/ControlList.def"
#undef BLS_CONTROL
};

constexpr std::array<ControlKind, kControlCount> kKinds = {
#define BLS_CONTROL(name, kind) ControlKind::kind,
#include "form/ControlList.def"
#undef BLS_CONTROL
};

}  // namespace

const char* ControlName(ControlId id) { return kNames.at(static_cast<std::size_t>(Index(id))); }

ControlKind KindOf(ControlId id) { return kKinds.at(static_cast<std::size_t>(Index(id))); }

std::optional<ControlId> ControlByName(std::string_view name) {
  // Three hundred names, looked up when the window is built or a test asks:
  // a linear search is plenty.
  for (int i = 0; i < kControlCount; ++i) {
    if (name == kNames[static_cast<std::size_t>(i)]) return static_cast<ControlId>(i);
  }
  return std::nullopt;
}

}  // namespace bls
