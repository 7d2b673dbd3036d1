#pragma once
/// @file
/// A reader for XML property lists, the container of the frame-list files. Only the subset that
/// property lists use is understood: dict, array, key, string, integer, real, true, false, date
/// and data. The reader never throws; bad input gives an empty result and a reason.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One value of a property list.
class PlistValue {
 public:
  /// What the value holds. Date and data keep their text unchanged in `string()`.
  enum class Type { String, Integer, Real, Bool, Date, Data, Array, Dict };

  /// A value of the given type with empty contents.
  explicit PlistValue(Type type = Type::String) : type_(type) {}

  /// The type of the value.
  Type type() const { return type_; }
  /// Text of a string, date or data value (the XML entities resolved); empty for other types.
  const std::string& string() const { return text_; }
  /// Whether the value is a string.
  bool isString() const { return type_ == Type::String; }
  /// The boolean of a true/false value; false for every other type.
  bool boolean() const { return type_ == Type::Bool && bool_; }
  /// The number of an integer or real value; 0 for other types.
  double number() const { return number_; }
  /// The elements of an array (empty for other types).
  const std::vector<PlistValue>& array() const { return array_; }
  /// The entries of a dict in file order (empty for other types).
  const std::vector<std::pair<std::string, PlistValue>>& dict() const { return dict_; }
  /// The first entry of a dict under `key`, or null when there is none or this is no dict.
  const PlistValue* find(std::string_view key) const;

  /// Builders used by the parser.
  static PlistValue makeString(Type type, std::string text);
  static PlistValue makeNumber(Type type, double value);
  static PlistValue makeBool(bool value);
  /// Appends an element to an array value.
  void push(PlistValue v) { array_.push_back(std::move(v)); }
  /// Appends an entry to a dict value.
  void insert(std::string key, PlistValue v) { dict_.emplace_back(std::move(key), std::move(v)); }

 private:
  Type type_;
  bool bool_ = false;
  double number_ = 0;
  std::string text_;
  std::vector<PlistValue> array_;
  std::vector<std::pair<std::string, PlistValue>> dict_;
};

/// Parses an XML property list (the `<plist>` root holding one value). On failure returns nothing
/// and sets `error` to a one-line reason with the byte offset. Nesting deeper than 64 levels is
/// refused so that hostile files cannot exhaust the stack.
std::optional<PlistValue> parsePlist(std::string_view xml, std::string& error);

}  // namespace engine
