#pragma once
// The More Games screen: the maker's other apps as a scrolling grid of icons with their
// names, the menu's current app first. A tap opens the app's store page (or its own
// address), always behind the parental gate; the back button and the back key return to
// the menu. Its use is reported to `PromoAnalytics`.
//
// The menu removes every other screen when it is entered, so each visit builds this one
// anew; created() still starts the visit's state from scratch, should a scene be purged
// and built again.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Tasks.h"
#include "engine/display/Image.h"
#include "engine/display/Shapes.h"
#include "engine/gui/ImageButton.h"
#include "engine/gui/ScrollView.h"
#include "engine/input/Keys.h"
#include "engine/scenes/Scene.h"
#include "engine/text/Text.h"
#include "game/Promo/Classes/PromoApp.h"
#include "game/Scenes/MoreGames/MoreGamesGrid.h"
#include "game/Scenes/MoreGames/MoreGamesLink.h"

namespace engine {
class Engine;
namespace gui {
class Gui;
}
}  // namespace engine

namespace game {

struct GlobalState;
class Translation;
struct PromoPackage;
class GoogleAnalytics;
class ParentLock;

class MoreGamesScene : public engine::Scene {
public:
  static constexpr double kDragSlop = 10;       // units a finger may move and still tap
  static constexpr double kPopInMs = 200;
  static constexpr double kPopInDelayMs = 50;   // per position in the grid order
  static constexpr double kBackFadeMs = 50;

  // What the More Games screen uses.
  struct Services {
    engine::Engine& engine;
    GlobalState& state;
    const Translation& translation;
    engine::gui::Gui& gui;
    PromoPackage& promo;
    GoogleAnalytics& promoAnalytics;  // `PromoAnalytics`
    ParentLock& parentLock;
  };

  explicit MoreGamesScene(Services services);

  void created(const engine::SceneEvent&) override;
  void aboutToEnter(const engine::SceneEvent&) override;
  void entered(const engine::SceneEvent&) override;
  void exited(const engine::SceneEvent&) override;

private:
  // One visit's state, begun afresh by created().
  struct Visit {
    int iconsPerRow = 4;
    double scrollHeight = 0;
    int filteredOutCount = 0;
    // The app tapped last: its store id on this build, name and override address.
    std::optional<MoreGamesChoice> chosen;
  };

  void resetVisit();
  void buildBackground();
  // Places the background and the close control for the window's size; again after every resize.
  void layout();
  // The heading, one line at its full size high; returns that line's bottom.
  double buildHeading();
  // Fits the heading between the close control and its mirror image (again after a resize).
  void fitHeading();
  void buildBackButton();
  void buildGrid(double headingBottom);
  // The next `count` apps' icons and names, and the grid's scroll height so far.
  void buildEntries(int count);
  // The app an entry shows, or nothing (no such app, not for this store, installed).
  std::optional<PromoApp> shownApp(const GridEntry& entry);
  void addApp(const GridEntry& entry, const PromoApp& app);
  // The app's icon, decoded in the background, from where it was found or the placeholder.
  std::shared_ptr<engine::Image> iconImage(const PromoApp& app);
  // A paid placement's pale box and "Advertisement" line under the icon at `at`.
  std::shared_ptr<engine::RoundedRect> addAdvertisement(const std::string& idText, GridCursor::Point at,
                                                        std::vector<engine::DisplayObjectPtr>& popIns);
  // The app's name under its icon at `at`.
  std::shared_ptr<engine::EmbossedText> addName(const PromoApp& app, const std::string& idText, GridCursor::Point at);
  // Each of an entry's parts pops in at the entry's place in the order.
  void popIn(const std::vector<engine::DisplayObjectPtr>& parts, int position);
  // Makes `element` answer touches as a tap on `app`.
  void makeTappable(const engine::DisplayObjectPtr& element, const PromoApp& app);
  bool onAppTouch(const engine::TouchEvent& e, const engine::DisplayObjectPtr& element, const PromoApp& app);
  void onAppTapped(const PromoApp& app);
  void openChosenApp();
  void leave(bool withSound);
  bool onKey(const engine::KeyEvent& event);

  Services services_;
  Visit visit_;
  engine::SoundHandle navigationSound_, blockedSound_;
  std::shared_ptr<engine::EmbossedText> heading_;
  engine::TextOptions headingOptions_;  // the heading as configured, before it is fitted
  std::shared_ptr<engine::gui::ImageButton> backButton_;
  engine::GroupPtr background_;
  std::shared_ptr<engine::gui::ScrollView> scrollView_;
  bool leaving_ = false;
  // The grid is built a few rows a frame: fifty icons with their names in one frame would
  // hold it up well past a frame's time.
  static constexpr int kRowsFirstFrame = 2;
  struct Unbuilt {
    GridEntry entry;
    PromoApp app;
  };
  std::deque<Unbuilt> unbuilt_;
  std::optional<GridCursor> cursor_;
  double gridStartMs_ = 0;
  engine::TaskHandle building_;
  bool buildingStarted_ = false;
  // What is shown while the screen is (the key listener, the pop-ins, the pictures' decodes)
  // is the scene's scope(), cancelled after exited. The grid's building and the gate's answer
  // may come after that, and go with the screen itself: then they build and open nothing.
  engine::TaskScope tasks_;
};

}  // namespace game
