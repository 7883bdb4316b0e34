/*
 * Tracks windows through weak pointers while the display tree shows them, so a window leaves the
 * list once it is removed or loses its parent. Lookups and counts prune first, and destroying a
 * window cancels its tweens before detaching it. The press rule relies on the same tree: a hold
 * counts only while its control is attached.
 */
#include "engine/gui/Gui.h"

#include <algorithm>

namespace engine::gui {

Gui::Gui(GuiContext context, Theme theme) : context_(std::move(context)), theme_(std::move(theme)) {}

// Windows hold a reference to the toolkit; none may outlive it on screen.
Gui::~Gui() { destroyAll(); }

std::shared_ptr<Window> Gui::createWindow(WindowSpec spec) {
  auto window = std::make_shared<Window>(*this, std::move(spec));
  if (context_.layer) context_.layer->insert(window);
  window->build();
  prune();
  windows_.push_back(window);
  return window;
}

void Gui::layout() {
  prune();
  for (const auto& w : windows_)
    if (auto win = w.lock()) win->coverWindow();
}

void Gui::prune() const {
  std::erase_if(windows_, [](const std::weak_ptr<Window>& w) {
    auto win = w.lock();
    return !win || win->isRemoved() || !win->parent();
  });
}

std::shared_ptr<Window> Gui::findWindow(const std::string& name) const {
  prune();
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    auto win = it->lock();
    if (win && win->spec().name == name) return win;
  }
  return nullptr;
}

bool Gui::destroyWindow(const std::string& name) {
  auto win = findWindow(name);
  if (!win) return false;
  destroyWindow(win);
  return true;
}

void Gui::destroyWindow(const std::shared_ptr<Window>& window) {
  if (!window) return;
  context_.tweens.cancelAll(window.get());
  if (window->parent()) window->removeSelf();
  prune();
}

void Gui::destroyAll() {
  prune();
  // destroyWindow() prunes windows_, which would invalidate iterators here, so the loop walks a
  // copy.
  auto open = windows_;
  for (auto& w : open) destroyWindow(w.lock());
  windows_.clear();
  pressing_.reset();
}

size_t Gui::openWindows() const {
  prune();
  return windows_.size();
}

// Walks up to the layer; a removed object on the way means detached. With no layer set, a chain
// without removed objects counts as attached.
bool Gui::attached(const DisplayObjectPtr& object) const {
  for (DisplayObjectPtr o = object; o; o = o->parent()) {
    if (o->isRemoved()) return false;
    if (o == context_.layer) return true;
  }
  return !context_.layer;
}

bool Gui::acquirePress(const std::shared_ptr<DisplayObject>& control) {
  auto current = pressing_.lock();
  // A holder that expired or left the tree no longer blocks, and the same control may ask again.
  if (current && current != control && attached(current)) return false;
  pressing_ = control;
  return true;
}

void Gui::releasePress(const DisplayObject* control) {
  if (pressing_.lock().get() == control) pressing_.reset();
}

}  // namespace engine::gui
