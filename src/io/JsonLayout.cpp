#include "io/JsonLayout.h"

#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

#include "io/IoError.h"

namespace bls {

namespace {

using Json = nlohmann::json;

// How far the parser has read: it reads one character at a time through the
// iterator below, so at each event the last character read ends the token
// that raised it (a number's is the delimiter after it).
struct ReadPosition {
  const char* begin = nullptr;
  const char* reached = nullptr;
  int line = 1;  // of the next character to read

  int lineOfLastRead() const { return reached > begin && reached[-1] == '\n' ? line - 1 : line; }
};

class CountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator(const char* at, ReadPosition* position) : at_(at), position_(position) {}

  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    if (*at_ == '\n') ++position_->line;
    position_->reached = ++at_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const CountingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  ReadPosition* position_;
};

// Beyond this many recorded places a message names the field without its
// line; the tool's own files have a few hundred.
constexpr std::size_t kMaxRecorded = 4096;

class LayoutReader {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  LayoutReader(std::string_view text, const std::string& fileName, int maxDepth, ReadPosition& position)
      : text_(text), fileName_(fileName), maxDepth_(maxDepth), position_(position) {}

  bool null() { return beginValue(), true; }
  bool boolean(bool) { return beginValue(), true; }
  bool number_integer(number_integer_t) { return beginValue(), true; }
  bool number_unsigned(number_unsigned_t) { return beginValue(), true; }
  bool number_float(number_float_t, const string_t&) { return beginValue(), true; }
  bool string(string_t&) { return beginValue(), true; }
  bool binary(binary_t&) { return beginValue(), true; }

  bool start_object(std::size_t) { return open(false); }
  bool start_array(std::size_t) { return open(true); }
  bool end_object() { return levels_.pop_back(), true; }
  bool end_array() { return levels_.pop_back(), true; }

  bool key(string_t& name) {
    Level& level = levels_.back();
    if (!level.keys.insert(name).second) fail("the key " + Quoted(name) + " appears twice in one object");
    level.keyPath = level.path.empty() ? name : level.path + "." + name;
    record(level.keyPath);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
    // The library counts the characters read, the offending one included.
    const std::size_t at = position > 0 ? std::min(position - 1, text_.size()) : 0;
    std::string reason = ex.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
    if (const std::size_t column = reason.find("column "); column != std::string::npos) {
      if (const std::size_t colon = reason.find(": ", column); colon != std::string::npos) {
        reason = reason.substr(colon + 2);
      }
    }
    throwAt(at, "not valid JSON: " + Printable(reason));
    return false;
  }

  JsonLayout take() { return std::move(layout_); }

 private:
  struct Level {
    bool array = false;
    std::string path;     // of the object or array itself ("" for the whole text)
    std::string keyPath;  // objects: of the value after the latest key
    std::size_t nextIndex = 0;
    std::set<std::string> keys;
  };

  // The path of the value that starts now; an array element is recorded
  // here, an object member at its key.
  std::string beginValue() {
    if (levels_.empty()) return {};
    Level& level = levels_.back();
    if (!level.array) return level.keyPath;
    std::string path = level.path + "[" + std::to_string(level.nextIndex++) + "]";
    record(path);
    return path;
  }

  bool open(bool array) {
    std::string path = beginValue();
    if (static_cast<int>(levels_.size()) >= maxDepth_) {
      fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
    }
    Level level;
    level.array = array;
    level.path = std::move(path);
    levels_.push_back(std::move(level));
    return true;
  }

  void record(const std::string& path) {
    if (recorded_ < kMaxRecorded) {
      layout_.record(path, position_.lineOfLastRead());
      ++recorded_;
    }
  }

  [[noreturn]] void fail(const std::string& reason) const {
    throwAt(static_cast<std::size_t>(position_.reached - text_.data()) - 1, reason);
  }

  [[noreturn]] void throwAt(std::size_t at, const std::string& reason) const {
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    throw IoError(fileName_, line, static_cast<int>(at - lineStart) + 1, "", reason);
  }

  std::string_view text_;
  const std::string& fileName_;
  int maxDepth_;
  ReadPosition& position_;
  std::vector<Level> levels_;
  JsonLayout layout_;
  std::size_t recorded_ = 0;
};

}  // namespace

int JsonLayout::lineOf(const std::string& path) const {
  const auto it = lines_.find(path);
  return it == lines_.end() ? 0 : it->second;
}

void JsonLayout::record(std::string path, int line) { lines_.emplace(std::move(path), line); }

JsonLayout ReadJsonLayout(std::string_view text, const std::string& fileName, int maxDepth) {
  ReadPosition position{text.data(), text.data(), 1};
  LayoutReader reader(text, fileName, maxDepth, position);
  const char* first = text.data();
  Json::sax_parse(CountingIterator(first, &position), CountingIterator(first + text.size(), &position),
                  &reader);
  return reader.take();
}

}  // namespace bls
