/*
 * Prints what the menu, More Games and the heading they share would show with a configuration. The
 * headings come first, one line a locale; then each store gets a StoreView of its own, a game
 * state with the game's readers over it, which is handed to the menu and the More Games
 * descriptions. Those ask the view for each listed app, apply the store rule, and only then work
 * out the icon and the link. Whatever the readers log meanwhile is captured and stays out of the
 * report.
 */
#include "game/PromoCheck/PromoScreens.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "game/Classes/GlobalState.h"
#include "game/Classes/Translation.h"
#include "game/Configs/CoreConfig.h"
#include "game/Configs/TranslationConfig.h"
#include "game/Promo/Classes/PromoConfig.h"
#include "game/Promo/Classes/PromoData.h"
#include "game/Promo/Classes/PromoInfo.h"
#include "game/Promo/Classes/PromoLog.h"
#include "game/Promo/Classes/PromoSelection.h"
#include "game/Scenes/Menu/MenuPromoLink.h"
#include "game/Scenes/MoreGames/MoreGamesGrid.h"
#include "game/Scenes/MoreGames/MoreGamesLink.h"

namespace game {
namespace {

constexpr int kAdvertisementPubid = 9;

// One store's view of the configuration, read as the game reads it at start-up.
struct StoreView {
  StoreView(const Json& config, PromoSource source, const std::string& store, const PromoScreenRequest& request)
      : files({}, {}, request.resources), log(false), data(state, files, log), info(state, files, device(store), log, data) {
    // The defaults go in first, so nothing they set can replace this store's market and package
    // name. The configuration comes last, when the state handed to info is filled in.
    applyPromoDefaults(state);
    state.Market = CoreConfig().market(store);
    state.packageName = CoreConfig::packageName(request.package);
    info.setConfig(config, source);
  }
  static engine::system::DeviceInfo device(const std::string& store) {
    engine::system::DeviceInfo d;
    d.store = store;
    return d;
  }

