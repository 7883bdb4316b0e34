/*
 * Builds one line from the label, the caller's line number and its bare function name, and prints
 * it only when the preview flag is set.
 */
#include "game/Promo/Classes/PromoLog.h"

#include "engine/core/Log.h"

namespace game {

std::string bareFunctionName(std::string_view signature) {
  // Cutting at the first parenthesis leaves "operator" at the end for a call operator, which the
  // test below relies on. Without a parenthesis the whole signature is kept.
  const auto paren = signature.find('(');
  std::string_view head = signature.substr(0, paren);
  // A call operator has no name of its own worth printing.
  if (head.ends_with("operator")) return {};
  const auto cut = head.find_last_of(": ");
  if (cut != std::string_view::npos) head = head.substr(cut + 1);
  return std::string(head);
}

void PromoLog::promoprint(std::string_view label, std::string_view message, std::string_view functionLabel,
                          engine::CallSite where) const {
  if (!preview_) return;
  std::string function = bareFunctionName(where.function);
  if (function.empty()) function = functionLabel.empty() ? "???" : std::string(functionLabel);
  std::string line = "Promo: ";
  line += label;
  line += ":(" + std::to_string(where.line) + "):" + function + "(): ";
  line += message;
  engine::logLine(line);
}

}  // namespace game
