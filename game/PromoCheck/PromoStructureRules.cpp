/*
 * Checks the shape of a configuration: its keys, its values, its app entries and the ids that tie
 * lists to entries. checkPromoStructure works from the outside in, from the top-level keys and
 * core values to each section's type and keys, then the section's own rules, and last the entries.
 * Every step adds to the same findings and goes on, so one run can report many faults; a value of
 * the wrong type ends only the checks that would look inside it. Ids are compared by type and
 * value throughout, in the lists as well as between entries.
 */
#include "game/PromoCheck/PromoRules.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "game/GameFlags.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/StoreLink.h"
#include "game/PromoCheck/JsonPositions.h"

namespace game {
namespace {

// The keys the game reads, section by section ("" is the top level, "app" an entry of "apps").
const std::map<std::string, std::set<std::string>>& promoKnownKeys() {
  // unknownKeys looks its section up with at(), which throws for a name that is not here, so a
  // section added to checkPromoStructure's loop needs a line in this table. A key the game starts
  // to read has to be added too, or it is noted as not read.
  static const std::map<std::string, std::set<std::string>> keys{
      {"", {"apps", "globalconfig", "appconfig", "mainmenu", "moregames", "thankyou"}},
      {"globalconfig", {"urlBase", "configname", "icons", "backgrounds", "frequency"}},
      {"appconfig", {"moregames", "thankyou", "gridinterstitial"}},
      {"mainmenu", {"apps", "heading", "background"}},
      {"moregames", {"apps", "background", "googleprefix", "appleprefix", "applesuffix", "amazonprefix"}},
      {"thankyou", {"background"}},
      {"app", {"id", "package", "icon", "name", "google", "amazon", "apple", "appleid", "override", "pubid"}}};
  return keys;
}

// Keys the game once read and reads no more, with what it does instead.
std::optional<std::string> promoRetiredKey(const std::string& section, const std::string& key) {
  // unknownKeys comes here only for keys missing from promoKnownKeys, so a retired key must not be
  // listed there or its explanation is never given.
  if ((section == "mainmenu" && key == "parentgate") || (section == "moregames" && (key == "parentgate" || key == "appleparentgate")))
    return "not read: the parental gate stands in front of every store page whatever this says";
  if (section == "moregames" && key == "heading") return "not read: both the menu and More Games show mainmenu.heading";
  return std::nullopt;
}

std::string promoPointer(const std::string& parent, const std::string& key) {
  // The key is escaped, so one with a "/" in it stays a single segment, and promoPlaceText can
  // turn it back for the report.
  return parent + "/" + jsonPointerSegment(key);
}

std::string promoValueText(const Json& value) {
  const std::string text = value.dump();
  // Keeps a long value from filling the report line: 60 bytes are shown whole, while 61 are cut to
  // 57 and the three dots, which makes 60 again.
  return text.size() > 60 ? text.substr(0, 57) + "..." : text;
}

void unknownKeys(const Json& object, const std::string& section, const std::string& pointer, PromoFindings& findings) {
  const auto& known = promoKnownKeys().at(section);
  for (const auto& [key, value] : object.items()) {
    if (known.count(key) != 0) continue;
    if (const auto retired = promoRetiredKey(section, key)) {
      findings.note(promoPointer(pointer, key), *retired);
    } else {
      findings.note(promoPointer(pointer, key), "not read by the game");
    }
  }
}

// A flag is set only by the number 1; anything but 0 or 1 is worth saying.
void flagValue(const Json& section, const std::string& pointer, const char* key, PromoFindings& findings) {
  const Json* value = member(section, key);
  // Numbers compare by value, so 1.0 passes as 1, while true and "1" fail the type test and are
  // reported. A missing flag is nothing to report.
  if (value == nullptr || (value->is_number() && (*value == 0 || *value == 1))) return;
  findings.problem(promoPointer(pointer, key), "is " + promoValueText(*value) +
                                                   ": a flag counts as set only as the number 1, so the game reads it as not set");
}

void textValue(const Json& section, const std::string& pointer, const char* key, const std::string& otherwise,
               PromoFindings& findings) {
  const Json* value = member(section, key);
  // A missing key is passed over here; one the loader cannot do without is reported through
  // missingCoreValues.
  if (value == nullptr) return;
  if (!value->is_string()) {
    findings.problem(promoPointer(pointer, key), "is " + promoValueText(*value) + ", not a text: " + otherwise);
  } else if (value->get<std::string>().empty()) {
    findings.problem(promoPointer(pointer, key), "is empty: " + otherwise);
  }
}

void globalConfig(const Json& section, PromoFindings& findings) {
  const std::string at = "/globalconfig";
  if (const Json* base = member(section, "urlBase"); base != nullptr && base->is_string()) {
    const std::string url = base->get<std::string>();
    // The order matters: back() needs a string that is not empty, which a web address is. At most
    // one of these three findings is given, so an http address without the final "/" gets the
    // problem about the slash and not the note.
    if (!isWebUrl(url)) {
      findings.problem(at + "/urlBase", "is no http or https address: the configuration and the icons cannot be downloaded");
    } else if (url.back() != '/') {
      findings.problem(at + "/urlBase", "does not end in \"/\": the game appends \"configname\" and the folders to it as they are");
    } else if (url.rfind("http://", 0) == 0) {
      findings.note(at + "/urlBase", "plain http: anyone on the way between the server and a device can change what it shows");
    }
  }
  // Takes up what the block above passed over, a urlBase that is not a text.
  textValue(section, at, "urlBase", "the game uses it as it is written", findings);
  for (const char* key : {"configname", "icons", "backgrounds"}) {
    textValue(section, at, key, "the game puts it into addresses as it is written", findings);
  }
  if (const Json* frequency = member(section, "frequency")) {
    const auto days = jsonNumber(*frequency);
    // All three cases below end in a download at every start. Only 0 is a note, because there the
    // game does what the value says; a negative number or something that is no number is a
    // problem. A missing frequency gets no finding.
    if (!days) {
      findings.problem(at + "/frequency", "is " + promoValueText(*frequency) +
                                              ", not a number of days: every start counts the configuration as out of date and downloads it");
    } else if (*days < 0) {
      findings.problem(at + "/frequency", "is below 0: every start downloads the configuration");
    } else if (*days == 0) {
      findings.note(at + "/frequency", "is 0: every start downloads the configuration");
    }
  }
}

// The ids of a section's "apps" list that no entry carries, with a hint when an entry has the
// same id as the other JSON type (ids compare by type and value).
void listIds(const Json& list, const std::string& pointer, const Json& config, PromoFindings& findings) {
  // Without a usable "apps" list there is nothing to compare with, so every number or text id
  // below is reported as having no entry, and without a hint.
  const auto apps = promoApps(config);
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& id = list[i];
    const std::string at = pointer + "/" + std::to_string(i);
    if (!id.is_number() && !id.is_string()) {
      findings.problem(at, "is " + promoValueText(id) + ": an id is a number or a text");
      continue;
    }
    // Compares the JSON values themselves: the id 7 finds an entry with 7 but not one with "7".
    const auto same = [&](const PromoApp& app) { return app.id && *app.id == id; };
    if (apps && std::any_of(apps->begin(), apps->end(), same)) continue;
    std::string hint;
    const std::string asText = jsonText(id);
    // Compares again by text alone to explain a near miss: for "7" in the list and 7 in an entry,
    // the finding adds that an entry has the id 7. If several entries match this way, the last one
    // is named.
    if (apps) {
      for (const PromoApp& app : *apps) {
        if (app.id && (app.id->is_string() || app.id->is_number()) && jsonText(*app.id) == asText)
          hint = " (an entry has the id " + app.id->dump() + ": ids compare by type as well)";
      }
    }
    findings.problem(at, "no app entry has the id " + id.dump() + hint);
  }
}

void menuSection(const Json& section, const Json& config, PromoFindings& findings) {
  const std::string at = "/mainmenu";
  // A missing list gets no finding here, since missingCoreValues names it.
  if (const Json* list = member(section, "apps"); list != nullptr && list->is_array()) listIds(*list, at + "/apps", config, findings);
  if (const Json* heading = member(section, "heading")) {
    // A heading is either one text for all locales or an object with a text for each. In an
    // object, a wrong value costs only its own locale the heading, so each is reported at its own
    // place; any other type loses the heading everywhere.
    if (heading->is_object()) {
      for (const auto& [locale, text] : heading->items()) {
        if (!text.is_string())
          findings.problem(promoPointer(at + "/heading", locale), "is " + promoValueText(text) + ", not a text: that locale shows the game's own heading");
      }
    } else if (!heading->is_string()) {
      findings.problem(at + "/heading", "is " + promoValueText(*heading) +
                                            ", neither a text nor an object of texts by locale: every screen shows the game's own heading");
    }
  }
}

void moreGamesSection(const Json& section, const Json& config, PromoFindings& findings) {
  const std::string at = "/moregames";
  const Json* list = member(section, "apps");
  // Unlike the menu's list this one may be left out, which is why its absence is a note and only a
  // wrong type is a problem.
  if (list == nullptr) {
    findings.note(at, "has no \"apps\": More Games shows no grid and no icon is fetched ahead");
  } else if (!list->is_array()) {
    findings.problem(at + "/apps", "is " + promoValueText(*list) + ", not a list: More Games shows no grid");
  } else {
    listIds(*list, at + "/apps", config, findings);
  }
  for (const char* key : {"googleprefix", "appleprefix", "applesuffix", "amazonprefix"})
    textValue(section, at, key, "the game's own store address is used instead", findings);
}

const std::regex& packageNamePattern() {
  // Wants at least two parts joined by dots, each beginning with a letter: "com.example.game"
  // passes, while "game" and "com.2048" do not. It is built once and kept, as compiling a regex
  // for every entry would be slow.
  static const std::regex pattern("[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)+");
  return pattern;
}

void appEntry(const Json& entry, const std::string& at, std::map<std::string, std::string>& firstWithId,
              PromoFindings& findings) {
  // Everything further down looks for keys, so an entry that is no object gets this one finding
  // and no more.
  if (!entry.is_object()) {
    findings.problem(at, "is " + promoValueText(entry) + ", not an app entry: no list can name it");
    return;
  }
  unknownKeys(entry, "app", at, findings);
  const Json* id = member(entry, "id");
  if (id == nullptr) {
    findings.problem(at, "has no \"id\": no list can name it");
  } else if (const auto [first, fresh] = firstWithId.emplace(id->dump(), at); !fresh) {
    findings.problem(at + "/id", "is " + id->dump() + " again (first at " + promoPlaceText(first->second) +
                                     "): every list finds the first entry, never this one");
  }
  // Only a missing icon is reported here; what an icon's name is worth is checkPromoPictures'
  // business.
  if (member(entry, "icon") == nullptr) findings.problem(at, "has no \"icon\": the screens show the placeholder icon");
  const Json* name = member(entry, "name");
  // A missing name is reported at the entry, because there is no key to point to; a wrong or empty
  // one is reported at the key itself. The package below is handled the same way.
  if (name == nullptr || !name->is_string() || name->get<std::string>().empty())
    findings.problem(name == nullptr ? at : at + "/name", "no name: More Games shows no name under the icon");
  const Json* package = member(entry, "package");
  if (package == nullptr || !package->is_string()) {
    findings.problem(package == nullptr ? at : at + "/package",
                     "no package name: on Google Play, Amazon and other Android builds the app cannot be opened, "
                     "nor be told apart from this game or from an installed app");
  } else if (!std::regex_match(package->get<std::string>(), packageNamePattern())) {
    findings.problem(at + "/package", "\"" + package->get<std::string>() + "\" is no Android package name: its store page does not exist");
  }
  // The "google" key switches the store flags on for the whole entry: with "amazon" 0 and no
  // "google", the app is still offered on Amazon.
  const bool storeFlags = member(entry, "google") != nullptr;
  for (const char* store : {"google", "amazon", "apple"}) {
    const Json* flag = member(entry, store);
    if (flag == nullptr) continue;
    // The value is judged before the missing "google" key, so "amazon": "0" in an entry without
    // "google" is reported for its type and not also as ignored.
    if (!flag->is_number() || (*flag != 0 && *flag != 1)) {
      findings.problem(at + "/" + store, "is " + promoValueText(*flag) + ": an app is left out of a store only by the number 0, so it is offered");
    } else if (!storeFlags) {
      findings.problem(at + "/" + store, "is ignored: the store flags count only in an entry that has a \"google\" key");
    }
  }
  if (const Json* appleid = member(entry, "appleid"); appleid != nullptr && !appleid->is_number() && !appleid->is_string())
    findings.problem(at + "/appleid", "is " + promoValueText(*appleid) + ": an App Store id is a number");
  if (const Json* override = member(entry, "override")) {
    // The two faults end differently for the player: a value that is no text falls back to the
    // store page, while a refused address leaves the tap without effect. An empty text gets no
    // finding.
    if (!override->is_string()) {
      findings.problem(at + "/override", "is " + promoValueText(*override) + ", not a text: the store page is opened instead");
    } else if (!override->get<std::string>().empty() && !isAllowedPromoLink(override->get<std::string>())) {
      findings.problem(at + "/override", "is refused: only http, https and the stores' own addresses are opened, so a tap opens nothing");
    }
  }
}

// Entries that no list names are never shown.
void unnamedEntries(const Json& apps, const Json& config, PromoFindings& findings) {
  // Gathers the ids of both lists first, since an app named by either one can be shown.
  std::vector<Json> named;
  for (const char* section : {"mainmenu", "moregames"}) {
    const Json* s = member(config, section);
    const Json* list = s != nullptr ? member(*s, "apps") : nullptr;
    if (list != nullptr && list->is_array()) named.insert(named.end(), list->begin(), list->end());
  }
  for (size_t i = 0; i < apps.size(); ++i) {
    const Json* id = member(apps[i], "id");
    // An entry without an id is skipped, as appEntry has already reported it. The ids compare by
    // type here too, so an entry with 7 counts as unnamed when the lists only have "7".
    if (id != nullptr && std::find(named.begin(), named.end(), *id) == named.end())
      findings.note("/apps/" + std::to_string(i), "id " + id->dump() + " is named by no list: never shown");
  }
}

}  // namespace

