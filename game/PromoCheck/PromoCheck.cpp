/*
 * Checks a promotion configuration file and writes what the game would make of it: whether it is
 * taken, the findings by line, and what the screens show. checkPromoConfig reads the file, tests
 * size and syntax, gathers findings from the rules, and then looks for the core values. Rules name
 * places by JSON pointer, which JsonPositions turns into lines for printing. The result is 2 for
 * an unreadable file, 1 for a text too big or not parsed, a download without its core values or
 * any problem found, and 0 otherwise.
 */
#include "game/PromoCheck/PromoCheck.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/io/Json.h"
#include "game/Classes/GlobalState.h"
#include "game/Configs/CoreConfig.h"
#include "game/Promo/Classes/PromoLimits.h"
#include "game/Promo/Classes/PromoLoader.h"
#include "game/PromoCheck/JsonPositions.h"
#include "game/PromoCheck/PromoRules.h"
#include "game/PromoCheck/PromoScreens.h"

namespace game {
namespace {

std::optional<std::string> readWhole(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code form does not throw, so a missing path or a folder is simply reported as not
  // readable.
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that could not be opened fails here without reaching its end. An empty file passes and
  // gives an empty text, which is then reported as a parse fault.
  if (!in && !in.eof()) return std::nullopt;
  return text.str();
}

// "LINE:COLUMN: what" for text the game's parser refuses.
std::string parseFault(const std::string& text) {
  try {
    // The parser of the game says no without saying where; this one throws with the place.
    const Json parsed = Json::parse(text);
    static_cast<void>(parsed);
  } catch (const Json::parse_error& e) {
    const size_t at = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
    const size_t line = size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n')) + 1;
    // The search starts before the fault, so a fault on a newline is placed on the line which that
    // newline ends.
    const size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t column = at - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
    std::string what = e.what();
    // The library puts its own position ahead of "syntax error"; cutting it leaves one place in
    // the printed line.
    if (const auto cut = what.find("syntax error "); cut != std::string::npos) what = what.substr(cut);
    return std::to_string(line) + ":" + std::to_string(column) + ": not JSON: " + what;
  }
  // Reached when this parser accepts a text that the game's parseJson refused, for which nesting
  // is the reason given.
  return "1: nested deeper than " + std::to_string(engine::io::kMaxJsonDepth) + " levels: the game does not read it";
}

// Where a device downloads the pictures it does not have, as the loader makes the address.
std::string iconsUrlOf(const Json& config) {
  const Json* global = member(config, "globalconfig");
  const Json* base = global != nullptr ? member(*global, "urlBase") : nullptr;
  const Json* icons = global != nullptr ? member(*global, "icons") : nullptr;
  // Without both parts there is no address to build, so a phrase that also ends in "/" takes its
  // place.
  if (base == nullptr || icons == nullptr) return "the promotion server's icons folder/";
  return jsonText(*base) + jsonText(*icons) + "/";
}

void printFindings(const PromoFindings& findings, const JsonPositions& positions, const std::string& name, std::ostream& out) {
  std::vector<PromoFinding> sorted = findings.all();
  // The sort is stable, so findings on one line stay in the order the rules added them.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const PromoFinding& a, const PromoFinding& b) {
    return positions.lineOf(a.pointer) < positions.lineOf(b.pointer);
  });
  for (const PromoFinding& f : sorted) {
    out << name << ":" << std::max(positions.lineOf(f.pointer), 1) << ": ";
    const std::string place = promoPlaceText(f.pointer);
    out << (place.empty() ? std::string("the configuration") : place) << ": " << (f.problem ? "" : "note: ") << f.message << "\n";
  }
}

PromoScreenRequest screensFor(const PromoCheckRequest& request) {
  PromoScreenRequest screens;
  // A store or locale left out of the request means every one the game has in its market set or
  // text locales.
  screens.stores = request.store ? std::vector<std::string>{*request.store} : CoreConfig().MarketSet;
  screens.locales = request.locale ? std::vector<std::string>{*request.locale} : everyTextLocale();
  screens.package = request.package;
  screens.resources = request.resources;
  return screens;
}

