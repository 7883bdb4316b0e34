// Every screen on every shape of screen: the whole window drawn (no pixel of the driver's
// magenta clear colour along the window's borders), every control inside the visible area,
// closed panels and the hidden exit hint wholly outside it, the shown hint clear of the
// buttons (in every language too), an open panel's page hiding the level beneath it; the same
// after resizes at different moments; a suspended game that rests; and back presses taken whole.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "MenuSupport.h"
#include "Pixels.h"
#include "PromoSupport.h"
#include "engine/io/Json.h"

namespace {

using nlohmann::json;
using menue2e::quit;

constexpr double kTolerance = 0.51;  // content units: rounding of a rounded pixel edge

// An area of the window in content units, as the dump states it.
struct Area {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The whole window, which backgrounds and dark layers cover.
Area windowArea(const json& dump) {
  const json& c = dump.at("content");
  const double l = c.at("screenOriginX"), t = c.at("screenOriginY");
  return {l, t, l + c.at("screenWidth").get<double>(), t + c.at("screenHeight").get<double>()};
}

// The visible area (the window less its safe-area insets), where the controls stand.
Area visibleArea(const json& dump) {
  const json& c = dump.at("content");
  return {c.at("visibleLeft"), c.at("visibleTop"), c.at("visibleRight"), c.at("visibleBottom")};
}

struct Box {
  double xMin, yMin, xMax, yMax;
};

// Every node shown (visible with some opacity along the whole path), with its bounds.
void shownNodes(const json& node, std::vector<const json*>& out) {
  if (!node.value("visible", true) || node.value("alpha", 1.0) <= 0) return;
  out.push_back(&node);
  if (auto kids = node.find("children"); kids != node.end())
    for (const auto& child : *kids) shownNodes(child, out);
}

std::optional<Box> boundsOf(const json& node) {
  if (!node.contains("bounds")) return std::nullopt;
  const json& b = node["bounds"];
  return Box{b[0], b[1], b[2], b[3]};
}

std::string describe(const Box& b) {
  std::ostringstream s;
  s << "[" << b.xMin << ", " << b.yMin << " - " << b.xMax << ", " << b.yMax << "]";
  return s.str();
}

// Controls a child touches: each one shown must lie inside the visible area. Returns how
// many were checked.
int expectControlsInside(const json& dump, const std::vector<std::string>& names, const std::string& where) {
  const Area a = visibleArea(dump);
  std::vector<const json*> nodes;
  shownNodes(dump.at("tree"), nodes);
  int checked = 0;
  for (const json* n : nodes) {
    const std::string name = n->value("name", "");
    const bool wanted = std::any_of(names.begin(), names.end(), [&](const std::string& w) {
      return w.back() == '*' ? name.starts_with(w.substr(0, w.size() - 1)) : name == w;
    });
    if (!wanted) continue;
    const auto b = boundsOf(*n);
    if (!b) continue;
    ++checked;
    EXPECT_TRUE(b->xMin >= a.left - kTolerance && b->yMin >= a.top - kTolerance && b->xMax <= a.right + kTolerance &&
                b->yMax <= a.bottom + kTolerance)
        << where << ": " << name << " at " << describe(*b) << " is not inside the visible area "
        << describe({a.left, a.top, a.right, a.bottom});
  }
  return checked;
}

// A closed panel or a hidden hint: nothing of it inside the window.
void expectOutside(const json& dump, const std::string& name, const std::string& where) {
  const Area a = windowArea(dump);
  auto node = testsupport::findNode(dump.at("tree"), name);
  ASSERT_TRUE(node) << where << ": no " << name;
  const auto b = boundsOf(*node);
  if (!b || !node->value("visible", true)) return;
  const bool apart = b->xMax <= a.left + kTolerance || b->xMin >= a.right - kTolerance ||
                     b->yMax <= a.top + kTolerance || b->yMin >= a.bottom - kTolerance;
  EXPECT_TRUE(apart) << where << ": " << name << " at " << describe(*b) << " shows inside "
                     << describe({a.left, a.top, a.right, a.bottom});
}

// A dark layer or dim: all of the window under it.
void expectCoversWindow(const json& dump, const std::string& name, const std::string& where) {
  const Area a = windowArea(dump);
  auto node = testsupport::findNode(dump.at("tree"), name);
  ASSERT_TRUE(node) << where << ": no " << name;
  const auto b = boundsOf(*node);
  ASSERT_TRUE(b) << where << ": " << name << " has no bounds";
  EXPECT_TRUE(b->xMin <= a.left + kTolerance && b->yMin <= a.top + kTolerance && b->xMax >= a.right - kTolerance &&
              b->yMax >= a.bottom - kTolerance)
      << where << ": " << name << " at " << describe(*b) << " leaves part of "
      << describe({a.left, a.top, a.right, a.bottom});
}

// The shown exit hint (its bar and its text) meets none of the game screen's three buttons.
void expectHintClearOfTheButtons(const json& dump, const std::string& where) {
  auto hint = testsupport::findNode(dump.at("tree"), "textGroup");
  ASSERT_TRUE(hint) << where;
  int parts = 0;
  for (const auto& part : hint->at("children")) {
    const auto p = boundsOf(part);
    if (!p) continue;
    ++parts;
    for (const char* name : {"resetButton", "dropTrophyButton", "dinoTrophyButton"}) {
      auto button = testsupport::findNode(dump.at("tree"), name);
      ASSERT_TRUE(button) << where << ": no " << name;
      const auto b = boundsOf(*button);
      ASSERT_TRUE(b);
      const bool apart = p->xMax <= b->xMin + kTolerance || p->xMin >= b->xMax - kTolerance ||
                         p->yMax <= b->yMin + kTolerance || p->yMin >= b->yMax - kTolerance;
      EXPECT_TRUE(apart) << where << ": the hint's " << part.value("type", "?") << " at " << describe(*p) << " covers "
                         << name << " at " << describe(*b);
    }
  }
  EXPECT_EQ(parts, 2) << where << ": its bar and its text";
}

// Pixels along the window's border rows and columns still showing the clear colour.
int undrawnBorderPixels(const std::filesystem::path& png, int expectW, int expectH, const std::string& where) {
  SDL_Surface* raw = IMG_Load(png.string().c_str());
  EXPECT_NE(raw, nullptr) << where << ": " << png << ": " << IMG_GetError();
  if (!raw) return -1;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  EXPECT_EQ(s->w, expectW) << where;
  EXPECT_EQ(s->h, expectH) << where;
  auto magenta = [&](int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &r, &g, &b);
    return r == 255 && g == 0 && b == 255;
  };
  int count = 0;
  for (int x = 0; x < s->w; ++x) count += magenta(x, 0) + magenta(x, s->h - 1) + magenta(x, s->h / 2);
  for (int y = 0; y < s->h; ++y) count += magenta(0, y) + magenta(s->w - 1, y) + magenta(s->w / 2, y);
  SDL_FreeSurface(s);
  return count;
}

// ---- the device profiles and windows ----

struct Profile {
  const char* name;
  std::vector<std::string> args;
  int windowW, windowH;  // the window's pixels (landscape for a device)
  double contentW, contentH;
  const char* mode;
  std::array<int, 4> insets{};  // --safe-area: left, top, right, bottom in window pixels
};

void PrintTo(const Profile& p, std::ostream* os) { *os << p.name; }

// Where the visible area's edges lie in content units, worked out here from the window, its
// insets and the content area (the dump is checked against it before the script is trusted).
Area expectedArea(const Profile& p) {
  const double sx = p.windowW / p.contentW, sy = p.windowH / p.contentH;
  const double s = std::string(p.mode) == "fill" ? std::max(sx, sy) : std::min(sx, sy);
  const double w = p.windowW / s, h = p.windowH / s;
  const double l = (p.contentW - w) / 2, t = (p.contentH - h) / 2;
  const auto& [left, top, right, bottom] = p.insets;
  return {l + left / s, t + top / s, l + w - right / s, t + h - bottom / s};
}

std::string tap(double x, double y) {
  std::ostringstream s;
  s << "touch down " << x << " " << y << "\ntouch up " << x << " " << y << "\n";
  return s.str();
}

std::string shot(const std::string& name) { return "dump " + name + ".json\nscreenshot " + name + ".png\n"; }

const std::vector<std::string> kMenuControls{"playButton", "socialButton", "promoButton", "settingsButton"};
const std::vector<std::string> kGameControls{"resetButton", "dropTrophyButton", "dinoTrophyButton", "shovel*"};
const std::vector<std::string> kPanels{"DinoTrophyPanel", "DropTrophyPanel"};

class Screens : public testsupport::TempDirTest, public ::testing::WithParamInterface<Profile> {
protected:
  testsupport::ProgramRun run(const std::string& folder, const std::string& script, std::vector<std::string> extra) {
    for (const auto& a : GetParam().args) extra.push_back(a);
    if (const auto& i = GetParam().insets; i != std::array<int, 4>{}) {
      extra.push_back("--safe-area");
      extra.push_back(std::to_string(i[0]) + "," + std::to_string(i[1]) + "," + std::to_string(i[2]) + "," +
                      std::to_string(i[3]));
    }
    return menue2e::run(tmp, script, extra, folder);
  }

