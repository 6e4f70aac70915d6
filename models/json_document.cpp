#include "models/json_document.h"

#include <algorithm>
#include <cfenv>
#include <iterator>
#include <vector>

namespace {

// The parser reads through this iterator, which keeps how far it has read:
// when the parser tells of a value, the value's last byte is the last one
// not blank before there (a number is told after the byte that ends it).
class ReadingAt {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  ReadingAt(const char* at, const char** reached) : at_(at), reached_(reached) {}
  reference operator*() const { return *at_; }
  ReadingAt& operator++() {
    *reached_ = ++at_;
    return *this;
  }
  ReadingAt operator++(int) {
    ReadingAt before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const ReadingAt& a, const ReadingAt& b) { return a.at_ == b.at_; }

 private:
  const char* at_;
  const char** reached_;
};

bool Is_Blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The line of the last byte not blank before reached.
std::size_t Line_Before(std::string_view text, const char* reached) {
  const char* last = reached;
  while (last > text.data() && Is_Blank(last[-1]))
    --last;
  if (last > text.data()) --last;
  return 1 + static_cast<std::size_t>(std::count(text.data(), last, '\n'));
}

// Parses text with sax; the floating-point state is held meanwhile, since
// the parser's conversion of a number out of range (which it then refuses)
// may raise an overflow that the program's traps would take for its own.
template <typename Sax>
void Run_Parser(std::string_view text, Sax& sax, const char** reached) {
  std::fenv_t held;
  std::feholdexcept(&held);
  Json::sax_parse(ReadingAt(text.data(), reached), ReadingAt(text.data() + text.size(), reached),
                  &sax);
  std::fesetenv(&held);
}

// The tree builder of nlohmann's parser, with the values and the nesting
// counted, and the first problem kept with the line it was found on.
class LimitedTree {
 public:
  LimitedTree(std::string_view text, Json& document) : text_(text), tree_(document, false) {}

  bool null() { return Value() && tree_.null(); }
  bool boolean(bool value) { return Value() && tree_.boolean(value); }
  bool number_integer(Json::number_integer_t value) {
    return Value() && tree_.number_integer(value);
  }
  bool number_unsigned(Json::number_unsigned_t value) {
    return Value() && tree_.number_unsigned(value);
  }
  bool number_float(Json::number_float_t value, const Json::string_t& token) {
    return Value() && tree_.number_float(value, token);
  }
  bool string(Json::string_t& value) { return Value() && tree_.string(value); }
  bool binary(Json::binary_t& value) { return Value() && tree_.binary(value); }
  bool start_object(std::size_t size) { return Open() && tree_.start_object(size); }
  bool key(Json::string_t& name) { return tree_.key(name); }
  bool end_object() {
    --depth_;
    return tree_.end_object();
  }
  bool start_array(std::size_t size) { return Open() && tree_.start_array(size); }
  bool end_array() {
    --depth_;
    return tree_.end_array();
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& problem) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: what"
    std::string_view what = problem.what();
    const std::size_t colon = what.find(": ");
    if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
    return Stop("JSON: " + Escaped(what, 160));
  }

  const char* reached = nullptr;
  ReadError error;
  bool failed = false;

 private:
  bool Value() {
    if (++values_ <= Max_Json_Values) return true;
    return Stop("JSON of more than " + std::to_string(Max_Json_Values) + " values");
  }
  bool Open() {
    if (++depth_ <= Max_Json_Depth) return Value();
    return Stop("JSON nested more than " + std::to_string(Max_Json_Depth) + " deep");
  }
  bool Stop(std::string text) {
    failed = true;
    return Fail(error, Line_Before(text_, reached == nullptr ? text_.data() : reached),
                std::move(text));
  }

  std::string_view text_;
  nlohmann::detail::json_sax_dom_parser<Json> tree_;
  std::size_t values_ = 0;
  std::size_t depth_ = 0;
};

// Follows the parse with the JSON pointer of each value and stops at the one
// looked for.
class PointerFinder {
 public:
  explicit PointerFinder(std::string_view target) : target_(target) {}

  bool null() { return Value(); }
  bool boolean(bool /*value*/) { return Value(); }
  bool number_integer(Json::number_integer_t /*value*/) { return Value(); }
  bool number_unsigned(Json::number_unsigned_t /*value*/) { return Value(); }
  bool number_float(Json::number_float_t /*value*/, const Json::string_t& /*token*/) {
    return Value();
  }
  bool string(Json::string_t& /*value*/) { return Value(); }
  bool binary(Json::binary_t& /*value*/) { return Value(); }
  bool start_object(std::size_t /*size*/) { return Open(false); }
  bool key(Json::string_t& name) {
    frames_.back().key = name;
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t /*size*/) { return Open(true); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*problem*/) {
    return false;
  }

  const char* reached = nullptr;
  const char* found = nullptr;

 private:
  struct Frame {
    bool array = false;
    std::size_t next = 0;  // of an array: the index of its next value
    std::string key;       // of an object: the name of its next value
  };

  std::string Pointer() const {
    std::string pointer;
    for (const Frame& frame : frames_) {
      pointer += '/';
      if (frame.array) {
        pointer += std::to_string(frame.next);
        continue;
      }
      for (const char c : frame.key)
        pointer += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return pointer;
  }
  bool Value() {
    if (Pointer() == target_) {
      found = reached;
      return false;
    }
    if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
    return true;
  }
  bool Open(bool array) {
    if (Pointer() == target_) {
      found = reached;
      return false;
    }
    frames_.push_back(Frame{array, 0, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    if (!frames_.empty() && frames_.back().array) ++frames_.back().next;
    return true;
  }

  std::string_view target_;
  std::vector<Frame> frames_;
};

}  // namespace

bool Parse_Json(std::string_view text, Json& document, ReadError& error) {
  document = Json();
  LimitedTree tree(text, document);
  Run_Parser(text, tree, &tree.reached);
  if (!tree.failed) return true;
  document = Json();
  error = tree.error;
  return false;
}

std::size_t Json_Line(std::string_view text, std::string_view pointer) {
  PointerFinder finder(pointer);
  Run_Parser(text, finder, &finder.reached);
  return finder.found == nullptr ? 0 : Line_Before(text, finder.found);
}

const Json* Member(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}
