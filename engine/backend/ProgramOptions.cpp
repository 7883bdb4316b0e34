/*
 * Turns the program's arguments into a ProgramOptions value and works out the documents, caches
 * and resource folders. parseProgramArgs walks the arguments once, takes the engine's flags itself
 * and offers the rest to the game's parser; the small parsers above it accept a text whole or not
 * at all. The first bad flag ends the walk with a reason, and the half-filled options are dropped.
 * The folder functions stand apart from that walk and get the environment, the program's path and
 * the flag's value as parameters. Only chooseResourceDir looks at the disk, to test whether a
 * folder exists.
 */
#include "engine/backend/ProgramOptions.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "engine/core/Numbers.h"
#include "engine/system/Locale.h"

namespace engine {
namespace {

// Succeeds only when the whole text is one number: from_chars stops at the first character it
// cannot use, so "12px" leaves ptr short of end. A leading blank or plus sign is refused too, as
// is a value that does not fit T.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Overload resolution prefers this plain function to the template when out is a double.
bool parseNumber(const std::string& text, double& out) { return parseDouble(text, out); }

// An unset, empty or relative variable falls back to HOME, and a missing HOME to the current
// folder. With HOME=/home/u, fallback .cache and folder game, the result is /home/u/.cache/game.
std::filesystem::path xdgDir(const std::function<const char*(const char*)>& getenv, const char* var,
                             const char* fallback, const std::string& folder) {
  const char* v = getenv ? getenv(var) : nullptr;
  // The XDG rules ignore a relative value.
  if (v && *v && std::filesystem::path(v).is_absolute()) return std::filesystem::path(v) / folder;
  const char* home = getenv ? getenv("HOME") : nullptr;
  return std::filesystem::path(home && *home ? home : ".") / fallback / folder;
}

// "a, b or none"
std::string choices(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += n + ", ";
  if (!out.empty()) out.resize(out.size() - 2);
  return out.empty() ? "none" : out + " or none";
}

}  // namespace

// Splits at the first x, so "800x600" gives 800 and 600, while "800x600x2" fails because "600x2"
// is not a number. Each side may be 1 to 16384.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  int w = 0, h = 0;
  if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 ||
      h > 16384)
    return std::nullopt;
  return std::make_pair(w, h);
}

std::optional<Insets> parseInsets(const std::string& text) {
  int v[4] = {};
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    // The first three numbers must end at a comma and the fourth takes all that is left: "0,44,0"
    // fails for want of a third comma, "0,44,0,34,5" because "34,5" is not a number.
    const size_t end = i < 3 ? text.find(',', start) : text.size();
    if (end == std::string::npos || !parseNumber(text.substr(start, end - start), v[i]) || v[i] < 0 || v[i] > 16384)
      return std::nullopt;
    start = end + 1;
  }
  return Insets{v[0], v[1], v[2], v[3]};
}

std::filesystem::path defaultDocumentsDir(const std::function<const char*(const char*)>& getenv,
                                          const std::string& folder) {
  return xdgDir(getenv, "XDG_DATA_HOME", ".local/share", folder);
}

std::filesystem::path defaultCachesDir(const std::function<const char*(const char*)>& getenv,
                                       const std::string& folder) {
  return xdgDir(getenv, "XDG_CACHE_HOME", ".cache", folder);
}

std::filesystem::path chooseResourceDir(const std::optional<std::filesystem::path>& flag,
                                        const std::filesystem::path& program, const std::string& folder,
                                        const std::optional<std::filesystem::path>& buildTree) {
  if (flag) return *flag;
  const std::filesystem::path bin = program.parent_path();
  std::error_code ec;
  // Worked out from the path's text alone: /opt/game/bin/prog gives /opt/game/share/FOLDER.
  const std::filesystem::path installed = bin.parent_path() / "share" / folder;
  const bool installedFolder = bin.filename() == "bin" || bin.filename() == "games";
  // With an error_code, a folder that cannot be examined counts as absent instead of throwing.
  if (installedFolder && std::filesystem::is_directory(installed, ec)) return installed;
  if (buildTree && std::filesystem::is_directory(*buildTree, ec)) return *buildTree;
  return bin / "resources";
}