  // The checks every screen gets: its content area, its window drawn whole.
  void expectDrawnWhole(const testsupport::ProgramRun& r, const std::string& name) {
    const Profile& p = GetParam();
    const std::string where = std::string(p.name) + " / " + name;
    ASSERT_TRUE(r.dumpByFile.count(name + ".json")) << where << "\n" << r.out << r.err;
    const json& d = r.dumpByFile.at(name + ".json");
    EXPECT_EQ(d["content"]["width"], p.contentW) << where;
    EXPECT_EQ(d["content"]["height"], p.contentH) << where;
    EXPECT_EQ(d["content"]["scaleMode"], p.mode) << where;
    const Area a = visibleArea(d), e = expectedArea(p);
    EXPECT_NEAR(a.left, e.left, 1e-6) << where;
    EXPECT_NEAR(a.bottom, e.bottom, 1e-6) << where;
    EXPECT_EQ(undrawnBorderPixels(tmp / (name + ".png"), p.windowW, p.windowH, where), 0)
        << where << ": part of the window is not drawn";
  }
};

TEST_P(Screens, MenuGameAndPanelsDrawTheWholeWindowAndKeepEveryControlInView) {
  const Profile& p = GetParam();
  const Area e = expectedArea(p);
  const double cx = p.contentW / 2, cy = p.contentH / 2;
  // The third launch: the rating prompt opens over the menu, and the game shows no instructions.
  menue2e::seedSavedState(tmp, {{"numberOfLaunches", 2}}, "a");
  // The first dig spot's box as the game lays it out on the visible part of the content.
  const double vl = std::max(0.0, e.left), vt = std::max(0.0, e.top);
  const double vw = std::min(p.contentW, e.right) - vl, vh = std::min(p.contentH, e.bottom) - vt;
  const double boxX = vl + 112 * vw / 1024, boxY = vt + 432 * vh / 640, boxW = 0.28 * vw, boxH = 0.25 * vh;
  std::ostringstream dig;
  dig << "touch down " << boxX + boxW / 2 << " " << boxY + boxH / 2 << "\n";
  for (int k = 1; k <= 3; ++k) dig << "wait 650\ntouch move " << boxX + boxW * (k % 2 ? 0.3 : 0.7) << " " << boxY + boxH / 2 << "\n";
  std::ostringstream panelAgain;
  panelAgain << "touch down " << e.right - 160 << " " << e.top + 28 << " 2\ntouch up " << e.right - 160 << " " << e.top + 28
             << " 2\nwait 1200\n" << shot("dinos2") << "touch down " << cx << " " << cy << " 2\ntouch up " << cx << " "
             << cy << " 2\nwait 1200\ntouch up " << boxX + boxW / 2 << " " << boxY + boxH / 2 << "\nwait 600\n";
  const std::string script = "wait 2600\n" + shot("rating") + "alert 2\nwait 100\n" + shot("menu") +
                             tap(e.left + 30, e.bottom - 30) + "wait 700\ndump gate.json\n" +
                             "key back down\nkey back up\nwait 200\n" + tap(cx, cy) + "wait 1500\n" + shot("game") +
                             tap(e.right - 160, e.top + 28) + "wait 1200\n" + shot("dinos") + tap(cx, cy) +
                             "wait 1200\ndump closed.json\n" + dig.str() + panelAgain.str() +
                             tap(e.right - 100, e.top + 28) + "wait 1200\n" +
                             "dump drops.json\n" + tap(cx, cy) + "wait 1200\n" + "key back down\nkey back up\nwait 600\n" +
                             "dump hint.json\nwait 3600\ndump hidden.json\n";
  auto r = run("a", script, {});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  // The gate and the item panel lie over screens drawn whole already; their dumps are checked.
  for (const char* name : {"rating", "menu", "game", "dinos"}) expectDrawnWhole(r, name);
  const std::string at = std::string(p.name) + " / ";

  const json& rating = r.dumpByFile.at("rating.json");
  ASSERT_EQ(rating["alerts"].size(), 1u) << at << "the rating prompt";
  expectCoversWindow(rating, "alertDim", at + "rating");
  EXPECT_EQ(expectControlsInside(rating, {"alertButton*"}, at + "rating"), 3);

  const json& menu = r.dumpByFile.at("menu.json");
  EXPECT_EQ(menu["scene"], "MenuScene") << at;
  EXPECT_GE(expectControlsInside(menu, kMenuControls, at + "menu"), 3);
  // The promoted app's box (which may lie over a home indicator) stays inside the window.
  if (auto box = testsupport::findNode(menu["tree"], "promoBox")) {
    const auto b = boundsOf(*box);
    ASSERT_TRUE(b);
    const json& c = menu["content"];
    const double l = c["screenOriginX"], t = c["screenOriginY"];
    const double rr = l + c["screenWidth"].get<double>(), bb = t + c["screenHeight"].get<double>();
    EXPECT_TRUE(b->xMin >= l - kTolerance && b->yMin >= t - kTolerance && b->xMax <= rr + kTolerance &&
                b->yMax <= bb + kTolerance)
        << at << "menu: the promoted app's box at " << describe(*b) << " runs out of the window "
        << describe({l, t, rr, bb});
  }

  const json& gate = r.dumpByFile.at("gate.json");
  EXPECT_TRUE(testsupport::findNode(gate["tree"], "WIN_PARENT_LOCK")) << at << "the social button opens the gate";
  EXPECT_GE(expectControlsInside(gate, {"BUT_*"}, at + "gate"), 3);

  const json& game = r.dumpByFile.at("game.json");
  EXPECT_EQ(game["scene"], "GameScene") << at << r.out;
  EXPECT_EQ(expectControlsInside(game, kGameControls, at + "game"), 9);
  expectControlsInside(game, {"dock"}, at + "game");
  for (const auto& panel : kPanels) expectOutside(game, panel, at + "game");
  expectOutside(game, "textGroup", at + "game");

  for (const auto& [file, open] : {std::pair{"dinos", "DinoTrophyPanel"}, std::pair{"drops", "DropTrophyPanel"}}) {
    const json& d = r.dumpByFile.at(std::string(file) + ".json");
    EXPECT_NEAR(testsupport::findNode(d["tree"], open)->at("y").get<double>(), 0, 1e-6) << at << file << " open";
    expectCoversWindow(d, std::string(open) + "Layer", at + file);
  }
  // The open panel is a page that hides the level: over a spot being dug (its soil out, its
  // shovel moved, dust flying) it shows exactly what it showed over the untouched level.
  EXPECT_EQ(pixelse2e::differingPixels(tmp / "dinos.png", tmp / "dinos2.png"), 0)
      << at << "something of the level shows through the open panel";
  const json& closed = r.dumpByFile.at("closed.json");
  for (const auto& panel : kPanels) expectOutside(closed, panel, at + "closed");
  // The hint's bar rests 3 units above the top edge by design; its text is in view, and
  // neither covers a button.
  EXPECT_EQ(expectControlsInside(r.dumpByFile.at("hint.json"), {"exitHintText"}, at + "hint shown"), 1);
  expectHintClearOfTheButtons(r.dumpByFile.at("hint.json"), at + "hint shown");
  expectOutside(r.dumpByFile.at("hidden.json"), "textGroup", at + "hint hidden");
  // Every texture the screenshots were drawn with is filtered, so nothing scaled is stair-stepped.
  const json& textures = r.dumpByFile.at("hidden.json").at("textures");
  EXPECT_GT(textures.at("live").get<int>(), 10) << at;
  EXPECT_EQ(textures.at("unfiltered"), 0) << at;
}

TEST_P(Screens, SettingsAndMoreGamesDrawTheWholeWindowAndKeepTheirControlsInView) {
  const Profile& p = GetParam();
  auto settings = run("s", "wait 1500\n" + shot("settings"), {"--start-scene", "settingScene", "--settings-button"});
  ASSERT_EQ(settings.exitStatus, 0) << settings.out << settings.err;
  expectDrawnWhole(settings, "settings");
  EXPECT_EQ(expectControlsInside(settings.dumpByFile.at("settings.json"), {"rateButton", "okButton"},
                                 std::string(p.name) + " / settings"),
            2);

  auto more = run("m", "wait 1500\n" + shot("more"), {"--start-scene", "MoreGamesScene"});
  ASSERT_EQ(more.exitStatus, 0) << more.out << more.err;
  expectDrawnWhole(more, "more");
  EXPECT_EQ(expectControlsInside(more.dumpByFile.at("more.json"), {"moreGamesBack", "moreGamesHeading"},
                                 std::string(p.name) + " / more"),
            2);
}

bool boxesOverlap(const Box& a, const Box& b) {
  return a.xMin < b.xMax - kTolerance && b.xMin < a.xMax - kTolerance && a.yMin < b.yMax - kTolerance &&
         b.yMin < a.yMax - kTolerance;
}

// The shipped configuration as a download would bring it, with the server's `heading`.
void seedHeading(const testsupport::TempDir& tmp, const std::string& folder, const std::string& heading) {
  auto config = engine::io::readJsonFile(promoe2e::resourcesDir() / "Promo/Bundle/promoConfig.json").value();
  config["mainmenu"]["heading"] = heading;
  promoe2e::seedCachedConfig(tmp, config, folder);
}

// A heading as long as a server may send (256 bytes, one word) and one of 60 characters: each
// stays on one line in the space its screen gives it, clear of the controls, with the grid of
// More Games on screen below it.
TEST_P(Screens, LongHeadingsKeepToTheirPlaceOnTheMenuAndInMoreGames) {
  const Profile& p = GetParam();
  const std::string word(256, 'W'), sentence = "More fun games from Velmora for every child who loves to play";
  seedHeading(tmp, "word", word);
  auto menu = run("word", "wait 2600\ndump menu.json\n", {});
  ASSERT_EQ(menu.exitStatus, 0) << menu.out << menu.err;
  const json& m = menu.dumpByFile.at("menu.json");
  const std::string at = std::string(p.name) + " / menu";
  // Across the window (the corner stands on its bottom edge, a little below it by design, and
  // the reduced box a unit past the right one): a longer heading grows to the left.
  const Area visible = visibleArea(m);
  const Box words = *boundsOf(*testsupport::findNode(m["tree"], "promoHeading"));
  EXPECT_TRUE(words.xMin >= visible.left - kTolerance && words.xMax <= visible.right + kTolerance)
      << at << ": the heading at " << describe(words);
  const auto box = boundsOf(*testsupport::findNode(m["tree"], "promoBox"));
  EXPECT_GE(box->xMin, visible.left - kTolerance) << at << ": the heading's box at " << describe(*box);
  for (const char* control : {"socialButton", "playButton"}) {
    const auto other = boundsOf(*testsupport::findNode(m["tree"], control));
    EXPECT_FALSE(boxesOverlap(*box, *other)) << at << ": the heading's box " << describe(*box) << " runs into the "
                                             << control << " at " << describe(*other);
  }

  for (const auto& heading : {word, sentence}) {
    const std::string folder = heading == word ? "more-word" : "more-sentence";
    seedHeading(tmp, folder, heading);
    auto more = run(folder, "wait 1500\ndump more.json\n", {"--start-scene", "MoreGamesScene"});
    ASSERT_EQ(more.exitStatus, 0) << more.out << more.err;
    const json& d = more.dumpByFile.at("more.json");
    const std::string where = std::string(p.name) + " / " + folder;
    const Area a = visibleArea(d);
    const auto title = testsupport::findNode(d["tree"], "moreGamesHeading");
    ASSERT_TRUE(title) << where;
    const Box t = *boundsOf(*title), back = *boundsOf(*testsupport::findNode(d["tree"], "moreGamesBack"));
    EXPECT_FALSE(boxesOverlap(t, back)) << where << ": the heading " << describe(t) << " runs under the close control "
                                        << describe(back);
    EXPECT_TRUE(t.xMin >= a.left - kTolerance && t.xMax <= a.right + kTolerance) << where << ": " << describe(t);
    EXPECT_LT(t.yMax - t.yMin, 2 * title->at("size").get<double>()) << where << ": more than one line";
    // The grid's first row: below the heading, on screen.
    std::vector<const json*> shown;
    shownNodes(d["tree"], shown);
    const auto first = std::find_if(shown.begin(), shown.end(), [](const json* n) {
      return n->value("name", "").starts_with("icon:");
    });
    ASSERT_NE(first, shown.end()) << where << ": no grid";
    const Box icon = *boundsOf(**first);
    EXPECT_GE(icon.yMin, t.yMax - kTolerance) << where << ": the grid " << describe(icon) << " under the heading";
    EXPECT_LE(icon.yMax, a.bottom + kTolerance) << where << ": the grid " << describe(icon) << " off the screen";
  }
}

// Device profiles run in a window of the screen's own shape at a third to a quarter of its
// pixels: the content area (chosen from the device's pixels) and every position in content
// units are the same, the frames are cheaper to draw and write.
INSTANTIATE_TEST_SUITE_P(
    Shapes, Screens,
    ::testing::Values(
        Profile{"iPhone480x320", {"--device", "iPhone3,1", "--pixels", "320x480"}, 480, 320, 480, 320, "fit"},
        Profile{"iPhone5", {"--device", "iPhone5,2", "--pixels", "640x1136", "--window", "568x320"}, 568, 320, 568, 320,
                "fill"},
        Profile{"iPhoneX", {"--device", "iPhone10,3", "--pixels", "1125x2436", "--window", "812x375"}, 812, 375, 568, 320,
                "fill"},
        // Its notch and home indicator in landscape, as the browser reports them.
        Profile{"iPhoneXNotch", {"--device", "iPhone10,3", "--pixels", "1125x2436", "--window", "812x375"}, 812, 375, 568,
                320, "fill", {44, 0, 44, 21}},
        Profile{"Android20x9Notch", {"--pixels", "1080x2400", "--window", "800x360"}, 800, 360, 570, 320, "fit",
                {40, 0, 0, 12}},
        Profile{"iPad", {"--device", "iPad6,11", "--pixels", "1536x2048", "--window", "512x384"}, 512, 384, 480, 360,
                "fit"},
        Profile{"Android16x9", {"--pixels", "1080x1920", "--window", "640x360"}, 640, 360, 570, 320, "fit"},
        Profile{"Android20x9", {"--pixels", "1080x2400", "--window", "800x360"}, 800, 360, 570, 320, "fit"},
        Profile{"Tablet4x3", {"--pixels", "1536x2048", "--inches", "9.7", "--window", "512x384"}, 512, 384, 512, 320,
                "stretch"},
        Profile{"Tablet16x10", {"--pixels", "1200x1920", "--inches", "10.1", "--window", "640x400"}, 640, 400, 512, 320,
                "stretch"},
        Profile{"Window800x600", {"--window", "800x600"}, 800, 600, 512, 320, "stretch"},
        Profile{"Window1920x1080", {"--window", "1920x1080"}, 1920, 1080, 570, 320, "fit"},
        Profile{"PortraitWindow450x800", {"--window", "450x800"}, 450, 800, 570, 320, "fit"},
        // A fill-mode profile in a window cut at the sides.
        Profile{"iPhoneIn1024x768", {"--device", "iPhone5,2", "--window", "1024x768"}, 1024, 768, 568, 320, "fill"}),
    [](const ::testing::TestParamInfo<Profile>& shape) { return std::string(shape.param.name); });

// In every language the hint fits beside the buttons on the narrowest room there is for it (a
// 4:3 iPad, 480 units wide), in the longer wording of a device with a back key.
class HintLanguages : public testsupport::TempDirTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(HintLanguages, TheHintNeverCoversAButton) {
  menue2e::seedSavedState(tmp, {{"numberOfLaunches", 2}});
  auto r = menue2e::run(tmp, "wait 600\nkey back down\nkey back up\nwait 600\ndump hint.json\n",
                        {"--start-scene", "GameScene", "--locale", GetParam(), "--device", "iPad6,11", "--pixels",
                         "1536x2048", "--window", "512x384"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const json& d = r.dumpByFile.at("hint.json");
  EXPECT_NEAR(testsupport::findNode(d["tree"], "textGroup")->at("y").get<double>(), 50, 1e-6) << "shown";
  expectHintClearOfTheButtons(d, GetParam());
  EXPECT_EQ(expectControlsInside(d, {"exitHintText"}, GetParam()), 1);
}

INSTANTIATE_TEST_SUITE_P(Every, HintLanguages,
                         ::testing::Values("en_US", "ja_JP", "es_ES", "ko_KR", "de_DE", "ru_RU", "zh_TW", "fr_FR",
                                           "pt_BR", "ar_SA", "it_IT", "nl_NL", "tr_TR", "da_DK", "cs_CZ", "zh_CN",
                                           "pl_PL", "sv_SE"));

// ---- resizing ----

class Resizing : public testsupport::TempDirTest {};

TEST_F(Resizing, EveryScreenIsLaidOutAgainAfterEachResize) {
  // A 1280 x 720 window: 570 x 320, fit. Then three other shapes at three moments.
  const std::string script = "wait 2600\nalert 2\nresize 800 600\n" + shot("menu") + tap(285, 160) + "wait 1500\n" +
                             "resize 450 800\n" + shot("game") +
                             // 450 x 800: the window spans y -346.67 .. 666.67 in content units.
                             tap(570 - 160, -346.6667 + 28) + "wait 400\nresize 1920 1080\nwait 1000\n" + shot("panel") +
                             tap(285, 160) + "wait 1200\ndump closed.json\n" +
                             // While the next level is being built.
                             tap(570 - 40, 28) + "wait 50\nresize 1136 640\nwait 400\n" + shot("level") +
                             "key back down\nkey back up\nwait 600\nresize 2400 1080\ndump hint.json\n";
  // The third launch: the game shows no instructions (the rating prompt is answered first).
  menue2e::seedSavedState(tmp, {{"numberOfLaunches", 2}});
  auto r = menue2e::run(tmp, script, {"--window", "1280x720"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const std::pair<const char*, std::pair<int, int>> shots[] = {
      {"menu", {800, 600}}, {"game", {450, 800}}, {"panel", {1920, 1080}}, {"level", {1136, 640}}};
  for (const auto& [name, size] : shots) {
    const json& d = r.dumpByFile.at(std::string(name) + ".json");
    // The content area stays as chosen at the start; only its mapping onto the window changes.
    EXPECT_EQ(d["content"]["width"], 570) << name;
    EXPECT_EQ(d["content"]["windowWidth"], size.first) << name;
    EXPECT_EQ(undrawnBorderPixels(tmp / (std::string(name) + ".png"), size.first, size.second, name), 0) << name;
  }
  EXPECT_GE(expectControlsInside(r.dumpByFile.at("menu.json"), kMenuControls, "menu after 800x600"), 3);
  EXPECT_EQ(expectControlsInside(r.dumpByFile.at("game.json"), kGameControls, "game after 450x800"), 9);
  expectControlsInside(r.dumpByFile.at("game.json"), {"dock"}, "game after 450x800");
  for (const auto& panel : kPanels) expectOutside(r.dumpByFile.at("game.json"), panel, "game after 450x800");
  expectOutside(r.dumpByFile.at("game.json"), "textGroup", "game after 450x800");
  // Resized while sliding up: it ends open, over the whole new window.
  expectCoversWindow(r.dumpByFile.at("panel.json"), "DinoTrophyPanelLayer", "panel after 1920x1080");
  for (const auto& panel : kPanels) expectOutside(r.dumpByFile.at("closed.json"), panel, "closed at 1920x1080");
  EXPECT_EQ(expectControlsInside(r.dumpByFile.at("level.json"), kGameControls, "new level after 1136x640"), 9);
  // The hint, shown when the window changed, stays in the new window's top strip.
  EXPECT_EQ(expectControlsInside(r.dumpByFile.at("hint.json"), {"exitHintText"}, "hint after 2400x1080"), 1);
}

// A find resting in the dock moves with the dock to the new window's left edge.
TEST_F(Resizing, FindsInTheDockFollowItToTheNewEdge) {
  const std::vector<std::string> args{"--start-scene", "GameScene", "--window", "1140x640"};
  menue2e::seedSavedState(tmp, {{"numberOfLaunches", 2}}, "first");
  auto first = menue2e::run(tmp, "wait 300\ndump start.json\n", args, "first");
  ASSERT_EQ(first.exitStatus, 0) << first.out << first.err;
  const json& spot = first.dumpByFile.at("start.json")["levelInfo"]["digging"]["spots"][0];
  const json& box = spot["rect"];
  const double x = box["x"], y = box["y"], w = box["width"], h = box["height"];
  std::ostringstream dig;
  dig << "wait 300\ntouch down " << double(spot["home"]["x"]) << " " << double(spot["home"]["y"]) << "\n";
  // Enough strokes to dig the spot down to its last layer, each longer than any dig sound's pacing.
  for (int k = 1; k <= 17; ++k) dig << "wait 650\ntouch move " << x + w * (k % 2 ? 0.3 : 0.7) << " " << y + h / 2 << "\n";
  dig << "touch up " << x + w / 2 << " " << y + h / 2 << "\nwait 4000\ndump docked.json\nresize 2400 1080\ndump after.json\n";
  menue2e::seedSavedState(tmp, {{"numberOfLaunches", 2}});
  auto r = menue2e::run(tmp, dig.str(), args);
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;

  auto docked = [](const json& dump) {
    std::vector<const json*> nodes;
    shownNodes(dump.at("tree"), nodes);
    std::vector<json> out;
    for (const json* n : nodes)
      if (n->value("name", "").starts_with("find_")) out.push_back(*n);
    return out;
  };
  const auto before = docked(r.dumpByFile.at("docked.json"));
  const auto after = docked(r.dumpByFile.at("after.json"));
  ASSERT_GE(before.size(), 1u) << "the spot's finds, parked";
  ASSERT_EQ(after.size(), before.size());
  const auto dockBox = boundsOf(*testsupport::findNode(r.dumpByFile.at("after.json")["tree"], "dock"));
  ASSERT_TRUE(dockBox);
  EXPECT_NEAR(dockBox->xMin, -70.5556, 1e-3) << "the dock stands at the wider window's left edge";
  const double centre = (dockBox->xMin + dockBox->xMax) / 2;
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(before[i]["x"].get<double>(), 24, 1e-3) << "in the first window the dock's centre was at x 24";
    EXPECT_NEAR(after[i]["x"].get<double>(), centre, 1e-3) << "the find moved with it";
    EXPECT_NEAR(after[i]["y"].get<double>(), before[i]["y"].get<double>(), 1e-6);
  }
}

TEST_F(Resizing, TheDriverRejectsASizeThatIsNoSize) {
  for (const char* line : {"resize 0 600", "resize 800", "resize wide 600", "resize -5 600"}) {
    auto r = menue2e::run(tmp, std::string(line) + "\n", {});
    EXPECT_EQ(r.exitStatus, 2) << line;
    EXPECT_NE(r.err.find("resize wants a width and a height in pixels"), std::string::npos) << line << r.err;
  }
}

// ---- suspend ----

class Suspending : public testsupport::TempDirTest {};

TEST_F(Suspending, NothingMovesOrSoundsWhileSuspendedAndTheLevelCarriesOnWithItsTimeLeft) {
  // On the game screen: a back press starts the hint's 500 ms slide, the reset button a new
  // level after 100 ms; 50 ms later the app is suspended for 10 s.
  const std::string script = "wait 1500\nkey back down\nkey back up\nwait 250\n" + tap(570 - 40, 28) +
                             "wait 50\nsuspend\ndump before.json\nwait 10000\nscreenshot asleep.png\n"
                             "dump asleep.json\nresume\nwait 20\ndump soon.json\nwait 60\ndump later.json\n"
                             "wait 300\ndump settled.json\n";
  menue2e::seedSavedState(tmp, {{"numberOfLaunches", 2}});
  auto r = menue2e::run(tmp, script, {"--start-scene", "GameScene", "--window", "1280x720"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const json& before = r.dumpByFile.at("before.json");
  const json& asleep = r.dumpByFile.at("asleep.json");
  EXPECT_TRUE(asleep["suspended"].get<bool>());
  // No game time passed: the clock, every position, scale and opacity are as they were.
  EXPECT_EQ(asleep["clock"], before["clock"]);
  EXPECT_EQ(asleep["tree"], before["tree"]);
  EXPECT_EQ(asleep["levelInfo"], before["levelInfo"]);
  // Nothing was rendered, not even for the screenshot.
  EXPECT_EQ(asleep["renderedFrames"], before["renderedFrames"]);
  // The music is held, not stopped.
  const json& music = asleep["channels"][0];
  EXPECT_TRUE(music["playing"].get<bool>());
  EXPECT_TRUE(music["paused"].get<bool>());
  for (const auto& ch : asleep["channels"]) EXPECT_EQ(ch["paused"], ch["playing"]) << ch;

  // After the resume the pending new level comes 50 ms later, as it would have.
  const json& soon = r.dumpByFile.at("soon.json");
  const json& later = r.dumpByFile.at("later.json");
  EXPECT_FALSE(soon["suspended"].get<bool>());
  EXPECT_FALSE(soon["channels"][0]["paused"].get<bool>());
  // 20 ms after the resume the new level is still 30 ms away; 80 ms after it, it is built.
  EXPECT_TRUE(testsupport::findNode(soon["tree"], "LoadingText")->at("visible").get<bool>());
  EXPECT_FALSE(testsupport::findNode(later["tree"], "LoadingText")->at("visible").get<bool>());
  // The hint slid on from halfway: down after the 250 ms it had left.
  const double halfway = testsupport::findNode(before["tree"], "textGroup")->at("y");
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 50);
  EXPECT_NEAR(testsupport::findNode(r.dumpByFile.at("settled.json")["tree"], "textGroup")->at("y").get<double>(), 50,
              1e-6);
  // The ten seconds asleep never reached the game's clock.
  const double played = r.dumpByFile.at("settled.json")["clock"].get<double>() - before["clock"].get<double>();
  EXPECT_GT(played, 360);
  EXPECT_LT(played, 400);
}

// ---- the back key ----

class BackPress : public testsupport::TempDirTest {};

std::string back() { return "key back down\nkey back up\n"; }

TEST_F(BackPress, APressThatClosedTheRatingPromptOrTheGateCountsForNothing) {
  struct Case {
    const char* what;
    std::string script;
    bool quits;
  };
  const Case cases[] = {
      {"the rating prompt closed with back; one press after it only warns",
       "wait 2600\n" + back() + "wait 500\n" + back() + "wait 500\ndump after.json\n", false},
      {"the rating prompt closed with back; then two presses leave",
       "wait 2600\n" + back() + "wait 500\n" + back() + "wait 500\n" + back() + "dump never.json\n", true},
      {"the gate closed with back, its key-down and key-up apart; then two presses leave",
       "wait 2600\nalert 2\nwait 100\n" + tap(30, 290) + "wait 500\nkey back down\nwait 300\nkey back up\nwait 300\n" +
           "dump closed.json\n" + back() + "wait 500\n" + back() + "dump never.json\n",
       true},
  };
  for (const auto& c : cases) {
    menue2e::seedSavedState(tmp, {{"numberOfLaunches", 2}}, c.what);
    // 1140 x 640: 570 x 320 at exactly 2 pixels a unit; the social button is at (30, 290).
    auto r = menue2e::run(tmp, c.script, {"--window", "1140x640"}, c.what);
    ASSERT_EQ(r.exitStatus, 0) << c.what << r.out << r.err;
    EXPECT_EQ(quit(r), c.quits) << c.what << "\n" << r.out;
    EXPECT_FALSE(r.dumpByFile.count("never.json")) << c.what;
    // The prompt went without an answer.
    for (const auto& [file, dump] : r.dumpByFile) {
      EXPECT_EQ(dump["alerts"].size(), 0u) << c.what << " " << file;
      EXPECT_FALSE(testsupport::findNode(dump["tree"], "WIN_PARENT_LOCK")) << c.what << " " << file;
    }
  }
}

}  // namespace
