#pragma once
// The promotion screens' full-screen background, drawn from what Utils::chooseBackground
// decides: the image stretched over the content area, or the solid colour over the whole
// visible screen.
#include <optional>
#include <string>

#include "engine/display/Group.h"
#include "engine/io/Files.h"

namespace engine {
class Engine;
}

namespace game {

class Utils;

// Inserts the background into `group` and returns it, anchored at its centre and centred
// on the content area. `dir` is where `fileName` was found (nothing: nowhere).
engine::DisplayObjectPtr loadBackground(engine::Engine& engine, const Utils& utils, const engine::GroupPtr& group,
                                        const std::string& fileName, std::optional<engine::io::Dir> dir);

}  // namespace game
