#pragma once
// The existence tests every promotion screen makes, and the choice of a full-screen
// background with its solid-colour fallback.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Color.h"
#include "engine/io/Files.h"

namespace game {

struct GlobalState;
class PromoLog;
class PromoReporter;

// True when the image at this full path can be shown: the App hands in a check of its header
// (a format the decoder takes, a size within its limits), which reads no pixels. Every screen
// that draws the picture falls back on its own when the pixels then do not decode.
using ImageProbe = std::function<bool(const std::filesystem::path&)>;

// Shown where a background image is missing: RGB 136, 190, 228.
inline constexpr engine::Color kPromoBackgroundColor{136.0f / 255.0f, 190.0f / 255.0f, 228.0f / 255.0f, 1.0f};

// What a screen draws as its background. With `image`: that image from `dir`, centred on
// the content area and stretched to its width and height. Without: a rectangle of `color`
// centred on the content area, covering the whole visible screen including letterbox bands.
struct BackgroundChoice {
  std::optional<std::string> image;
  engine::io::Dir dir = engine::io::Dir::Resources;
  engine::Color color = kPromoBackgroundColor;
};

class Utils {
public:
  Utils(const engine::io::FileSystem& files, ImageProbe probe, const GlobalState& state, const PromoLog& log,
        PromoReporter* reporter);

  // True when the file can be opened for reading.
  bool fileExists(std::string_view fileName, engine::io::Dir dir = engine::io::Dir::Resources) const;
  // True when the image under this path in the app's resources passes the probe.
  bool androidImageFileExists(std::string_view fileName) const;

  // The decision half of loading a background; the screen that owns the display group
  // draws the result. `dir` is where the name was found (nothing: not found anywhere).
  BackgroundChoice chooseBackground(const std::string& fileName, std::optional<engine::io::Dir> dir) const;

private:
  const engine::io::FileSystem& files_;
  ImageProbe probe_;
  const GlobalState& state_;
  const PromoLog& log_;
  PromoReporter* reporter_;
};

}  // namespace game
