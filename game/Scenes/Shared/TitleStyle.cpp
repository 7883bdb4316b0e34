/*
 * Supplies the title's style in two forms, a layout style read from the menu's parameters and a
 * painted look scaled to the wanted text size.
 */
#include "game/Scenes/Shared/TitleStyle.h"

#include <string>

namespace game {
namespace {

// Names match exactly, capitals included, so "left" is centred like an unknown name.
engine::TextAlign alignOf(const std::string& name) {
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

engine::TextLook titleLook(double size) {
  // The style's figures are pixels of its 64-pixel charset.
  constexpr double kCharsetSize = 64, kOutline = 5, kShadowDown = 4;
  // Colours are written as bytes and divided by 255 to give channels from 0 to 1.
  constexpr float kTitleChannelMax = 255.0f;
  // Keeps outline and shadow in proportion to the letters: size 32 gives 0.5, so the outline is
  // 2.5 and the shadow lies 2 below.
  const double perUnit = size / kCharsetSize;
  return {.fillTop = {0xff / kTitleChannelMax, 0xf3 / kTitleChannelMax, 0x6b / kTitleChannelMax, 1},
          .fillBottom = {0xff / kTitleChannelMax, 0x8a / kTitleChannelMax, 0x1c / kTitleChannelMax, 1},
          .outline = kOutline * perUnit,
          .outlineColor = {0x4a / kTitleChannelMax, 0x24 / kTitleChannelMax, 0x10 / kTitleChannelMax, 1},
          .shadowY = kShadowDown * perUnit,
          .shadowColor = {0x2e / kTitleChannelMax, 0x14 / kTitleChannelMax, 0x06 / kTitleChannelMax, 0.5f}};
}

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