  // Members are built in the order they are declared here, whatever the initialiser list says:
  // data takes state, files and log, and info takes data as well, so each must stay below what it
  // is given.
  GlobalState state;
  engine::io::FileSystem files;
  PromoLog log;
  PromoData data;
  PromoInfo info;
};

// The id is dumped as JSON, so a text id keeps its quotes and 7 can be told from "7".
std::string appLabel(const Json& id, const PromoApp& app) {
  return "id " + id.dump() + " " + (app.name.is_string() ? "\"" + app.name.get<std::string>() + "\"" : std::string("(no name)"));
}

// Why the store rule keeps an app out of this store's screens.
std::string leftOutBecause(const PromoApp& app, const GlobalState& state) {
  // Asked only after isExcludedFromStore has said yes: this picks the reason and does not test the
  // rule again, so the last line stands for whatever the first two do not explain.
  if (app.package.is_string() && app.package.get<std::string>() == state.packageName) return "left out: this game itself";
  if (state.Market == "apple" && isFlagZero(app.appleid)) return "left out: \"appleid\" 0, not in the App Store";
  return "left out: marked as not offered in this store";
}

std::string iconFrom(const PromoApp& app, const StoreView& view) {
  if (!app.icon.is_string() || !engine::io::isPlainFileName(app.icon.get<std::string>())) return "placeholder icon";
  std::error_code ec;
  const bool shipped =
      std::filesystem::is_regular_file(view.files.path(engine::io::Dir::Resources, view.state.imageDir + app.icon.get<std::string>()), ec);
  return shipped ? "icon shipped" : "icon downloaded";
}

void describeMenu(const Json& list, StoreView& view, std::ostream& out) {
  // A flag that is not given counts as off. Only then does the button lead to a store page, so
  // only then is a link worked out for each app below.
  const bool opensMoreGames = view.info.getAppConfig("moregames").value_or(false);
  out << "  Menu, one promoted app a start, in turn (its button "
      << (opensMoreGames ? "opens More Games, inside the game" : "opens the app's store page after the parental gate") << "):\n";
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& id = list[i];
    // The number is the place in the list, so an id without an entry or an app left out still uses
    // one up.
    out << "    " << i + 1 << ". ";
    const auto app = view.info.getAppInfo(id);
    if (!app) {
      out << "id " << id.dump() << ": no app entry, so no promoted app on the start it comes up\n";
      continue;
    }
    out << appLabel(id, *app) << ": ";
    if (isExcludedFromStore(*app, view.state.Market, view.state.packageName)) {
      out << leftOutBecause(*app, view.state) << "\n";
      continue;
    }
    out << iconFrom(*app, view);
    if (!opensMoreGames) {
      const auto link = menuPromoLink(*app, view.info, view.state, view.log);
      out << (link ? ", " + *link : ", the button opens nothing (no address in this store)");
    }
    out << "\n";
  }
}

void describeMoreGames(StoreView& view, std::ostream& out) {
  const auto list = view.info.moreGamesApps();
  if (!list) {
    out << "  More Games: no grid (no \"moregames\" list), only the heading and the background\n";
    return;
  }
  const std::string background = view.info.moreGamesBackground();
  out << "  More Games, after the app the menu promotes at the time (background "
      << (background.empty() ? std::string("plain blue") : background) << "; every tap asks the parental gate first):\n";
  const bool apple = view.state.Market == "apple";
  // No promoted app is passed in, since it changes from start to start; the line printed above
  // says where it goes.
  for (const GridEntry& entry : gridOrder(std::nullopt, *list)) {
    out << "    " << entry.position - 1 << ". ";
    const auto app = view.info.getAppInfo(entry.id);
    if (!app) {
      out << "id " << entry.id.dump() << ": no app entry, left out\n";
      continue;
    }
    out << appLabel(entry.id, *app) << ": ";
    if (isExcludedFromStore(*app, view.state.Market, view.state.packageName)) {
      out << leftOutBecause(*app, view.state) << "\n";
      continue;
    }
    out << iconFrom(*app, view);
    if (app->pubid == kAdvertisementPubid) out << ", marked \"Advertisement\"";
    const auto link = moreGamesLink(moreGamesChoice(*app, apple), view.info, view.state, view.log);
    out << (link ? ", " + *link : ", a tap opens nothing (no id in this store)") << "\n";
  }
}

void describeHeadings(const Json& config, PromoSource source, const PromoScreenRequest& request, std::ostream& out) {
  // One view serves all the locales: the heading is read once, and only the device's locale and
  // language change from turn to turn.
  StoreView view(config, source, "none", request);
  const auto heading = view.info.getValue("mainmenu.heading");
  out << "Heading over the menu's promoted app and over More Games:\n";
  for (const std::string& locale : request.locales) {
    engine::system::DeviceInfo device;
    device.locale = locale;
    // The language is the first two characters, "pt" for "pt_BR", so the locales asked for need
    // two-letter language codes.
    device.language = locale.substr(0, 2);
    const std::string textLocale = Translation::chooseLocale(locale);
    // Without a configured heading, or when promoTextFor finds none for this locale, the game's
    // own string is printed, and the words in brackets tell which of the two it was.
    const auto configured = heading ? promoTextFor(*heading, source, device, textLocale) : std::nullopt;
    const std::string text = configured ? *configured : Translation(locale, view.state).getString(StringId::MoreGames);
    // Pads the locale to six columns: "de" gets four spaces and "zh_TW" one. A locale of six or
    // more characters still gets one space.
    out << "  " << locale << std::string(locale.size() < 6 ? 6 - locale.size() : 1, ' ') << "\"" << text << "\" ("
        << (configured ? "the configuration's" : "the game's own text") << ")\n";
  }
}

}  // namespace

std::vector<std::string> everyTextLocale() {
  std::vector<std::string> locales;
  for (std::string_view code : supportedLocales) {
    std::string locale(code);
    // The two Chinese scripts go by their regions, as devices name them.
    if (locale.size() > 3) std::transform(locale.begin() + 3, locale.end(), locale.begin() + 3, [](unsigned char c) { return char(std::toupper(c)); });
    locales.push_back(locale);
  }
  return locales;
}

void describePromoScreens(const Json& config, PromoSource source, const PromoScreenRequest& request, std::ostream& out) {
  // The game's readers log as they go (the language found, ...): not part of this report.
  const engine::LogCapture quiet;
  describeHeadings(config, source, request, out);
  for (const std::string& store : request.stores) {
    // A new view for each store, so no market or state is carried over from the store before.
    StoreView view(config, source, store, request);
    out << "Store " << store;
    // The game may read a store name as another market; the rules below go by the market, so the
    // report names both when they differ.
    if (view.state.Market != store) out << " (read as " << view.state.Market << ")";
    out << ", this game " << view.state.packageName << ":\n";
    // A list that is missing, empty or no array ends in the same line, so describeMenu can count
    // on an array with at least one id.
    if (const auto list = view.info.getValue("mainmenu.apps"); list && list->is_array() && !list->empty()) {
      describeMenu(*list, view, out);
    } else {
      out << "  Menu: no promoted app (no \"mainmenu\" list)\n";
    }
    describeMoreGames(view, out);
    if (view.state.Market == "google" || view.state.Market == "amazon")
      out << "  (apps installed on the device are left out of both as well)\n";
  }
}

}  // namespace game
