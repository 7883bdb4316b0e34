/*
 * Turns what one run dumped into input for the next. touchPoint searches the display tree for a
 * name and adds up positions on the way down, tapLines writes the result as touch commands, and
 * gateAnswer works out the sum that names the right gate button.
 */
#include "MenuSupport.h"

#include <cstdio>
#include <functional>

namespace menue2e {

namespace {

bool isWidget(const std::string& type) {
  return type == "button" || type == "switch" || type == "label" || type == "slider";
}

// Depth first, and the first match wins. x and y come in as the parent's position on screen and
// are passed by value, so siblings don't affect each other.
bool walk(const nlohmann::json& node, const std::string& name, double x, double y,
          std::optional<std::pair<double, double>>& out) {
  x += node.value("x", 0.0);
  y += node.value("y", 0.0);
  if (node.value("name", "") == name) {
    if (isWidget(node.value("type", ""))) {
      x += node.value("width", 0.0) / 2;
      y += node.value("height", 0.0) / 2;
    }
    out = {x, y};
    return true;
  }
  for (const auto& child : node.value("children", nlohmann::json::array())) {
    if (walk(child, name, x, y, out)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::pair<double, double>> touchPoint(const nlohmann::json& tree, const std::string& name) {
  std::optional<std::pair<double, double>> out;
  walk(tree, name, 0, 0, out);
  return out;
}

std::string tapLines(const nlohmann::json& dump, const std::string& name) {
  auto p = touchPoint(dump.at("tree"), name);
  // No touch is written for a missing name.
  if (!p) return "# no " + name + "\n";
  char line[128];
  std::snprintf(line, sizeof line, "touch down %.1f %.1f\ntouch up %.1f %.1f\n", p->first, p->second, p->first,
                p->second);
  return line;
}

int gateAnswer(const nlohmann::json& dump) {
  auto label = testsupport::findNode(dump.at("tree"), "question");
  if (!label) return 0;
  int a = 0, b = 0;
  const std::string text = label->value("text", "");
  if (std::sscanf(text.c_str(), "%d + %d", &a, &b) != 2) return 0;
  return a + b;
}

}  // namespace menue2e
