#pragma once
// The toolkit: its theme, the windows it shows (found and destroyed by name), which
// screen orientations its windows allow, and the one-finger rule for its controls.
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GuiContext.h"
#include "engine/gui/Theme.h"
#include "engine/gui/Window.h"

namespace engine::gui {

enum class Orientation { LandscapeRight, LandscapeLeft, Portrait, PortraitUpsideDown };

class Gui {
public:
  explicit Gui(GuiContext context, Theme theme = {});
  ~Gui();
  Gui(const Gui&) = delete;
  Gui& operator=(const Gui&) = delete;

  // Builds and shows a window (lay it out after adding its widgets).
  std::shared_ptr<Window> createWindow(WindowSpec spec);
  // The most recent open window of that name.
  std::shared_ptr<Window> findWindow(const std::string& name) const;
  // Destroys the most recent open window of that name; false when none is open.
  bool destroyWindow(const std::string& name);
  void destroyWindow(const std::shared_ptr<Window>& window);
  // Every window and widget the toolkit shows.
  void destroyAll();
  size_t openWindows() const;
  // The window has a new size: every open modal window blocks all of it again.
  void layout();

  // Stored for the platform; the desktop always shows landscape.
  void setAllowedOrientations(std::vector<Orientation> orientations) { orientations_ = std::move(orientations); }
  const std::vector<Orientation>& allowedOrientations() const { return orientations_; }

  const Theme& theme() const { return theme_; }
  GuiContext& context() { return context_; }

  // A control may be pressed only while no other finger holds one: a second finger on
  // the keypad presses nothing. The hold ends on release or when the control is gone.
  bool acquirePress(const std::shared_ptr<DisplayObject>& control);
  void releasePress(const DisplayObject* control);

private:
  bool attached(const DisplayObjectPtr& object) const;
  void prune() const;

  GuiContext context_;
  Theme theme_;
  mutable std::vector<std::weak_ptr<Window>> windows_;
  std::vector<Orientation> orientations_{Orientation::LandscapeRight, Orientation::LandscapeLeft};
  std::weak_ptr<DisplayObject> pressing_;
};

}  // namespace engine::gui
