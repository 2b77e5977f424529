// Estimated extent of a caption in the window's sans-serif font, for layout
// checks: per-character advance widths of an 11-pixel font, scaled to other
// pixel heights, one pixel wider per character when bold.
#pragma once

#include <string_view>

namespace bls::test {

inline int AdvanceAt11Px(char c) {
  switch (c) {
    case 'i':
    case 'l':
    case 'j':
    case '.':
    case ',':
    case ':':
    case ';':
    case '!':
    case '|':
    case '\'':
      return 2;
    case 'f':
    case 'r':
    case 't':
    case 'I':
    case '(':
    case ')':
    case '/':
    case '-':
    case ' ':
    case '[':
    case ']':
      return 3;
    case 'm':
    case 'M':
    case 'O':
    case 'Q':
      return 8;
    case 'w':
      return 7;
    case 'W':
      return 10;
    default:
      break;
  }
  if (c >= '0' && c <= '9') return 6;
  if (c >= 'A' && c <= 'Z') return 7;
  if (c == '+' || c == '=' || c == '_') return 6;
  return 5;
}

inline int EstimatedTextWidth(std::string_view text, int pixelHeight, bool bold) {
  int width = 0;
  for (char c : text) width += AdvanceAt11Px(c) + (bold ? 1 : 0);
  return (width * pixelHeight + 10) / 11;
}

}  // namespace bls::test
