#pragma once
// A rectangular view onto a taller content group, scrolled by dragging (vertically;
// sideways too when allowed). Drawing is clipped to the view. A child that first took
// a touch for itself can hand it over (takeFocus): the finger then drags the view.
#include <memory>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/input/InputRouter.h"

namespace engine::gui {

struct ScrollViewSpec {
  double left = 0, top = 0, width = 0, height = 0;
  bool horizontalScrollDisabled = true;
  bool verticalScrollDisabled = false;
  bool transparent = false;
  Color background{1, 1, 1, 1};
  double scrollHeight = 0;  // 0: the view's own height
  double scrollWidth = 0;
};

class ScrollView : public Group {
public:
  static std::shared_ptr<ScrollView> create(InputRouter& input, ScrollViewSpec spec);
  ScrollView(InputRouter& input, ScrollViewSpec spec);

  // Put the scrolled objects in here, in view coordinates (0,0 = the view's top-left at the top).
  const GroupPtr& content() const { return content_; }
  void setScrollHeight(double h);
  double scrollHeight() const { return spec_.scrollHeight; }
  // Distance scrolled down (and right), in content units; 0 at the top.
  double scrollY() const { return -content_->y; }
  double scrollX() const { return -content_->x; }
  void scrollToTop() { content_->x = content_->y = 0; }
  void scrollTo(double y);

  // The touch goes on as a drag of the view, from where the finger is now.
  void takeFocus(const TouchEvent& e);
  bool dragging() const { return dragId_ >= 0; }

  void draw(const DrawContext& ctx, const Affine& toPixels, float opacity) override;
  const char* typeName() const override { return "scrollView"; }
  void describe(nlohmann::json& out) const override;

private:
  bool onTouch(const TouchEvent& e);
  void clampScroll();

  InputRouter& input_;
  ScrollViewSpec spec_;
  std::shared_ptr<Rect> background_;
  GroupPtr content_;
  int dragId_ = -1;
  Point dragFrom_, contentFrom_;
};

}  // namespace engine::gui
