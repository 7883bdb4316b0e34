#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/text/Scripts.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

struct Piece {
  std::filesystem::path file;
  bool rtl = false;
  std::string script;
  std::u32string text;
  bool breakBefore = false;
};

std::string toUtf8(std::u32string_view s) {
  std::string out;
  for (char32_t c : s) appendUtf8(out, c);
  return out;
}

bool isStrong(char32_t cp) { return std::strcmp(scriptTag(cp), "Zyyy") != 0; }

class Shaper {
public:
  Shaper(FontRegistry& fonts, int pixelSize) : fonts_(fonts), size_(pixelSize) {}

  TTF_Font* prepare(const Piece& p) {
    TTF_Font* font = p.file.empty() ? nullptr : fonts_.open(p.file, size_);
    if (font) {
      TTF_SetFontDirection(font, p.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      TTF_SetFontScriptName(font, p.script.c_str());
    }
    return font;
  }

  int width(const Piece& p, std::u32string_view text) {
    TTF_Font* font = prepare(p);
    int w = 0, h = 0;
    if (font && !text.empty()) TTF_SizeUTF8(font, toUtf8(text).c_str(), &w, &h);
    return w;
  }

private:
  FontRegistry& fonts_;
  int size_;
};

// Runs by font, then by direction; characters of no direction stay with the run before,
// except that spaces between a run against the paragraph's direction and one with it
// go with the latter, so they land between the two runs on screen.
std::vector<Piece> segmentsOf(FontRegistry& fonts, const std::string& font, std::u32string_view para, bool rtlParagraph) {
  std::vector<Piece> segments;
  for (auto& run : fonts.splitRuns(font, para)) {
    for (char32_t cp : run.text) {
      bool strong = isStrong(cp);
      bool rtl = isRightToLeft(cp);
      bool startNew = segments.empty() || segments.back().file != run.file ||
                      (strong && segments.back().script != "Zyyy" && segments.back().rtl != rtl);
      if (startNew) {
        std::u32string carried;
        if (!segments.empty() && strong && rtl == rtlParagraph && segments.back().rtl != rtlParagraph) {
          std::u32string& prev = segments.back().text;
          while (!prev.empty() && !isStrong(prev.back())) {
            carried.insert(carried.begin(), prev.back());
            prev.pop_back();
          }
        }
        segments.push_back({run.file, rtl, "Zyyy", std::move(carried), false});
      }
      Piece& seg = segments.back();
      if (strong && seg.script == "Zyyy") {
        seg.script = scriptTag(cp);
        seg.rtl = rtl;
      }
      seg.text.push_back(cp);
    }
  }
  return segments;
}

// Cuts segments where a line may break: after spaces, around ideographs.
std::vector<Piece> piecesOf(const std::vector<Piece>& segments) {
  std::vector<Piece> pieces;
  bool breakNext = true;
  for (const Piece& seg : segments) {
    Piece cur{seg.file, seg.rtl, seg.script, {}, false};
    auto flush = [&] {
      pieces.push_back(cur);
      cur.text.clear();
      breakNext = true;
    };
    for (size_t i = 0; i < seg.text.size(); ++i) {
      char32_t cp = seg.text[i];
      if (breaksAnywhere(cp) && !cur.text.empty()) flush();
      if (cur.text.empty()) {
        cur.breakBefore = breakNext;
        breakNext = false;
      }
      cur.text.push_back(cp);
      bool nextIsSpace = i + 1 < seg.text.size() && seg.text[i + 1] == U' ';
      if ((cp == U' ' && !nextIsSpace) || breaksAnywhere(cp)) flush();
    }
    // A word that goes on in the next font continues without a break.
    if (!cur.text.empty()) pieces.push_back(cur);
  }
  return pieces;
}

std::u32string trimTrailing(std::u32string s) {
  while (!s.empty() && s.back() == U' ') s.pop_back();
  return s;
}

struct WrappedLine {
  std::vector<Piece> pieces;
};

// Every character is taken to be at least one pixel wide: more than `room` characters never
// fit `room` pixels, so a long text is never measured whole.
bool surelyWider(std::u32string_view text, int room) { return text.size() > size_t(std::max(room, 0)); }

// The most characters of `text` (from its start) that fit `room` pixels.
size_t fittingLength(Shaper& shaper, const Piece& p, std::u32string_view text, int room) {
  size_t lo = 0, hi = std::min(text.size(), size_t(std::max(room, 0)));
  while (lo < hi) {
    const size_t mid = (lo + hi + 1) / 2;
    if (shaper.width(p, text.substr(0, mid)) <= room) lo = mid;
    else hi = mid - 1;
  }
  return lo;
}

// A piece wider than `limit` becomes pieces that fit it (at least one character each), each
// after the first starting a new word, so the wrap can put them on lines of their own. Each
// takes a line: what would come after `maxLines` of them is left out.
std::vector<Piece> breakLongWords(Shaper& shaper, std::vector<Piece> pieces, int limit, size_t maxLines) {
  std::vector<Piece> out;
  size_t chunks = 0;
  for (Piece& p : pieces) {
    if (chunks >= maxLines) break;
    if (!surelyWider(p.text, limit) && shaper.width(p, p.text) <= limit) {
      out.push_back(std::move(p));
      continue;
    }
    std::u32string_view rest = p.text;
    bool first = true;
    while (!rest.empty() && chunks++ < maxLines) {
      const size_t n = std::max<size_t>(1, fittingLength(shaper, p, rest, limit));
      Piece chunk{p.file, p.rtl, p.script, std::u32string(rest.substr(0, n)), first ? p.breakBefore : true};
      out.push_back(std::move(chunk));
      rest.remove_prefix(n);
      first = false;
    }
  }
  return out;
}

// Lines of words; no more than `maxLines` (the words after them are not measured).
std::vector<WrappedLine> wrap(Shaper& shaper, const std::vector<Piece>& pieces, int wrapWidth, size_t maxLines) {
  std::vector<WrappedLine> lines(1);
  int lineW = 0;
  size_t i = 0;
  while (i < pieces.size()) {
    size_t end = i + 1;
    while (end < pieces.size() && !pieces[end].breakBefore) ++end;
    int wordW = 0, trimmedW = 0;
    // Without a wrap width every word goes on the one line, unmeasured.
    for (size_t k = i; wrapWidth > 0 && k < end; ++k) {
      int w = shaper.width(pieces[k], pieces[k].text);
      trimmedW = wordW + (k + 1 == end ? shaper.width(pieces[k], trimTrailing(pieces[k].text)) : w);
      wordW += w;
    }
    if (wrapWidth > 0 && !lines.back().pieces.empty() && lineW + trimmedW > wrapWidth) {
      if (lines.size() >= maxLines) break;
      lines.emplace_back();
      lineW = 0;
    }
    for (size_t k = i; k < end; ++k) lines.back().pieces.push_back(pieces[k]);
    lineW += wordW;
    i = end;
  }
  return lines;
}

struct LineImage {
  std::vector<SurfacePtr> parts;
  std::vector<int> ascents;
  int width = 0;
  int height = 0;
  int ascent = 0;
};

// A line no wider than `maxWidth`: what goes past it is cut off before it is drawn.
LineImage renderLine(Shaper& shaper, FontRegistry& fonts, const std::string& fontName, int size, WrappedLine line,
                     bool rtlParagraph, int maxWidth) {
  std::vector<Piece> merged;
  for (auto& p : line.pieces) {
    if (!merged.empty() && merged.back().file == p.file && merged.back().rtl == p.rtl && merged.back().script == p.script) {
      merged.back().text += p.text;
    } else {
      merged.push_back(p);
    }
  }
  while (!merged.empty()) {
    merged.back().text = trimTrailing(merged.back().text);
    if (!merged.back().text.empty()) break;
    merged.pop_back();
  }
  if (rtlParagraph) std::reverse(merged.begin(), merged.end());

  LineImage img;
  for (Piece& p : merged) {
    if (img.width >= maxWidth) break;
    const int room = maxWidth - img.width;
    if (surelyWider(p.text, room) || shaper.width(p, p.text) > room) {
      p.text.resize(fittingLength(shaper, p, p.text, room));
      if (p.text.empty()) break;
    }
    TTF_Font* font = shaper.prepare(p);
    if (!font) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, toUtf8(p.text).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) continue;
    img.ascent = std::max(img.ascent, TTF_FontAscent(font));
    img.height = std::max(img.height, TTF_FontLineSkip(font));
    img.ascents.push_back(TTF_FontAscent(font));
    img.width += s->w;
    img.parts.emplace_back(s);
  }
  if (img.height == 0) {
    // An empty line still takes the height of the chain's first font.
    auto chain = fonts.chain(fontName);
    for (const auto& f : chain) {
      if (TTF_Font* font = fonts.open(f, size)) {
        img.height = TTF_FontLineSkip(font);
        img.ascent = TTF_FontAscent(font);
        break;
      }
    }
  }
  for (const auto& part : img.parts) img.height = std::max(img.height, part->h);
  return img;
}

}  // namespace