std::vector<std::string> missingCoreValues(const Json& config) {
  // The loader's own test names the first missing value; given a stand-in, it names the next.
  Json probe = config.is_object() ? config : Json::object();
  std::vector<std::string> missing;
  // Each turn fills in the value just named, so the next call gets past it. For an empty object
  // and "mainmenu.apps", probe gets a "mainmenu" object with "apps" set to [0]. This happens in a
  // copy; the configuration itself stays as it was.
  while (const auto value = missingCoreValue(probe)) {
    // If the value filled in does not satisfy the loader's test, the same name comes back;
    // stopping there keeps the loop from running for ever.
    if (std::find(missing.begin(), missing.end(), *value) != missing.end()) break;
    missing.push_back(*value);
    const auto dot = value->find('.');
    const std::string section = value->substr(0, dot);
    // A section of the wrong type is replaced by an empty object, because a key cannot be set
    // inside a text or a number. A name without a dot needs nothing more than this.
    if (!probe[section].is_object()) probe[section] = Json::object();
    // The list holds one element because an empty "mainmenu.apps" counts as missing as well.
    if (dot != std::string::npos) probe[section][value->substr(dot + 1)] = Json::array({0});
  }
  return missing;
}

void checkPromoStructure(const Json& config, PromoFindings& findings) {
  if (!config.is_object()) {
    findings.problem("", "is no JSON object: there is nothing the game can read in it");
    return;
  }
  unknownKeys(config, "", "", findings);
  for (const std::string& value : missingCoreValues(config)) {
    // "mainmenu.apps" becomes "/mainmenu/apps", a place that need not exist in the file, since it
    // is the missing value that is being named.
    std::string pointer = "/" + value;
    std::replace(pointer.begin(), pointer.end(), '.', '/');
    findings.problem(pointer, value == "mainmenu.apps" ? "missing or empty: every configuration needs the menu's rotation"
                                                       : "missing: every configuration needs it");
  }
  for (const char* section : {"globalconfig", "appconfig", "mainmenu", "moregames", "thankyou"}) {
    const Json* s = member(config, section);
    if (s == nullptr) continue;
    if (!s->is_object()) {
      findings.problem(std::string("/") + section, "is " + promoValueText(*s) + ", not an object: the game reads nothing from it");
      continue;
    }
    unknownKeys(*s, section, std::string("/") + section, findings);
  }
  // Gives nullptr for a missing section as well as for one that is no object, so the rules below
  // only ever get objects, and a wrong type already reported by the loop above is not reported
  // twice.
  const auto section = [&](const char* name) -> const Json* {
    const Json* s = member(config, name);
    return s != nullptr && s->is_object() ? s : nullptr;
  };
  if (const Json* global = section("globalconfig")) globalConfig(*global, findings);
  if (const Json* flags = section("appconfig")) {
    for (const char* key : {"moregames", "thankyou", "gridinterstitial"}) flagValue(*flags, "/appconfig", key, findings);
  }
  if (const Json* menu = section("mainmenu")) menuSection(*menu, config, findings);
  if (const Json* moreGames = section("moregames")) {
    moreGamesSection(*moreGames, config, findings);
  } else if (member(config, "moregames") == nullptr) {
    findings.note("", "has no \"moregames\": More Games shows no grid and no icon or background is fetched ahead");
  }
  const Json* apps = member(config, "apps");
  if (apps == nullptr) return;
  if (!apps->is_array()) {
    findings.problem("/apps", "is " + promoValueText(*apps) + ", not a list of app entries: no app can be shown");
    return;
  }
  // Shared by all the appEntry calls, which must go through the list in order: the place kept for
  // an id is then that of the first entry, the one the lists find.
  std::map<std::string, std::string> firstWithId;
  for (size_t i = 0; i < apps->size(); ++i) appEntry((*apps)[i], "/apps/" + std::to_string(i), firstWithId, findings);
  unnamedEntries(*apps, config, findings);
}

}  // namespace game