// What a device shows while it keeps the shipped configuration instead of this one.
void describeShipped(const PromoCheckRequest& request, std::ostream& out) {
  const auto shipped = engine::io::readJsonFile(request.resources / PromoLoader::kBundledConfig);
  if (!shipped) {
    out << "(the configuration shipped with the game, " << (request.resources / PromoLoader::kBundledConfig).string()
        << ", cannot be read either)\n";
    return;
  }
  out << "\nMeanwhile the screens show the configuration shipped with the game:\n";
  describePromoScreens(*shipped, PromoSource::Bundled, screensFor(request), out);
}

}  // namespace

int checkPromoConfig(const PromoCheckRequest& request, std::ostream& out) {
  const std::string name = request.file.string();
  const auto text = readWhole(request.file);
  if (!text) {
    out << name << ": cannot be read (no such regular file, or no permission)\n";
    return 2;
  }
  out << "Checking " << name << " (" << text->size() << " bytes) as "
      << (request.shipped ? "the copy shipped with the game" : "a configuration the promotion server sends") << "\n";

  // Size is tested before parsing, so a text over the limit is never parsed.
  const bool tooBig = text->size() > kPromoConfigLimits.maxBytes;
  const auto config = tooBig ? std::nullopt : engine::io::parseJson(*text);
  if (!config) {
    // Both messages start with a line number, so the output reads as file, line and reason either
    // way.
    out << name << ":"
        << (tooBig ? "1: " + std::to_string(text->size()) + " bytes, more than the " +
                         std::to_string(kPromoConfigLimits.maxBytes) + " the game reads"
                   : parseFault(*text))
        << "\n";
    if (request.shipped) {
      out << "Not taken: the game has no promotion configuration at all\n";
    } else {
      out << "Not taken: a device refuses this download and keeps the configuration it has "
             "(the one shipped with the game, until a download is taken)\n";
      describeShipped(request, out);
    }
    return 1;
  }

  // The positions need a text that parses, which is certain from here on.
  const JsonPositions positions = jsonPositions(*text);
  PromoFindings findings;
  // Repeats have to come from the text, because the parsed configuration no longer shows them.
  for (const auto& repeat : positions.repeatedKeys) {
    findings.problem(repeat.pointer, "named again (first on line " + std::to_string(repeat.firstLine) +
                                         "): the game keeps only this last one");
  }
  checkPromoStructure(*config, findings);
  checkPromoLimits(*config, findings);
  checkPromoPictures(*config,
                     {request.resources, request.file.parent_path(), PromoDefaults{}.imageDir, iconsUrlOf(*config)}, findings);
  printFindings(findings, positions, name, out);

  // Each finding is a problem or a note, so notes are the rest: 5 findings with 2 problems leave 3
  // notes.
  const size_t problems = findings.problems(), notes = findings.all().size() - problems;
  const std::string counted = std::to_string(problems) + " problem(s), " + std::to_string(notes) + " note(s)";
  // A root that is not an object fails the first test, and missingCoreValues is not called on it.
  const bool complete = config->is_object() && missingCoreValues(*config).empty();
  // Only a download ends here. A shipped copy without core values goes on, as there is no other
  // copy to describe, and its screens are still printed below.
  if (!complete && !request.shipped) {
    out << "Not taken (" << counted << "): a device refuses this download, as it lacks a core value, and keeps the "
        << "configuration it has (the one shipped with the game, until a download is taken)\n";
    describeShipped(request, out);
    return 1;
  }
  if (!complete) {
    out << "Not taken (" << counted << "): the game falls back to the shipped copy, which is this one, so the "
        << "promotion has no server to ask and no rotation to show\n";
  } else if (problems > 0) {
    out << "Taken, but not as it stands (" << counted << "): the game cuts, drops, ignores or reads otherwise what "
        << "the problems name\n";
  } else {
    out << "Taken as it stands (" << counted << ")\n";
  }
  out << "\n";
  // The source changes the result: a plain string shows in every locale when downloaded, but only
  // with "en" texts when bundled.
  describePromoScreens(*config, request.shipped ? PromoSource::Bundled : PromoSource::Downloaded, screensFor(request), out);
  // A configuration that is taken still gives 1 when it has problems; notes alone leave the result
  // at 0.
  return problems == 0 ? 0 : 1;
}

}  // namespace game
