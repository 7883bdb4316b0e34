#pragma once
// One argument or hit parameter of the analytics client. Callers hand over whatever
// they have (a number, a text, a flag or nothing at all); the client decides per hit
// what that means, so the type keeps all four apart.
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace game {

class GaValue {
public:
  GaValue() = default;  // absent
  GaValue(std::nullopt_t) {}
  GaValue(bool flag) : value_(flag) {}
  GaValue(const char* text) : value_(std::string(text)) {}
  GaValue(std::string text) : value_(std::move(text)) {}
  template <typename N>
    requires(std::integral<N> || std::floating_point<N>) && (!std::same_as<N, bool>)
  GaValue(N number) : value_(static_cast<double>(number)) {}

  bool isAbsent() const { return std::holds_alternative<std::monostate>(value_); }
  bool isNumber() const { return std::holds_alternative<double>(value_); }
  bool isString() const { return std::holds_alternative<std::string>(value_); }
  bool isBool() const { return std::holds_alternative<bool>(value_); }

  // Only valid for the matching kind.
  double number() const { return std::get<double>(value_); }
  const std::string& string() const { return std::get<std::string>(value_); }
  bool flag() const { return std::get<bool>(value_); }

  // Absent and false are "not set": such parameters are never sent.
  bool isSet() const { return !isAbsent() && !(isBool() && !flag()); }

  // Numbers as decimal text (whole numbers without a decimal point), flags as
  // "true"/"false", absent as "".
  std::string text() const;

  bool operator==(const GaValue&) const = default;

private:
  std::variant<std::monostate, double, std::string, bool> value_;
};

// Parameter name -> value, for hits, default parameters and the extra maps.
using GaParams = std::map<std::string, GaValue>;

// Number formatting shared by the encoding and the debug printout.
std::string formatGaNumber(double number);

}  // namespace game
