/*
 * Tells whether promotion files exist and picks between a background image and the solid colour.
 * The probe and the reporter may both be missing: without a probe no image counts as decodable,
 * and without a reporter a missing background is not reported.
 */
#include "game/Promo/Classes/Utils.h"

#include "game/Classes/GlobalState.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/PromoReporter.h"

namespace game {
namespace {

constexpr std::string_view kUtilsLabel = "Utils";

}  // namespace

Utils::Utils(const engine::io::FileSystem& files, ImageProbe probe, const GlobalState& state, const PromoLog& log,
             PromoReporter* reporter)
    : files_(files), probe_(std::move(probe)), state_(state), log_(log), reporter_(reporter) {}

bool Utils::fileExists(std::string_view fileName, engine::io::Dir dir) const {
  if (fileName.empty()) return false;
  // Everything in the caches directory is stored under a single plain name.
  if (dir == engine::io::Dir::Caches && !engine::io::isPlainFileName(fileName)) return false;
  return files_.exists(dir, fileName);
}

bool Utils::androidImageFileExists(std::string_view fileName) const {
  return !fileName.empty() && probe_ && probe_(files_.path(engine::io::Dir::Resources, fileName));
}

BackgroundChoice Utils::chooseBackground(const std::string& fileName, std::optional<engine::io::Dir> dir) const {
  BackgroundChoice choice;
  const bool inResources = !dir || *dir == engine::io::Dir::Resources;
  // This compares the optional itself, so an empty `dir` is not equal to Resources: a name found
  // nowhere keeps its bare form, although `choice.dir` still becomes Resources.
  const std::string path = dir == engine::io::Dir::Resources ? state_.imageDir + fileName : fileName;
  choice.dir = inResources ? engine::io::Dir::Resources : *dir;
  // A name from a configuration never reaches the file system unless it is one plain component.
  const bool plain = engine::io::isPlainFileName(fileName);
  if (!fileName.empty() && !plain) {
    log_.promoprint(kUtilsLabel, "Background name '" + fileName + "' is not a plain file name, skipped");
  }
  if (plain && probe_ && probe_(files_.path(choice.dir, path))) {
    choice.image = path;
    return choice;
  }
  if (reporter_ != nullptr) {
    reporter_->exception("Could not find background image " + path + ", defaulting to solid color");
  }
  // `image` is still empty here, which is how the screen knows to draw the colour.
  return choice;
}

}  // namespace game