RenderedText renderText(FontRegistry& fonts, const TextRenderRequest& req) {
  RenderedText out;
  const int maxSide = std::max(1, req.maxSide);
  // A glyph a little over its size tall: half the side leaves room for one line.
  int size = std::clamp(req.pixelSize, 1, std::max(1, maxSide / 2));
  const int wrapWidth = std::min(req.wrapWidth, maxSide);
  // Lines are at least `size` tall: more than this many cannot fit.
  const size_t maxLines = size_t(maxSide / size) + 1;
  Shaper shaper(fonts, size);
  std::u32string text = decodeUtf8(req.text);
  std::vector<LineImage> lines;
  int linesHeight = 0;
  size_t start = 0;
  while (start <= text.size() && lines.size() < maxLines && linesHeight < maxSide) {
    size_t nl = text.find(U'\n', start);
    std::u32string para = text.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
    start = nl == std::u32string::npos ? text.size() + 1 : nl + 1;
    auto strong = std::find_if(para.begin(), para.end(), isStrong);
    bool rtl = strong != para.end() && isRightToLeft(*strong);
    auto pieces = piecesOf(segmentsOf(fonts, req.font, para, rtl));
    if (wrapWidth > 0) pieces = breakLongWords(shaper, std::move(pieces), wrapWidth, maxLines - lines.size());
    for (auto& line : wrap(shaper, pieces, wrapWidth, maxLines - lines.size())) {
      LineImage img = renderLine(shaper, fonts, req.font, size, std::move(line), rtl, maxSide);
      // The lines that no longer fit below the others are left out.
      if (linesHeight + img.height > maxSide) {
        linesHeight = maxSide;
        break;
      }
      linesHeight += img.height;
      lines.push_back(std::move(img));
    }
  }

  int maxW = 0;
  for (const auto& l : lines) {
    maxW = std::max(maxW, l.width);
    out.height += l.height;
  }
  out.width = wrapWidth > 0 ? std::max(wrapWidth, maxW) : maxW;
  if (maxW == 0 || out.height == 0) return out;

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, out.width, out.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!target) return out;
  SDL_FillRect(target, nullptr, 0);
  int y = 0;
  for (auto& l : lines) {
    int slack = out.width - l.width;
    int x = req.align == TextAlign::Left ? 0 : req.align == TextAlign::Center ? slack / 2 : slack;
    for (size_t k = 0; k < l.parts.size(); ++k) {
      SDL_Surface* part = l.parts[k].get();
      // Copied, not blended: the glyph edges keep their own alpha over the clear target.
      SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
      SDL_Rect dst{x, y + l.ascent - l.ascents[k], part->w, part->h};
      SDL_BlitSurface(part, nullptr, target, &dst);
      x += part->w;
    }
    y += l.height;
  }
  out.surface.reset(target);
  return out;
}

}  // namespace engine
