#pragma once
// Charsets: bitmap fonts registered under a name from a BMFont text description and
// its page image, each drawn at a scale. Texts made from a charset follow it: scaling
// or registering the name again redraws them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/FrameListeners.h"
#include "engine/display/ImageStore.h"
#include "engine/io/Files.h"
#include "engine/text/BmFont.h"

namespace engine {

class BitmapText;

struct Charset {
  BmFont font;
  PicturePtr page;  // page 0; glyphs on other pages are not drawn
  double scale = 1;
};

class BitmapFonts {
public:
  BitmapFonts(const io::FileSystem& files, ImageStore& images, const Clock& clock, FrameListeners& frames);

  // `description` is a resource path ("Gallery_Font.fnt"); the page image comes from the
  // description's page line, beside it, unless `pageImage` names one. Registering a
  // name again replaces the charset. False (logged) when the description is unusable.
  bool registerCharset(const std::string& name, const std::string& description, const std::string& pageImage = "");
  // Starts decoding on a worker (ImageStore::prefetch) the page image of a description about
  // to be registered. Says nothing of a description it cannot use: registering it will.
  void prefetchPage(const std::string& description);
  // Draws the charset's glyphs, offsets and advances at `factor` (not cumulative).
  void scaleCharset(const std::string& name, double factor);
  const Charset* charset(const std::string& name) const;

  const Clock& clock() const { return clock_; }
  FrameListeners& frames() { return frames_; }

private:
  friend class BitmapText;
  void track(const std::shared_ptr<BitmapText>& text);
  void redraw(const std::string& name);

  const io::FileSystem& files_;
  ImageStore& images_;
  const Clock& clock_;
  FrameListeners& frames_;
  std::map<std::string, std::shared_ptr<Charset>> charsets_;
  std::vector<std::weak_ptr<BitmapText>> texts_;
};

}  // namespace engine
