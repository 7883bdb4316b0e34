/*
 * Turns a value or a nested table into printable lines. DebugValue::dump starts a DebugDumper,
 * which walks the tables depth first and remembers the path of each non-empty one it opens, so
 * cycles end. debugValueOf builds such a table from hit parameters.
 */
#include "game/Libs/GoogleAnalytics/DebugValue.h"

#include <map>

namespace game {

DebugValue DebugValue::backReference(const DebugTablePtr& table) { return DebugValue(Weak(table)); }

std::string DebugValue::kind() const {
  switch (value_.index()) {
    case 0: return "string";
    case 1: return "number";
    case 2: return "boolean";
    // Covers both table alternatives, the owned pointer and the weak back reference.
    default: return "table";
  }
}

class DebugDumper {
public:
  std::vector<std::string> lines;

  void dump(const DebugValue& value, const std::string& label, const std::string& path, const std::string& indent) {
    const DebugTable* table = nullptr;
    if (const auto* owned = std::get_if<DebugTablePtr>(&value.value_)) {
      table = owned->get();
    } else if (const auto* weak = std::get_if<DebugValue::Weak>(&value.value_)) {
      // Holding the lock keeps the table's address from being reused during the dump, as `paths_`
      // is keyed by address. An expired reference locks to null and prints as an empty table.
      locked_.push_back(weak->lock());
      table = locked_.back().get();
    }
    if (const auto* text = std::get_if<std::string>(&value.value_)) {
      lines.push_back(indent + label + " = \"" + *text + "\",");
    } else if (const auto* number = std::get_if<double>(&value.value_)) {
      lines.push_back(indent + label + " = " + formatGaNumber(*number) + ",");
    } else if (const auto* flag = std::get_if<bool>(&value.value_)) {
      lines.push_back(indent + label + " = " + (*flag ? "true" : "false") + ",");
    } else if (table == nullptr || table->entries().empty()) {
      lines.push_back(indent + label + " = {},");
    } else if (auto seen = paths_.find(table); seen != paths_.end()) {
      lines.push_back(indent + label + " = {} -- " + seen->second + " (self reference)");
    } else {
      // The path is stored before the entries are visited, so a child pointing back here finds it.
      // It stays stored afterwards, so a table shared by two siblings is also printed in full only
      // once. Under label "a", key "b" gets the path "a.b".
      paths_.emplace(table, path);
      lines.push_back(indent + label + " = {");
      for (const auto& [key, entry] : table->entries()) dump(entry, key, path + "." + key, indent + "|  ");
      lines.push_back(indent + "},");
    }
  }

private:
  std::map<const DebugTable*, std::string> paths_;
  std::vector<std::shared_ptr<const DebugTable>> locked_;  // back references stay valid while dumping
};

std::vector<std::string> DebugValue::dump(const std::string& label) const {
  DebugDumper dumper;
  dumper.dump(*this, label, label, "");
  // A member of a local object isn't moved implicitly on return, hence the explicit move.
  return std::move(dumper.lines);
}

DebugValue debugValueOf(const GaParams& params) {
  auto table = DebugTable::make();
  for (const auto& [name, value] : params) {
    if (value.isNumber()) table->add(name, value.number());
    else if (value.isString()) table->add(name, value.string());
    else if (value.isBool()) table->add(name, value.flag());
  }
  return table;
}

}  // namespace game
