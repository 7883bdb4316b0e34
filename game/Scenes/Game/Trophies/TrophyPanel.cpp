#include "game/Scenes/Game/Trophies/TrophyPanel.h"

#include "engine/backend/Engine.h"
#include "engine/display/NineSlice.h"
#include "engine/display/ScreenCover.h"

namespace game {
namespace {

// A page of the collection book: a parchment sheet in a rounded, outlined frame, stretched over
// the whole window from one small picture (its corners kept), opaque, so nothing of the level
// shows through it.
constexpr const char* kPage = "Resource/Images/Backgrounds/collection_page.jpg";
constexpr int kPageCornerPixels = 64;
constexpr double kPageCornerUnits = 24;
constexpr double kCountOffset = 5;  // the count's corner from the picture's top-left one
constexpr double kCountOutline = 1.6;
constexpr engine::Color kCountInk{0x3a / 255.0f, 0x23 / 255.0f, 0x14 / 255.0f, 1};  // the pictures' outline colour

}  // namespace

TrophyPanel::TrophyPanel(engine::Engine& engine, GlobalState& state, const GameConfig& catalogue, UserData& userData,
                         std::string name, TrophyGrid grid)
    : engine_(engine),
      state_(state),
      catalogue_(catalogue),
      userData_(userData),
      name_(std::move(name)),
      grid_(grid) {}

TrophyPanel::~TrophyPanel() { stopListening(); }

engine::Point TrophyPanel::cellPosition(int n) const {
  int r = 1 + (n - 1) / grid_.cols;
  int c = 1 + (n - 1) % grid_.cols;
  return {left_ + (c - 0.5) * dx_, top_ + (r - 0.5) * dy_};
}

void TrophyPanel::measure() {
  const auto& c = engine_.content();
  // The grid fills the visible part of the content area; the dark layer the whole window.
  left_ = c.viewableLeft();
  top_ = c.viewableTop();
  dx_ = c.viewableContentWidth() / (grid_.cols + 1);
  dy_ = c.viewableContentHeight() / (grid_.rows + 1);
  height_ = c.screenHeight();
}

void TrophyPanel::layout() {
  if (!group_) return;
  measure();
  engine::coverScreen(*background_, engine_.content());
  for (auto& [n, icon] : icons_) {
    const engine::Point p = cellPosition(n);
    icon.picture->x = p.x;
    icon.picture->y = p.y;
    icon.countText->x = p.x + kCountOffset;
    icon.countText->y = p.y + kCountOffset;
  }
  // A slide under way ends where the panel now rests.
  slide_.cancel();
  group_->y = shown_ ? 0 : height_;
}

void TrophyPanel::create(const engine::GroupPtr& parent) {
  stopListening();
  slide_.cancel();
  shown_ = false;
  host_ = nullptr;
  icons_.clear();
  measure();
  group_ = engine::Group::create();
  group_->name = name_;
  auto page = std::make_shared<engine::NineSlice>(engine_.images(), kPage, kPageCornerPixels, kPageCornerUnits);
  page->name = name_ + "Layer";
  engine::coverScreen(*page, engine_.content());
  group_->insert(page);
  background_ = page;
  // Resting a whole window's height down: nothing of it inside the window.
  group_->y = height_;

  for (int n = 1; n <= grid_.maxIcons; ++n) {
    std::string path = picturePath(n);
    if (path.empty()) continue;
    auto picture = std::make_shared<engine::Image>(engine_.images(), path, grid_.iconSize, grid_.iconSize);
    if (!picture->loaded()) continue;
    engine::Point p = cellPosition(n);
    picture->anchorX = picture->anchorY = 0;
    picture->x = p.x;
    picture->y = p.y;
    picture->setFillColor(0, 0, 0);
    group_->insert(picture);
    // White with a dark outline: readable on any picture, pale or dark.
    auto text = engine::make<engine::Text>(group_, engine_.fonts(),
                                           engine::TextOptions{.text = "",
                                                               .font = kCountFont,
                                                               .size = kCountSize,
                                                               .align = engine::TextAlign::Right,
                                                               .look = engine::TextLook{.outline = kCountOutline,
                                                                                        .outlineColor = kCountInk}});
    text->x = p.x + kCountOffset;
    text->y = p.y + kCountOffset;
    icons_[n] = Icon{picture, text, 0};
  }
  load();
  parent->insert(group_);
  // Its fifty pictures and their silhouettes become textures while the game is played, not
  // in the frame the panel first slides in.
  engine_.prepareAhead(group_);
}

void TrophyPanel::setIconCount(int n, long long count, bool zeroBelow) {
  auto it = icons_.find(n);
  if (it == icons_.end()) return;
  Icon& icon = it->second;
  if (count == 0 || (zeroBelow && count < 0)) {
    icon.count = 0;
    icon.countText->setText("");
    icon.picture->setFillColor(0, 0, 0);
    return;
  }
  icon.count = count;
  icon.countText->setText(std::to_string(count));
  icon.picture->setFillColor(1, 1, 1);
}

long long TrophyPanel::iconCount(int n) const {
  auto it = icons_.find(n);
  return it == icons_.end() ? 0 : it->second.count;
}

void TrophyPanel::show(ButtonHost& host) {
  if (!group_) return;
  host_ = &host;
  stopListening();
  shown_ = true;
  keyListener_ = engine_.input().addKeyListener([this](const engine::KeyEvent& e) {
    if (e.phase != engine::KeyPhase::Down) return false;
    close();
    return true;
  });
  touchListener_ = background_->addTouchListener([this](const engine::TouchEvent& e) { return touch(e); });
  toFront();
  slide_.cancel();
  slide_ = engine_.tweens().to(group_, {.y = 0,
                                        .durationMs = kSlideMs,
                                        .easing = engine::Easing::OutCubic});
}

void TrophyPanel::toFront() {
  if (group_) {
    if (auto parent = group_->parent()) parent->toFront(group_);
  }
}

void TrophyPanel::hide() {
  if (!group_) return;
  stopListening();
  shown_ = false;
  slide_.cancel();
  slide_ = engine_.tweens().to(group_, {.y = height_, .durationMs = kSlideMs, .easing = engine::Easing::OutCubic});
}

void TrophyPanel::leave() {
  stopListening();
  slide_.cancel();
  shown_ = false;
  host_ = nullptr;
  background_.reset();
  group_.reset();
}

bool TrophyPanel::touch(const engine::TouchEvent& event) {
  if (event.phase == engine::TouchPhase::Ended || event.phase == engine::TouchPhase::Cancelled) close();
  return true;
}

void TrophyPanel::close() {
  if (!shown_) return;
  ButtonHost* host = host_;
  if (host) host->enableButtons(true);
  hide();
}

void TrophyPanel::stopListening() {
  keyListener_.cancel();
  touchListener_.cancel();
}

}  // namespace game
