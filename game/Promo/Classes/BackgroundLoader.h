#pragma once
// The promotion screens' full-screen background, drawn from what Utils::chooseBackground
// decides: the image covering the whole window at one scale, or the solid colour over it.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Tasks.h"
#include "engine/display/ContentArea.h"
#include "engine/display/Group.h"
#include "engine/io/Files.h"

namespace engine {
class Engine;
}

namespace game {

class Utils;

// Inserts the background into `group` and returns it, covering the window: the picture
// ("promoBackground"), decoded on a worker so the screen's first frame does not wait for it,
// over the solid colour ("promoBackgroundColour"), which shows until the picture has come; the
// colour alone ("promoBackground") without a picture, or once the picture turns out not to
// decode. Then `noPicture` is called (at once, or when the decode, kept in `decodes`, has
// failed). `dir` is where `fileName` was found (nothing: nowhere).
engine::GroupPtr loadBackground(engine::Engine& engine, const Utils& utils, const engine::GroupPtr& group,
                                const std::string& fileName, std::optional<engine::io::Dir> dir,
                                engine::TaskScope& decodes, std::function<void()> noPicture = {});

// Covers the window again (after a resize).
void layoutBackground(engine::Group& background, const engine::ContentArea& content);

}  // namespace game
