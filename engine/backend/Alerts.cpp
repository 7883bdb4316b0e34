/*
 * Shows alerts as a stack in open_, the newest last and on top. show records the alert, builds its
 * view and returns a task; from there an alert ends either by press, which stores the answer and
 * runs the completion, or by cancelling the task, which leads to close and gives no answer.
 * history_ keeps a record of each alert shown, matched by id, after it has left the stack.
 */
#include "engine/backend/Alerts.h"

#include <algorithm>

#include "engine/display/ScreenCover.h"
#include "engine/display/Shapes.h"
#include "engine/text/CaptionFit.h"

namespace engine {
namespace {
constexpr double kPanelMaxWidth = 300;
constexpr double kTitleSize = 18;
constexpr double kMessageSize = 14;
constexpr double kButtonHeight = 34;
constexpr double kCaptionFloor = 10;  // captions shrink down to this size to stay on one line
constexpr double kCaptionPad = 4;
constexpr double kPadding = 14;
}  // namespace

TaskHandle Alerts::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                        AlertCompletion completion) {
  if (buttons.empty()) buttons.push_back("OK");
  if (buttons.size() > 3) buttons.resize(3);
  AlertRecord record{nextId_++, title, message, std::move(buttons)};
  history_.push_back(record);
  GroupPtr view = build(record);
  auto state = std::make_shared<TaskState>();
  // Captures the id, not a position, because places in open_ shift as other alerts close.
  state->onCancel = [this, id = record.id] { close(id); };
  open_.push_back({record, std::move(completion), view, state});
  return TaskHandle(state);
}

GroupPtr Alerts::build(const AlertRecord& record) {
  auto view = Group::create(layer_);
  view->name = "alert";
  // Dim the whole window, spare strips included, and catch every touch on it.
  auto dim = make<Rect>(view, content_.screenWidth(), content_.screenHeight());
  // layout finds the dim as the group's child 0, so nothing may go into the view before it.
  dim->name = "alertDim";
  coverScreen(*dim, content_);
  dim->fill = {0, 0, 0, 0.6f};
  dim->addTouchListener([](const TouchEvent&) { return true; });

  const int n = int(record.buttons.size());
  const double gap = 8;
  // One size for every caption, the largest at which each stays on one line; where even the
  // floor is too wide, the buttons (and the panel with them) grow, as far as the screen allows.
  const double widest = content_.viewableContentWidth() - 2 * kPadding;
  // 80 % of the content width, at most 300: a width of 320 gives 256.
  double panelW = std::min(kPanelMaxWidth, content_.viewableContentWidth() * 0.8);
  // Makes each caption only to measure it, with the same width argument of 0 as the captions
  // finally drawn, so both come out alike.
  auto captionWidth = [&](double size) {
    double w = 0;
    for (const auto& caption : record.buttons) {
      if (DisplayObjectPtr t = textFactory_ ? textFactory_(caption, size, 0) : nullptr) w = std::max(w, t->width);
    }
    return w;
  };
  // With two buttons on a 300 panel: (300 - 28 - 8) / 2 - 8 = 124 for each caption.
  const double roomPerCaption = (panelW - 2 * kPadding - gap * (n - 1)) / n - 2 * kCaptionPad;
  const CaptionFit fit = fitCaption(captionWidth, kMessageSize, kCaptionFloor, roomPerCaption);
  if (fit.width > roomPerCaption) {
    // The formula above turned round: two captions 150 wide need 158 * 2 + 8 + 28 = 352, unless
    // the screen allows less.
    panelW = std::min(widest, (fit.width + 2 * kCaptionPad) * n + gap * (n - 1) + 2 * kPadding);
  }
  const double textW = panelW - 2 * kPadding;
  auto makeText = [&](const std::string& text, double size, double width, Color colour) -> DisplayObjectPtr {
    if (!textFactory_ || text.empty()) return nullptr;
    DisplayObjectPtr t = textFactory_(text, size, width);
    if (t) t->fill = colour;
    return t;
  };
  // The panel grows with its texts: a long message, or a script with tall lines, never runs
  // into the title or the buttons.
  DisplayObjectPtr title = makeText(record.title, kTitleSize, textW, {0.1f, 0.1f, 0.1f, 1});
  DisplayObjectPtr message = makeText(record.message, kMessageSize, textW, {0.2f, 0.2f, 0.2f, 1});
  // Short or absent texts still get a minimum height, 28.8 here; a title 40 high gets 50.8.
  const double titleH = std::max(kTitleSize * 1.6, title ? title->height + kTitleSize * 0.6 : 0.0);
  const double messageH = std::max(kMessageSize * 3.2, message ? message->height + kMessageSize * 0.6 : 0.0);
  // One padding lies above the title, one between message and buttons, and one below the buttons.
  const double panelH = kPadding + titleH + messageH + kButtonHeight + 2 * kPadding;
  const double cx = content_.centerX(), cy = content_.centerY();
  auto panel = make<RoundedRect>(view, cx, cy, panelW, panelH, 12);
  panel->name = "alertPanel";
  panel->fill = {0.96f, 0.96f, 0.96f, 1};
  panel->strokeWidth = 1;
  panel->stroke = {0.6f, 0.6f, 0.6f, 1};

  const double top = cy - panelH / 2;
  // The texts are made before the panel, because their heights size it, and join the view only
  // here, after it. x and y are centres.
  auto place = [&](const DisplayObjectPtr& t, double x, double y) {
    if (!t) return;
    t->x = x;
    t->y = y;
    view->insert(t);
  };
  place(title, cx, top + kPadding + titleH / 2);
  place(message, cx, top + kPadding + titleH + messageH / 2);

  const double buttonW = (textW - gap * (n - 1)) / n;
  const double by = top + panelH - kPadding - kButtonHeight / 2;
  for (int i = 0; i < n; ++i) {
    // Centres the row on cx: with textW 272 and two buttons, each is 132 wide and they sit at cx -
    // 70 and cx + 70.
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
    place(makeText(record.buttons[size_t(i)], fit.size, 0, {1, 1, 1, 1}), bx, by);
  }
  return view;
}

