#pragma once
// Alerts drawn by the engine as a modal layer above everything: a rounded panel with a
// title, a message and one to three buttons. While one is open it swallows every touch.
// Answered by a touch on a button or by the driver's `alert N`; the completion gets the
// 1-based index of the button. Cancelling the handle show() returned closes the alert
// without a call, as the back key does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Tasks.h"
#include "engine/display/ContentArea.h"
#include "engine/display/Group.h"

namespace engine {

using AlertCompletion = std::function<void(int buttonIndex)>;

struct AlertRecord {
  int id = 0;
  std::string title, message;
  std::vector<std::string> buttons;
  int answer = 0;  // in the history: the button pressed (1-based); 0 while open or when dismissed
};

// Makes a text display object (the widgets' TTF text) for the panel; null draws no text.
using AlertTextFactory = std::function<DisplayObjectPtr(const std::string& text, double size, double wrapWidth)>;

class Alerts {
public:
  Alerts(GroupPtr layer, const ContentArea& content, ErrorReporter& errors)
      : layer_(std::move(layer)), content_(content), errors_(errors) {}

  void setTextFactory(AlertTextFactory factory) { textFactory_ = std::move(factory); }

  // 1..3 buttons (more are dropped, none gets "OK").
  TaskHandle show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                  AlertCompletion completion);
  // Presses button `index` (1-based) of the alert on top; false when there is none or no such button.
  bool press(int index);
  // Closes the alert on top without calling its completion (the back key).
  void dismissTop();

  bool open() const { return !open_.empty(); }
  // The window has a new size: every open alert's dim covers it again.
  void layout();
  std::vector<AlertRecord> openAlerts() const;
  // Every alert shown so far, in order, with its answer (the headless record).
  const std::vector<AlertRecord>& history() const { return history_; }

private:
  struct Open {
    AlertRecord record;
    AlertCompletion completion;
    GroupPtr view;
    std::shared_ptr<TaskState> state;
  };
  GroupPtr build(const AlertRecord& record);
  void close(int id);

  GroupPtr layer_;
  const ContentArea& content_;
  ErrorReporter& errors_;
  AlertTextFactory textFactory_;
  std::vector<Open> open_;
  std::vector<AlertRecord> history_;
  int nextId_ = 1;
};

}  // namespace engine
