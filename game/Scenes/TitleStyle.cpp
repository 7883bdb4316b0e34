/*
 * Turns the menu configuration's text parameters into a bitmap-text style: the numbers are copied
 * straight across and the names become alignment values.
 */
#include "game/Scenes/TitleStyle.h"

#include <string>

namespace game {
namespace {

engine::TextAlign alignOf(const std::string& name) {
  // Names are matched exactly, so "left" in lower case, an empty name or a misspelling falls
  // through to Center without complaint.
  if (name == "LEFT") return engine::TextAlign::Left;
  if (name == "RIGHT") return engine::TextAlign::Right;
  return engine::TextAlign::Center;
}

engine::TextVAlign verticalAlignOf(const std::string& name) {
  if (name == "TOP") return engine::TextVAlign::Top;
  if (name == "BOTTOM") return engine::TextVAlign::Bottom;
  return engine::TextVAlign::Center;
}

}  // namespace

engine::BitmapTextStyle titleStyle(const MenuTextParams& params) {
  engine::BitmapTextStyle s;
  s.charSpacing = params.charSpacing;
  s.lineSpacing = params.lineSpacing;
  s.wrapWidth = params.wrapWidth;
  s.textFlow = alignOf(params.textFlow);
  s.originX = alignOf(params.originX);
  s.originY = verticalAlignOf(params.originY);
  return s;
}

}  // namespace game
