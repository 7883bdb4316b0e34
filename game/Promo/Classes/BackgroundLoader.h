#pragma once
// The promotion screens' full-screen background, drawn from what Utils::chooseBackground
// decides: the image covering the whole window at one scale, or the solid colour over it.
#include <optional>
#include <string>

#include "engine/display/ContentArea.h"
#include "engine/display/Group.h"
#include "engine/io/Files.h"

namespace engine {
class Engine;
}

namespace game {

class Utils;

// Inserts the background into `group` and returns it, covering the window. `dir` is where
// `fileName` was found (nothing: nowhere).
engine::DisplayObjectPtr loadBackground(engine::Engine& engine, const Utils& utils, const engine::GroupPtr& group,
                                        const std::string& fileName, std::optional<engine::io::Dir> dir);

// Covers the window again (after a resize).
void layoutBackground(engine::DisplayObject& background, const engine::ContentArea& content);

}  // namespace game
