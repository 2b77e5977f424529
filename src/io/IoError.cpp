/*
 * Builds the message of an IoError from its parts and escapes text taken from files so that
 * messages stay printable ASCII. Compose joins file, position, field and reason with ": ",
 * dropping the parts that are not known. Printable and Quoted serve both Compose and callers that
 * show input in a reason.
 */
#include "io/IoError.h"

#include <cstdio>
#include <utility>

namespace bls {

namespace {

std::string Compose(const std::string& file, int line, int column, const std::string& field,
                    const std::string& reason) {
  std::string where = file;
  if (line > 0) {
    where += ':' + std::to_string(line);
    if (column > 0) where += ':' + std::to_string(column);
  }
  std::string out = where;
  // A field name comes from the file or the command line: a control's or a
  // key's name, or garbage, shown escaped.
  if (!field.empty()) out += (out.empty() ? "" : ": ") + Printable(field);
  // With neither file nor field, the reason stands alone without a leading ": ".
  out += (out.empty() ? "" : ": ") + reason;
  return out;
}

}  // namespace

IoError::IoError(std::string file, int line, int column, std::string field, std::string reason)
    : std::runtime_error(Compose(file, line, column, field, reason)),
      file_(std::move(file)),
      line_(line),
      column_(column),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

IoError::IoError(std::string file, std::string field, std::string reason)
    : IoError(std::move(file), 0, 0, std::move(field), std::move(reason)) {}

std::string Printable(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127) {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    }
  }
  return out;
}

std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  for (const char c : text.substr(0, kShown)) {
    if (c == '"' || c == '\\') out += '\\';
    // Each byte is escaped on its own, so one multi-byte UTF-8 character becomes several \xNN.
    out += Printable(std::string_view(&c, 1));
  }
  out += '"';
  // A 50-byte text shows its first 40 bytes quoted, then "... (50 bytes)".
  if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace bls