bool Alerts::press(int index) {
  if (open_.empty()) return false;
  Open& top = open_.back();
  if (index < 1 || index > int(top.record.buttons.size())) return false;
  // Moved out and popped before anything else runs, so a completion that shows another alert
  // cannot disturb this entry. `top` is invalid after the pop; use `done`.
  Open done = std::move(top);
  open_.pop_back();
  done.state->finished = true;
  for (auto& shown : history_)
    if (shown.id == done.record.id) shown.answer = index;
  if (done.view) done.view->removeSelf();
  // Runs last, when the alert is off the stack, its answer is in history_ and its view is removed.
  if (done.completion) errors_.run("alert completion", [&] { done.completion(index); });
  return true;
}

void Alerts::dismissTop() {
  // Cancels through the state shared with show's caller, so both ways of cancelling take the same
  // path.
  if (!open_.empty()) TaskHandle(open_.back().state).cancel();
}

// The completion is dropped without being called and history_ is left as it was. An id no longer
// open, such as one already pressed, is ignored.
void Alerts::close(int id) {
  auto it = std::find_if(open_.begin(), open_.end(), [id](const Open& o) { return o.record.id == id; });
  if (it == open_.end()) return;
  if (it->view) it->view->removeSelf();
  open_.erase(it);
}

void Alerts::layout() {
  // Fits the dim of each open alert to the screen again, not just the top one's.
  for (const auto& o : open_)
    if (o.view && o.view->numChildren() > 0) coverScreen(*o.view->child(0), content_);
}

std::vector<AlertRecord> Alerts::openAlerts() const {
  std::vector<AlertRecord> out;
  for (const auto& o : open_) out.push_back(o.record);
  return out;
}

}  // namespace engine
