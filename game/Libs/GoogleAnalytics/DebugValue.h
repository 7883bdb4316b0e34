#pragma once
// What the analytics debug printout shows: plain values and tables of them, dumped as
// indented "label = value," lines. A table can point back at a table that contains it
// (through a weak back reference, so nothing keeps itself alive); the dump prints such
// a table once and names its path where it is met again.
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/Libs/GoogleAnalytics/GaValue.h"

namespace game {

class DebugTable;
using DebugTablePtr = std::shared_ptr<DebugTable>;

class DebugValue {
public:
  DebugValue(const char* text) : value_(std::string(text)) {}
  DebugValue(std::string text) : value_(std::move(text)) {}
  DebugValue(bool flag) : value_(flag) {}
  template <typename N>
    requires(std::integral<N> || std::floating_point<N>) && (!std::same_as<N, bool>)
  DebugValue(N number) : value_(static_cast<double>(number)) {}
  DebugValue(DebugTablePtr table) : value_(std::move(table)) {}

  // A table that is owned elsewhere, usually by one of this value's ancestors.
  static DebugValue backReference(const DebugTablePtr& table);

  // "string", "number", "boolean" or "table".
  std::string kind() const;

  // The dump, one line per entry, the first one starting with `label`.
  std::vector<std::string> dump(const std::string& label) const;

private:
  using Weak = std::weak_ptr<const DebugTable>;
  explicit DebugValue(Weak reference) : value_(std::move(reference)) {}
  friend class DebugDumper;

  std::variant<std::string, double, bool, DebugTablePtr, Weak> value_;
};

class DebugTable {
public:
  static DebugTablePtr make() { return std::make_shared<DebugTable>(); }

  DebugTable& add(std::string key, DebugValue value) {
    entries_.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  const std::vector<std::pair<std::string, DebugValue>>& entries() const { return entries_; }

private:
  std::vector<std::pair<std::string, DebugValue>> entries_;
};

// A parameter map as a table; absent values are left out, as they are never sent.
DebugValue debugValueOf(const GaParams& params);

}  // namespace game
