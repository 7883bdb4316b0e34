/*
 * Picks the bitmap font or the system font for the loading text, hands back one display object
 * either way, and works out the kind again when that object is deleted.
 */
#include "game/Scenes/Shared/LoadingText.h"

#include "engine/core/Log.h"
#include "engine/display/Group.h"
#include "engine/text/Text.h"
#include "engine/text/Utf8.h"
#include "game/Scenes/Shared/TitleStyle.h"

namespace game {

bool charsetCovers(const engine::Charset* charset, std::string_view text) {
  // A missing charset covers nothing, so the caller falls back to the system font.
  if (charset == nullptr) return false;
  for (char32_t cp : engine::decodeUtf8(text)) {
    if (cp != U' ' && !charset->font.glyphs.contains(static_cast<int>(cp))) return false;
  }
  return true;
}

std::shared_ptr<engine::DisplayObject> makeLoadingText(engine::BitmapFonts& bitmapFonts, engine::FontRegistry& fonts,
                                                       engine::BitmapTextOptions options, double systemSize) {
  std::shared_ptr<engine::DisplayObject> text;
  // The charset test comes first because only the bitmap branch may move the options away; the
  // other still reads their text and position.
  if (charsetCovers(bitmapFonts.charset(options.charset), options.text)) {
    text = engine::BitmapText::create(bitmapFonts, std::move(options));
  } else {
    engine::logLine("Loading text in the system font: charset " + options.charset + " cannot draw it");
    auto plain = std::make_shared<engine::Text>(
        fonts, engine::TextOptions{.text = options.text, .font = "system", .size = systemSize,
                                   .align = engine::TextAlign::Center, .look = titleLook(systemSize)});
    plain->x = options.x;
    plain->y = options.y;
    text = plain;
  }
  text->name = "LoadingText";
  return text;
}

void deleteLoadingText(const std::shared_ptr<engine::DisplayObject>& text) {
  if (!text) return;
  if (auto bitmap = std::dynamic_pointer_cast<engine::BitmapText>(text)) {
    bitmap->deleteText();
  } else if (text->parent()) {
    text->removeSelf();
  }
}

}  // namespace game
