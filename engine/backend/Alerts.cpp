#include "engine/backend/Alerts.h"

#include <algorithm>

#include "engine/display/Shapes.h"

namespace engine {
namespace {
constexpr double kPanelMaxWidth = 300;
constexpr double kTitleSize = 18;
constexpr double kMessageSize = 14;
constexpr double kButtonHeight = 34;
constexpr double kPadding = 14;
}  // namespace

int Alerts::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                 AlertCompletion completion) {
  if (buttons.empty()) buttons.push_back("OK");
  if (buttons.size() > 3) buttons.resize(3);
  AlertRecord record{nextId_++, title, message, std::move(buttons)};
  history_.push_back(record);
  GroupPtr view = build(record);
  open_.push_back({record, std::move(completion), view});
  return record.id;
}

GroupPtr Alerts::build(const AlertRecord& record) {
  auto view = Group::create(layer_);
  view->name = "alert";
  // Dim the whole window, spare strips included, and catch every touch on it.
  const Point topLeft = content_.pixelsToContent(0, 0);
  const Point bottomRight = content_.pixelsToContent(content_.windowPixelWidth(), content_.windowPixelHeight());
  auto dim = make<Rect>(view, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
  dim->anchorX = dim->anchorY = 0;
  dim->x = topLeft.x;
  dim->y = topLeft.y;
  dim->fill = {0, 0, 0, 0.45f};
  dim->addTouchListener([](const TouchEvent&) { return true; });

  const double panelW = std::min(kPanelMaxWidth, content_.viewableContentWidth() * 0.8);
  const double textW = panelW - 2 * kPadding;
  const double panelH = kPadding + kTitleSize * 1.6 + kMessageSize * 3.2 + kButtonHeight + 2 * kPadding;
  const double cx = content_.centerX(), cy = content_.centerY();
  auto panel = make<RoundedRect>(view, cx, cy, panelW, panelH, 12);
  panel->name = "alertPanel";
  panel->fill = {0.96f, 0.96f, 0.96f, 1};
  panel->strokeWidth = 1;
  panel->stroke = {0.6f, 0.6f, 0.6f, 1};

  const double top = cy - panelH / 2;
  auto addText = [&](const std::string& text, double size, double x, double y, double width, Color colour) {
    if (!textFactory_ || text.empty()) return;
    DisplayObjectPtr t = textFactory_(text, size, width);
    if (!t) return;
    t->x = x;
    t->y = y;
    t->fill = colour;
    view->insert(t);
  };
  addText(record.title, kTitleSize, cx, top + kPadding + kTitleSize * 0.8, textW, {0.1f, 0.1f, 0.1f, 1});
  addText(record.message, kMessageSize, cx, top + kPadding + kTitleSize * 1.6 + kMessageSize * 1.6, textW,
          {0.2f, 0.2f, 0.2f, 1});

  const int n = int(record.buttons.size());
  const double gap = 8;
  const double buttonW = (textW - gap * (n - 1)) / n;
  const double by = top + panelH - kPadding - kButtonHeight / 2;
  for (int i = 0; i < n; ++i) {
    const double bx = cx - textW / 2 + buttonW / 2 + i * (buttonW + gap);
    auto button = make<RoundedRect>(view, bx, by, buttonW, kButtonHeight, 8);
    button->name = "alertButton" + std::to_string(i + 1);
    button->fill = {0.25f, 0.5f, 0.9f, 1};
    const int index = i + 1;
    const int id = record.id;
    button->addTouchListener([this, index, id](const TouchEvent& e) {
      // Pressed when the finger is lifted on the button of the alert on top.
      if (e.phase == TouchPhase::Ended && !open_.empty() && open_.back().record.id == id) press(index);
      return true;
    });
    addText(record.buttons[size_t(i)], kMessageSize, bx, by, buttonW, {1, 1, 1, 1});
  }
  return view;
}

bool Alerts::press(int index) {
  if (open_.empty()) return false;
  Open& top = open_.back();
  if (index < 1 || index > int(top.record.buttons.size())) return false;
  Open done = std::move(top);
  open_.pop_back();
  if (done.view) done.view->removeSelf();
  if (done.completion) errors_.run("alert completion", [&] { done.completion(index); });
  return true;
}

void Alerts::cancel(int id) {
  auto it = std::find_if(open_.begin(), open_.end(), [id](const Open& o) { return o.record.id == id; });
  if (it == open_.end()) return;
  if (it->view) it->view->removeSelf();
  open_.erase(it);
}

std::vector<AlertRecord> Alerts::openAlerts() const {
  std::vector<AlertRecord> out;
  for (const auto& o : open_) out.push_back(o.record);
  return out;
}

}  // namespace engine
