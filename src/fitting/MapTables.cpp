#include "fitting/MapTables.h"

namespace bls {

namespace {

constexpr MapConstant kConstants[kMapConstantCount] = {
    {&Model::c11SubMod, &Model::c11SubStart, ControlId::MaskEdit30, ControlId::MaskEdit13,
     ControlId::ScrollBar5, false, FitParameter::C11Substrate},
    {&Model::c12SubMod, &Model::c12SubStart, ControlId::MaskEdit32, ControlId::MaskEdit28,
     ControlId::ScrollBar6, false, FitParameter::C12Substrate},
    {&Model::c11LayMod, &Model::c11LayStart, ControlId::MaskEdit17, ControlId::MaskEdit15,
     ControlId::ScrollBar9, true, FitParameter::C11Layer},
    {&Model::c12LayMod, &Model::c12LayStart, ControlId::MaskEdit18, ControlId::MaskEdit16,
     ControlId::ScrollBar10, true, FitParameter::C12Layer},
};

// The resolution items run "S", "L", "M", "XL"; the cells shrink as N grows,
// so that about three steps fit in one cell.
constexpr int kSteps[4] = {42, 168, 84, 448};

// Bounds and first rows as the maps have always been drawn; they differ per
// pair and leave a few steps of each range unmapped.
constexpr MapPair kC11SubC12Sub{3, 1, false, {16, 4, 8, 2}};
constexpr MapPair kC11SubC11Lay{2, 1, false, {12, 3, 6, 1}};
constexpr MapPair kC11SubC12Lay{2, 1, true, {12, 3, 6, 1}};
constexpr MapPair kC12SubC11Lay{1, 4, false, {12, 3, 6, 1}};
constexpr MapPair kC12SubC12Lay{1, 3, false, {12, 3, 6, 1}};
constexpr MapPair kC11LayC12Lay{2, 1, false, {12, 3, 6, 1}};

}  // namespace

const MapConstant* MapConstantOf(int item) {
  if (item < 0 || item >= kMapConstantCount) return nullptr;
  return &kConstants[item];
}

const MapPair* MapPairOf(int xItem, int yItem) {
  if (xItem == 0 && yItem == 1) return &kC11SubC12Sub;
  if (xItem == 0 && yItem == 2) return &kC11SubC11Lay;
  if (xItem == 0 && yItem == 3) return &kC11SubC12Lay;
  if (xItem == 1 && yItem == 2) return &kC12SubC11Lay;
  if (xItem == 1 && yItem == 3) return &kC12SubC12Lay;
  if (xItem == 2 && yItem == 3) return &kC11LayC12Lay;
  return nullptr;
}

int MapStepsOf(int resolutionItem) {
  if (resolutionItem < 0 || resolutionItem >= 4) return 0;
  return kSteps[resolutionItem];
}

}  // namespace bls
