#pragma once
// What the two collection panels share: a page of the collection book resting below the window
// with a grid of pictures, each a black silhouette until found and then in colour with its
// outlined count; it slides up on request and down again on any touch or on the back key.
// Open, its page covers the whole window (nothing of the level shows through it) and its grid
// the visible part of the content area. Icons are keyed by
// their number in the grid (1-based); the panels add their own keys on top.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Tasks.h"
#include "engine/display/Group.h"
#include "engine/display/Image.h"
#include "engine/text/Text.h"
#include "game/Classes/CollectionPanel.h"

namespace engine {
class Engine;
}

namespace game {

struct GlobalState;
class GameConfig;
class UserData;

struct TrophyGrid {
  int rows = 0, cols = 0, maxIcons = 0;
  double iconSize = 0;
};

class TrophyPanel : public CollectionPanel {
public:
  static constexpr double kSlideMs = 1000;
  static constexpr const char* kCountFont = "KGCorneroftheSky";
  static constexpr double kCountSize = 14;

  struct Icon {
    std::shared_ptr<engine::Image> picture;
    std::shared_ptr<engine::Text> countText;
    long long count = 0;
  };

  // Both panels keep their counts in GlobalState, find their pictures through the catalogue
  // and write the saved-state file when a count changes.
  TrophyPanel(engine::Engine& engine, GlobalState& state, const GameConfig& catalogue, UserData& userData,
              std::string name, TrophyGrid grid);
  ~TrophyPanel() override;

  void create(const engine::GroupPtr& group) override;
  void show(ButtonHost& host) override;
  void hide();
  // Lays the panel out for the window's size (after a resize), open or closed as it was.
  void layout();
  // The game screen is going: no listeners, no panel.
  void leave();
  bool touch(const engine::TouchEvent& event);

  bool shown() const override { return shown_; }
  void toFront() override;
  const engine::GroupPtr& group() const { return group_; }
  double height() const { return height_; }
  // The top-left corner of icon n's picture inside the panel (whose own offset is 0 when open).
  engine::Point cellPosition(int n) const;

protected:
  // The picture of icon n, or an empty path when there is none.
  virtual std::string picturePath(int n) const = 0;
  // Restores the counts from GlobalState (called by create).
  virtual void load() = 0;

  // Sets icon n's count; no icon, nothing happens. 0 (and, where `zeroBelow`, anything
  // lower) shows the silhouette without a number.
  void setIconCount(int n, long long count, bool zeroBelow);
  long long iconCount(int n) const;
  const std::map<int, Icon>& icons() const { return icons_; }
  std::map<int, Icon>& icons() { return icons_; }

  engine::Engine& engine_;
  GlobalState& state_;
  const GameConfig& catalogue_;
  UserData& userData_;

private:
  void close();
  void stopListening();
  void measure();

  std::string name_;
  TrophyGrid grid_;
  std::map<int, Icon> icons_;
  engine::GroupPtr group_;
  std::shared_ptr<engine::DisplayObject> background_;
  double height_ = 0, left_ = 0, top_ = 0, dx_ = 0, dy_ = 0;
  bool shown_ = false;
  ButtonHost* host_ = nullptr;
  engine::TaskHandle touchListener_, keyListener_, slide_;
};

}  // namespace game
