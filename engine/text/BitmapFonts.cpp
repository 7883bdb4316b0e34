/*
 * Keeps bitmap fonts by name, each a parsed description with its page image and scale, and the
 * texts drawn with them. Registering or scaling a charset puts a new Charset object in the map and
 * then lays out again the live texts that use the name. Texts are held weakly, so being tracked
 * does not keep them alive.
 */
#include "engine/text/BitmapFonts.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/text/BitmapText.h"

namespace engine {

BitmapFonts::BitmapFonts(const io::FileSystem& files, ImageStore& images, const Clock& clock, FrameListeners& frames)
    : files_(files), images_(images), clock_(clock), frames_(frames) {}

namespace {

// The file of page 0 (else the first page) as the description names it.
const std::string& pageFile(const BmFont& font) {
  // The fallback needs at least one page in the font.
  auto page = font.pages.find(0);
  return page != font.pages.end() ? page->second : font.pages.begin()->second;
}

// The page image beside the description; it may not climb out of that folder.
std::optional<std::string> pageBeside(const std::string& description, const std::string& file) {
  if (!io::isPlainFileName(file)) return std::nullopt;
  // "fonts/a.fnt" with page file "a.png" gives "fonts/a.png".
  return (std::filesystem::path(description).parent_path() / file).generic_string();
}

}  // namespace

bool BitmapFonts::registerCharset(const std::string& name, const std::string& description, const std::string& pageImage) {
  auto text = files_.read(io::Dir::Resources, description);
  if (!text) {
    logLine("Charset " + name + ": cannot read " + description);
    return false;
  }
  auto font = parseBmFont(*text, description);
  if (!font) return false;
  std::string image = pageImage;
  if (image.empty()) {
    const auto beside = pageBeside(description, pageFile(*font));
    if (!beside) {
      logLine("Charset " + name + ": page file '" + pageFile(*font) + "' is not a plain file name");
      return false;
    }
    image = *beside;
  }
  // Built only after the checks above have passed, so a failed registration leaves an earlier
  // charset of that name in place.
  auto charset = std::make_shared<Charset>();
  charset->font = std::move(*font);
  charset->page = images_.load(image);
  charsets_[name] = std::move(charset);
  redraw(name);
  return true;
}

// Problems are passed over without a log line here, as this only warms the image store;
// registerCharset reports them.
void BitmapFonts::prefetchPage(const std::string& description) {
  const auto text = files_.read(io::Dir::Resources, description);
  if (!text) return;
  const auto font = parseBmFont(*text, description, BmFontReport::Quiet);
  if (!font) return;
  if (const auto page = pageBeside(description, pageFile(*font))) images_.prefetch(*page);
}

void BitmapFonts::scaleCharset(const std::string& name, double factor) {
  auto it = charsets_.find(name);
  if (it == charsets_.end()) {
    logLine("Charset " + name + " is not registered");
    return;
  }
  // Texts already drawn keep the old copy until they are laid out again just below.
  auto scaled = std::make_shared<Charset>(*it->second);
  // The factor replaces the scale and does not multiply it: scaling by 2 twice leaves 2.
  scaled->scale = factor;
  it->second = std::move(scaled);
  redraw(name);
}

const Charset* BitmapFonts::charset(const std::string& name) const {
  auto it = charsets_.find(name);
  // The pointer is to the copy now in the map, which the next registerCharset or scaleCharset of
  // this name replaces, so look it up again after either.
  return it == charsets_.end() ? nullptr : it->second.get();
}

void BitmapFonts::track(const std::shared_ptr<BitmapText>& text) {
  std::erase_if(texts_, [](const std::weak_ptr<BitmapText>& w) { return w.expired(); });
  texts_.push_back(text);
}

void BitmapFonts::redraw(const std::string& name) {
  std::erase_if(texts_, [](const std::weak_ptr<BitmapText>& w) { return w.expired(); });
  for (const auto& w : texts_) {
    // The lock keeps the text alive while it is laid out. relayout must not call track, which
    // would change texts_ under this loop.
    auto text = w.lock();
    if (text && text->options_.charset == name) text->relayout();
  }
}

}  // namespace engine