std::optional<ProgramOptions> parseProgramArgs(const std::vector<std::string>& args,
                                               const std::vector<std::string>& stores, const GameFlagParser& gameFlag,
                                               std::string* error) {
  ProgramOptions o;
  auto fail = [&](const std::string& why) -> std::optional<ProgramOptions> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Each name here needs its own branch in the chain below; without one, the flag and its value
  // would be skipped in silence.
  static const std::set<std::string> kWithValue = {"--script", "--seed",   "--data-dir", "--cache-dir", "--resources",
                                                   "--device", "--pixels", "--inches",   "--store",     "--locale",
                                                   "--package", "--today", "--window",   "--installed", "--record-audio",
                                                   "--safe-area", "--late-resources"};
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--headless") {
      o.headless = true;
      continue;
    }
    if (flag == "--preview") {
      o.device.preview = true;
      continue;
    }
    if (flag == "--browser") {
      o.device.browser = true;
      continue;
    }
    if (kWithValue.count(flag)) {
      if (i + 1 >= args.size()) return fail(flag + " needs a value");
      // The next argument is the value whatever it looks like, even another flag. A flag given
      // twice keeps its last value.
      const std::string& v = args[++i];
      if (flag == "--script") {
        o.script = v;
      } else if (flag == "--seed") {
        uint32_t seed = 0;
        if (!parseNumber(v, seed)) return fail("--seed wants a whole number from 0 to 4294967295, not " + v);
        o.seed = seed;
      } else if (flag == "--data-dir") {
        o.dataDir = v;
      } else if (flag == "--cache-dir") {
        o.cacheDir = v;
      } else if (flag == "--resources") {
        o.resources = v;
      } else if (flag == "--record-audio") {
        o.recordAudio = v;
      } else if (flag == "--device") {
        o.device.model = v;
        // Set on every --device, so a later one with another name turns it off again.
        o.device.escapeIsBackKey = v == "Desktop";
      } else if (flag == "--pixels") {
        auto size = parseSize(v);
        if (!size) return fail("--pixels wants WIDTHxHEIGHT, not " + v);
        o.device.pixelWidth = size->first;
        o.device.pixelHeight = size->second;
      } else if (flag == "--inches") {
        double inches = 0;
        // Written as !(inches > 0) so that NaN, which fails every comparison, is refused as well.
        if (!parseNumber(v, inches) || !(inches > 0) || inches > 1000) return fail("--inches wants a size, not " + v);
        o.device.displayInches = inches;
      } else if (flag == "--store") {
        if (v != "none" && std::find(stores.begin(), stores.end(), v) == stores.end())
          return fail("--store wants " + choices(stores) + ", not " + v);
        o.device.store = v;
        o.storeGiven = true;
      } else if (flag == "--locale") {
        auto loc = system::parseLocale(v);
        if (!loc) return fail("--locale wants ll_RR, not " + v);
        o.device.locale = loc->locale;
        o.device.language = loc->language;
        o.localeGiven = true;
      } else if (flag == "--package") {
        o.device.packageName = v;
      } else if (flag == "--today") {
        auto d = system::parseDate(v);
        if (!d) return fail("--today wants YYYY-MM-DD, not " + v);
        o.today = d;
      } else if (flag == "--window") {
        auto size = parseSize(v);
        if (!size) return fail("--window wants WIDTHxHEIGHT, not " + v);
        o.windowWidth = size->first;
        o.windowHeight = size->second;
      } else if (flag == "--installed") {
        o.installed = v;
      } else if (flag == "--safe-area") {
        auto insets = parseInsets(v);
        if (!insets) return fail("--safe-area wants LEFT,TOP,RIGHT,BOTTOM in pixels, not " + v);
        o.safeInsets = *insets;
      } else if (flag == "--late-resources") {
        o.lateResources = v;
      }
      continue;
    }
    const int taken = gameFlag ? gameFlag(args, i) : 0;
    if (taken <= 0) return fail("unknown flag " + flag);
    // The loop's own ++i counts the flag itself, so only the rest is added here: a flag with a
    // value at i = 3 returns 2, i becomes 4, and the walk goes on at 5.
    i += size_t(taken) - 1;
  }
  // Checked after the walk, so --headless may come before or after the flags that need it.
  if (o.script && !o.headless) return fail("--script needs --headless");
  if (o.lateResources && !o.headless) return fail("--late-resources needs --headless");
  return o;
}

}  // namespace engine
