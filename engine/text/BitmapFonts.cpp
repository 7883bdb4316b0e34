#include "engine/text/BitmapFonts.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/text/BitmapText.h"

namespace engine {

BitmapFonts::BitmapFonts(const io::FileSystem& files, ImageStore& images, const Clock& clock, FrameListeners& frames)
    : files_(files), images_(images), clock_(clock), frames_(frames) {}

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
    auto page = font->pages.find(0);
    const std::string& file = page != font->pages.end() ? page->second : font->pages.begin()->second;
    // The page line names a file beside the description; it may not climb out of that folder.
    if (!io::isPlainFileName(file)) {
      logLine("Charset " + name + ": page file '" + file + "' is not a plain file name");
      return false;
    }
    image = (std::filesystem::path(description).parent_path() / file).generic_string();
  }
  auto charset = std::make_shared<Charset>();
  charset->font = std::move(*font);
  charset->page = images_.load(image);
  charsets_[name] = std::move(charset);
  redraw(name);
  return true;
}

void BitmapFonts::scaleCharset(const std::string& name, double factor) {
  auto it = charsets_.find(name);
  if (it == charsets_.end()) {
    logLine("Charset " + name + " is not registered");
    return;
  }
  // Texts already drawn keep the old copy until they are laid out again just below.
  auto scaled = std::make_shared<Charset>(*it->second);
  scaled->scale = factor;
  it->second = std::move(scaled);
  redraw(name);
}

const Charset* BitmapFonts::charset(const std::string& name) const {
  auto it = charsets_.find(name);
  return it == charsets_.end() ? nullptr : it->second.get();
}

void BitmapFonts::track(const std::shared_ptr<BitmapText>& text) {
  std::erase_if(texts_, [](const std::weak_ptr<BitmapText>& w) { return w.expired(); });
  texts_.push_back(text);
}

void BitmapFonts::redraw(const std::string& name) {
  std::erase_if(texts_, [](const std::weak_ptr<BitmapText>& w) { return w.expired(); });
  for (const auto& w : texts_) {
    auto text = w.lock();
    if (text && text->options_.charset == name) text->relayout();
  }
}

}  // namespace engine
