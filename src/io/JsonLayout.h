// The syntax check of a JSON text and where its parts stand: the line of
// every object key and array element, so that a message about a value can
// name its line. The values themselves are read by the JSON library.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace bls {

class JsonLayout {
 public:
  // The line of the key or element at `path`: keys joined by ".", elements
  // as "[i]" ("controls.Edit4", "model.theta[3]"); 0 when not recorded.
  int lineOf(const std::string& path) const;

  void record(std::string path, int line);

 private:
  std::unordered_map<std::string, int> lines_;
};

// Checks that `text` is one JSON value and nothing more, that no object
// holds a key twice and that nothing is nested deeper than `maxDepth`, and
// records where the keys and elements stand (the first few thousand: more
// than any file the tool writes). Throws IoError naming `fileName`, the line
// and the column of the first fault.
JsonLayout ReadJsonLayout(std::string_view text, const std::string& fileName, int maxDepth);

}  // namespace bls
