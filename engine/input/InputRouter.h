#pragma once
// Delivers touches and keys. Touches: a focused touch goes straight to its object; else
// every object under the point, top-most first (a group right after its hit children),
// until one answers handled, and then the stage-wide listeners. Keys: listeners from the
// most recently added, until one answers handled. A press is one whole: when a listener
// handled the key-down, the key-up goes to that listener only (or nowhere, once it has
// gone) and counts as handled. A back key neither of whose phases was handled runs the
// default action (quit) on key-up.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Tasks.h"
#include "engine/display/Group.h"
#include "engine/input/Keys.h"

namespace engine {

class InputRouter {
public:
  InputRouter(ErrorReporter& errors, GroupPtr root) : errors_(errors), root_(std::move(root)) {}

  // Every later event of `touchId` goes to `object` only, until released (or the touch ends).
  void setFocus(const DisplayObjectPtr& object, int touchId);
  void releaseFocus(int touchId);
  DisplayObjectPtr focus(int touchId) const;

  // Stage-wide ("touch" on the whole stage): after every object passed. Cancel to remove.
  TaskHandle addStageTouchListener(TouchListener listener);
  TaskHandle addKeyListener(KeyListener listener);

  // While set, touches reach only objects inside this group (a modal layer); the stage listeners still run last.
  void setModal(GroupPtr modal) { modal_ = modal; }

  // Content coordinates. Returns true when someone handled it.
  bool touch(TouchPhase phase, double x, double y, int id, double timeMs);
  // Returns true when someone handled it; sets *quit when the default action is due.
  bool key(const KeyEvent& event, bool* quit);
  // The next key-up of `key` goes to no one: its key-down was taken before the listeners
  // saw it (an alert on top).
  void consumeKeyUp(Key key);

  // Objects under the point, in delivery order (tests and the driver).
  std::vector<DisplayObjectPtr> hitList(double x, double y) const;
  // Drops every stage and key listener and every focus.
  void clearListeners();
  // Touches currently down.
  size_t activeTouches() const { return starts_.size(); }
  // True between this touch's began and its end.
  bool touchActive(int touchId) const { return starts_.count(touchId) > 0; }

private:
  template <class L>
  struct Entry {
    std::shared_ptr<TaskState> state;
    L fn;
  };
  bool deliver(const DisplayObjectPtr& object, TouchEvent event);

  ErrorReporter& errors_;
  GroupPtr root_;
  std::weak_ptr<Group> modal_;
  std::map<int, std::weak_ptr<DisplayObject>> focus_;
  std::map<int, Point> starts_;
  std::vector<Entry<TouchListener>> stageTouch_;
  std::vector<Entry<KeyListener>> keys_;
  // Per key whose key-down was handled: who handled it (empty: taken before the listeners).
  std::map<Key, std::weak_ptr<TaskState>> downOwners_;
};

}  // namespace engine
