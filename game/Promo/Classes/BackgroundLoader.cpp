/*
 * Puts a background that covers the screen into a group: the chosen picture if it loads, otherwise
 * a rectangle in the chosen colour. Utils decides which picture and colour apply, and the result
 * is named and laid out before it is inserted. Layout is a function of its own, so it can be
 * repeated on the same object without loading the picture again.
 */
#include "game/Promo/Classes/BackgroundLoader.h"

#include <filesystem>

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/ScreenCover.h"
#include "engine/display/Shapes.h"
#include "game/Promo/Classes/Utils.h"

namespace game {

engine::DisplayObjectPtr loadBackground(engine::Engine& engine, const Utils& utils, const engine::GroupPtr& group,
                                        const std::string& fileName, std::optional<engine::io::Dir> dir) {
  const engine::ContentArea& c = engine.content();
  const BackgroundChoice choice = utils.chooseBackground(fileName, dir);
  engine::DisplayObjectPtr background;
  if (choice.image) {
    // The image store reads relative paths from the resources: a download is named by its full path.
    const std::string path = choice.dir == engine::io::Dir::Resources
                                 ? *choice.image
                                 : std::filesystem::absolute(engine.files().path(choice.dir, *choice.image)).string();
    auto image = engine::screenCoveringImage(engine.images(), path, c);
    if (image->loaded()) {
      background = image;
    } else {
      engine::logLine("Background image " + *choice.image + " did not load, using the solid colour");
    }
  }
  // Still null both when no image was chosen and when the chosen one failed to load, so one
  // fallback serves both cases.
  if (!background) {
    auto rect = std::make_shared<engine::Rect>(c.screenWidth(), c.screenHeight());
    rect->fill = choice.color;
    background = rect;
  }
  background->name = "promoBackground";
  layoutBackground(*background, c);
  group->insert(background);
  return background;
}

// The object's run-time type picks the way to cover, so callers need not remember which kind
// loadBackground returned.
void layoutBackground(engine::DisplayObject& background, const engine::ContentArea& c) {
  // Spare strips included, so no band shows another colour.
  if (auto* image = dynamic_cast<engine::Image*>(&background))
    engine::coverScreenWithPicture(*image, c);
  else
    engine::coverScreen(background, c);
}

}  // namespace game
