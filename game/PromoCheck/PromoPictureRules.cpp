/*
 * Judges each icon in the "apps" list and the background of three sections by whether the game
 * could show the picture it names. A name passes through steps in a fixed order: it must be a
 * text, then a plain file name, and then decode if a copy is at hand, shipped or beside the
 * configuration. With no copy at hand only the extension can be judged, and a fitting one is noted
 * as a download. The caller's words for what the screen does instead end each problem.
 */
#include "game/PromoCheck/PromoRules.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/display/PictureDecode.h"
#include "engine/io/Files.h"
#include "engine/net/Http.h"

namespace game {
namespace {

// The pictures the game decodes, by the names makers give them.
bool namedLikeAPicture(const std::string& name) {
  // With no dot in the name rfind gives npos, which min turns into the name's size: the extension
  // is then empty and matches nothing.
  std::string extension = name.substr(std::min(name.rfind('.'), name.size()));
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return extension == ".png" || extension == ".jpg" || extension == ".jpeg" || extension == ".bmp";
}

// Nothing when the file decodes as the game decodes it; else why not, in the decoder's words.
std::optional<std::string> pictureFault(const std::filesystem::path& file) {
  // The capture has to stand before the decode starts, since its last line becomes the reason
  // given in the finding.
  const engine::LogCapture said;
  SDL_Surface* surface = engine::decodePictureFile(file);
  if (surface != nullptr) {
    SDL_FreeSurface(surface);
    return std::nullopt;
  }
  const auto lines = said.lines();
  return lines.empty() ? std::string("it does not decode") : lines.back();
}

void picture(const Json& name, const std::string& at, const std::string& otherwise, const PromoRuleContext& context,
             PromoFindings& findings) {
  if (!name.is_string()) {
    findings.problem(at, "is " + name.dump() + ", not a file name: " + otherwise);
    return;
  }
  const std::string file = name.get<std::string>();
  if (!engine::io::isPlainFileName(file)) {
    findings.problem(at, "\"" + file + "\" is no plain file name (one name, no folders): the game never looks for it, so " + otherwise);
    return;
  }
  // The shipped copy is tried first and the first file that exists settles the matter, so a
  // shipped picture that does not decode is reported even when a good one lies beside the
  // configuration.
  const std::filesystem::path shipped = context.resources / context.imageDir / file, beside = context.besideFile / file;
  std::error_code ec;
  for (const auto& candidate : {shipped, beside}) {
    if (!std::filesystem::is_regular_file(candidate, ec)) continue;
    if (const auto fault = pictureFault(candidate)) {
      findings.problem(at, "\"" + file + "\" is no picture the game can show (" + *fault + "): " + otherwise);
    }
    return;
  }
  if (!namedLikeAPicture(file)) {
    findings.problem(at, "\"" + file + "\" is named like no picture the game shows (PNG, JPEG or BMP): " + otherwise);
    return;
  }
  findings.note(at, "\"" + file + "\" is not shipped with the game: a device downloads it from " + context.iconsUrl +
                        engine::net::urlEscape(file) + " (not checked here)");
}

}  // namespace

void checkPromoPictures(const Json& config, const PromoRuleContext& context, PromoFindings& findings) {
  if (const Json* apps = member(config, "apps"); apps != nullptr && apps->is_array()) {
    for (size_t i = 0; i < apps->size(); ++i) {
      if (const Json* icon = member((*apps)[i], "icon"))
        picture(*icon, "/apps/" + std::to_string(i) + "/icon", "the screens show the placeholder icon", context, findings);
    }
  }
  for (const char* section : {"mainmenu", "moregames", "thankyou"}) {
    const Json* s = member(config, section);
    if (const Json* background = s != nullptr ? member(*s, "background") : nullptr) {
      picture(*background, std::string("/") + section + "/background",
              std::string(section) == "moregames" ? "More Games shows its plain blue" : "it is fetched for nothing", context,
              findings);
    }
  }
}

}  // namespace game
