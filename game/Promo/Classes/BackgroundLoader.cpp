#include "game/Promo/Classes/BackgroundLoader.h"

#include <filesystem>

#include "engine/backend/Engine.h"
#include "engine/core/Log.h"
#include "engine/display/Image.h"
#include "engine/display/ScreenCover.h"
#include "engine/display/Shapes.h"
#include "game/Promo/Classes/Utils.h"

namespace game {

engine::GroupPtr loadBackground(engine::Engine& engine, const Utils& utils, const engine::GroupPtr& group,
                                const std::string& fileName, std::optional<engine::io::Dir> dir,
                                engine::TaskScope& decodes, std::function<void()> noPicture) {
  const engine::ContentArea& c = engine.content();
  const BackgroundChoice choice = utils.chooseBackground(fileName, dir);
  auto background = engine::Group::create();
  background->name = "promoBackdrop";
  auto colour = std::make_shared<engine::Rect>(c.screenWidth(), c.screenHeight());
  colour->fill = choice.color;
  colour->name = "promoBackground";
  background->insert(colour);
  bool pictureComing = false;
  if (choice.image) {
    // The image store reads relative paths from the resources: a download is named by its full path.
    const std::string path = choice.dir == engine::io::Dir::Resources
                                 ? *choice.image
                                 : std::filesystem::absolute(engine.files().path(choice.dir, *choice.image)).string();
    auto image = engine::screenCoveringImage(engine.images(), path, c, engine::Image::InBackground{});
    if (image->loaded()) {
      image->name = "promoBackground";
      colour->name = "promoBackgroundColour";
      background->insert(image);
      // The same decode, shared: told when the picture has come, the colour under it goes; when
      // it does not decode (its header read, its pixels not), the colour is the background.
      std::weak_ptr<engine::Rect> under = colour;
      std::weak_ptr<engine::Image> over = image;
      decodes.add(engine.images().loadInBackground(
          path, image->width, image->height,
          [under, over, name = *choice.image, noPicture](const engine::PicturePtr& picture) {
            auto shown = under.lock();
            if (!shown) return;
            if (picture) {
              shown->visible = false;
              return;
            }
            engine::logLine("Background image " + name + " did not load, using the solid colour");
            if (auto failed = over.lock()) failed->removeSelf();
            shown->name = "promoBackground";
            if (noPicture) noPicture();
          }));
      pictureComing = true;
    } else {
      engine::logLine("Background image " + *choice.image + " did not load, using the solid colour");
    }
  }
  layoutBackground(*background, c);
  group->insert(background);
  if (!pictureComing && noPicture) noPicture();
  return background;
}

void layoutBackground(engine::Group& background, const engine::ContentArea& c) {
  // Spare strips included, so no band shows another colour.
  for (const auto& part : background.children()) {
    if (auto* image = dynamic_cast<engine::Image*>(part.get()))
      engine::coverScreenWithPicture(*image, c);
    else
      engine::coverScreen(*part, c);
  }
}

}  // namespace game
