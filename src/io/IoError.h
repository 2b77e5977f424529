// The one error of reading and writing files: what went wrong, and where,
// as precisely as it is known (file, line, column, field). The window shows
// what() in a message box; the command line prints it and exits with 2.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace bls {

class IoError : public std::runtime_error {
 public:
  // line and column count from 1; 0 when not known. what() reads
  // "file:line:column: field: reason", leaving out the parts not known,
  // with the field Printable.
  IoError(std::string file, int line, int column, std::string field, std::string reason);
  // No position: "file: field: reason".
  IoError(std::string file, std::string field, std::string reason);

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  int column() const { return column_; }
  const std::string& field() const { return field_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string file_;
  int line_ = 0;
  int column_ = 0;
  std::string field_;
  std::string reason_;
};

// A text as it can appear inside a message: anything but printable ASCII
// as \xNN, so that a binary file cannot garble the message.
std::string Printable(std::string_view text);

// Printable, at most 40 bytes of it, in double quotes (quotes and
// backslashes escaped).
std::string Quoted(std::string_view text);

}  // namespace bls
