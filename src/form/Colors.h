// Colours of the window and its drawings, 0xRRGGBB.
#pragma once

#include <cstdint>

namespace bls {

using Rgb = std::uint32_t;

inline constexpr Rgb clBlack = 0x000000;
inline constexpr Rgb clSilver = 0xC0C0C0;  // window background
inline constexpr Rgb clRed = 0xFF0000;
inline constexpr Rgb clLime = 0x00FF00;  // substrate
inline constexpr Rgb clBlue = 0x0000FF;  // layer
inline constexpr Rgb clYellow = 0xFFFF00;
inline constexpr Rgb clFuchsia = 0xFF00FF;
inline constexpr Rgb clAqua = 0x00FFFF;
inline constexpr Rgb clSkyBlue = 0xA6CAF0;
inline constexpr Rgb clMoneyGreen = 0xC0DCC0;
inline constexpr Rgb clWhite = 0xFFFFFF;
inline constexpr Rgb clGray = 0x808080;  // shadow side of a bevel
inline constexpr Rgb clWindowText = 0x000000;
// Correlation-map bands without a platform name.
inline constexpr Rgb clOrange = 0xFF9900;
inline constexpr Rgb clTeal = 0x33CCCC;
inline constexpr Rgb clViolet = 0x9900CC;
inline constexpr Rgb clRedBrown = 0xCC3300;

}  // namespace bls
