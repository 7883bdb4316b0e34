// What a child or a parent reads, through the headless driver: the game screen's exit hint
// and loading text in the player's language (the hint naming the key the device has), the
// promotion heading in the language it was written for, the screen a failed start-up shows,
// and the error restart that always ends at a screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/PromoSupport.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;
using testsupport::findNode;

std::filesystem::path textsGameBinary() { return std::filesystem::path(QT_BINARY_DIR) / "game" / "quarrytale"; }

testsupport::ProgramRun textsRun(const testsupport::TempDir& tmp, const std::string& script, std::vector<std::string> extra) {
  std::vector<std::string> args{"--data-dir", (tmp / "data").string(), "--cache-dir", (tmp / "cache").string(),
                                "--seed", "5", "--analytics-url", "http://127.0.0.1:9/collect", "--promo-url",
                                "http://127.0.0.1:9/", "--today", "2026-04-01"};
  args.insert(args.end(), extra.begin(), extra.end());
  return testsupport::runHeadless(textsGameBinary(), args, script, tmp.path());
}

// The text of a group's first child that shows one.
std::string textInside(const json& node) {
  for (const auto& child : node.value("children", json::array())) {
    if (child.contains("text")) return child["text"];
  }
  return "";
}

struct TextCase {
  const char* locale;
  const char* device;
  const char* hint;
  const char* loading;
  const char* loadingType;  // "bitmapText" where the title charset has every character, else "text"
};

class GameScreenTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(GameScreenTexts, SpeakThePlayersLanguageAndNameTheDevicesBackKey) {
  const auto& c = GetParam();
  testsupport::TempDir tmp;
  // Past the instructions, then the reset button: the loading text shows for 100 ms.
  auto r = textsRun(tmp,
               "wait 300\ntouch down 300 20\ntouch up 300 20\nwait 1200\nkey back down\nkey back up\nwait 600\n"
               "touch down 513 28\ntouch up 513 28\ndump d.json\n",
               {"--start-scene", "GameScene", "--locale", c.locale, "--device", c.device});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  const json& tree = r.dumps.at(0).at("tree");
  const auto hint = findNode(tree, "textGroup");
  ASSERT_TRUE(hint);
  EXPECT_EQ(textInside(*hint), c.hint);
  // The bar holds the whole text (made smaller where it is too long for the room beside the buttons).
  const auto bar = hint->at("children").at(0);
  const auto text = findNode(*hint, "exitHintText");
  ASSERT_TRUE(text);
  EXPECT_EQ(bar.at("type"), "rect");
  EXPECT_GE(bar.at("width").get<double>(), text->at("width").get<double>() * text->at("xScale").get<double>()) << c.hint;
  const auto loading = findNode(tree, "LoadingText");
  ASSERT_TRUE(loading);
  EXPECT_TRUE(loading->at("visible").get<bool>());
  EXPECT_EQ(loading->at("type"), c.loadingType);
  if (loading->at("type") == "text") {
    EXPECT_EQ(loading->at("text"), c.loading);
  } else {
    // A bitmap text shows one glyph per character; their codes spell the text.
    EXPECT_EQ(loading->value("text", ""), c.loading) << loading->dump().substr(0, 300);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, GameScreenTexts,
    ::testing::Values(
        TextCase{"en_US", "Desktop", "Press Esc twice to exit", "Loading...", "bitmapText"},
        TextCase{"en_US", "Nexus 5", "Press back twice to exit game", "Loading...", "bitmapText"},
        TextCase{"de_DE", "Nexus 5", "Zweimal Zurück drücken, um das Spiel zu beenden", "Wird geladen...", "bitmapText"},
        TextCase{"sv_SE", "Desktop", "Tryck två gånger på Esc för att avsluta", "Laddar...", "bitmapText"},
        TextCase{"ja_JP", "Desktop", "Escキーを2回押すと終了します", "読み込み中...", "text"},
        TextCase{"ru_RU", "iPhone", "Нажмите «Назад» дважды, чтобы выйти из игры", "Загрузка...", "text"},
        TextCase{"ar_SA", "Nexus 5", "اضغط على زر الرجوع مرتين للخروج من اللعبة", "جارٍ التحميل...", "text"},
        TextCase{"zh_TW", "Nexus 5", "按兩次返回鍵即可離開遊戲", "載入中...", "text"}),
    [](const ::testing::TestParamInfo<TextCase>& p) {
      std::string name = std::string(p.param.locale) + "_" + p.param.device;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

struct HeadingCase {
  const char* name;
  const char* locale;
  json heading;  // null: the shipped configuration as it is
  const char* shown;
};

class PromoHeading : public ::testing::TestWithParam<HeadingCase> {};

// The shipped plain heading is English; a downloaded one is shown everywhere (the server was
// told the locale); a per-locale object is read by the full locale, then the language.
TEST_P(PromoHeading, FollowsTheDeviceAndWhereTheConfigurationCameFrom) {
  const auto& c = GetParam();
  testsupport::TempDir tmp;
  if (!c.heading.is_null()) {
    json config = promoe2e::remoteConfig(6, 30);
    config["mainmenu"]["heading"] = c.heading;
    promoe2e::seedCachedConfig(tmp, config, ".");
    promoe2e::seedCachedImages(tmp, {"app1.png", "app2.png", "app3.png", "app4.png", "app5.png", "app6.png"}, ".");
  }
  auto menu = textsRun(tmp, std::string(promoe2e::kMenuSettled) + "dump menu.json\n", {"--locale", c.locale});
  ASSERT_EQ(menu.exitStatus, 0) << menu.out << menu.err;
  const auto heading = findNode(menu.dumps.at(0).at("tree"), "promoHeading");
  ASSERT_TRUE(heading) << menu.out;
  EXPECT_EQ(heading->at("text"), c.shown);
  auto more = textsRun(tmp, std::string(promoe2e::kMoreGamesSettled) + "dump more.json\n",
                  {"--locale", c.locale, "--start-scene", "MoreGamesScene"});
  ASSERT_EQ(more.exitStatus, 0) << more.out << more.err;
  const auto title = findNode(more.dumps.at(0).at("tree"), "moreGamesHeading");
  ASSERT_TRUE(title) << more.out;
  EXPECT_EQ(title->at("text"), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, PromoHeading,
    ::testing::Values(HeadingCase{"ShippedInEnglish", "en_US", nullptr, "More fun from Velmora"},
                      HeadingCase{"ShippedInGerman", "de_DE", nullptr, "Weitere Spiele"},
                      HeadingCase{"ShippedInJapanese", "ja_JP", nullptr, "ほかのゲーム"},
                      HeadingCase{"PerLocaleGerman", "de_DE", json{{"en", "Fun"}, {"de", "Spaß"}}, "Spaß"},
                      HeadingCase{"PerLocaleChinese", "zh_TW", json{{"zh_tw", "好玩"}, {"de", "Spaß"}}, "好玩"},
                      HeadingCase{"PerLocaleWithoutFrench", "fr_FR", json{{"en", "Fun"}, {"de", "Spaß"}}, "Plus de jeux"},
                      HeadingCase{"DownloadedPlainInGerman", "de_DE", "Mehr Spaß", "Mehr Spaß"},
                      HeadingCase{"TaiwanBeforeChinese", "zh_TW", json{{"zh", "更多"}, {"zh_TW", "好玩"}}, "好玩"},
                      HeadingCase{"ChineseWhereTheLocaleHasNone", "zh_CN", json{{"zh", "更多"}, {"zh_TW", "好玩"}}, "更多"}),
    [](const ::testing::TestParamInfo<HeadingCase>& p) { return std::string(p.param.name); });

// The game's resources with the user-agent page left out, as a broken build would ship them.
std::filesystem::path resourcesWithoutUserAgentPage(const testsupport::TempDir& tmp) {
  const auto dir = tmp / "resources";
  std::filesystem::create_directories(dir / "Libs");
  for (const auto& entry : std::filesystem::directory_iterator(promoe2e::resourcesDir())) {
    if (entry.path().filename() != "Libs") std::filesystem::create_directory_symlink(entry.path(), dir / entry.path().filename());
  }
  return dir;
}

TEST(StartupFailure, ShowsAPictureAndATranslatedMessageAndLogsWhy) {
  for (const auto& [locale, message] : std::vector<std::pair<std::string, std::string>>{
           {"en_US", "The game could not start. Please close it and open it again."},
           {"de_DE", "Das Spiel konnte nicht starten. Bitte schließe es und öffne es erneut."}}) {
    testsupport::TempDir tmp;
    const auto resources = resourcesWithoutUserAgentPage(tmp);
    auto r = textsRun(tmp, "wait 500\ndump d.json\n",
                 {"--resources", resources.string(), "--device", "iPhone", "--ga-id", "UA-777-1", "--locale", locale});
    ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("Can't find local User Agent HTML file: Libs/GoogleAnalytics/ua.html"), std::string::npos)
        << r.out;
    const json& d = r.dumps.at(0);
    EXPECT_EQ(d.at("scene"), "StartupFailureScene");
    const auto picture = findNode(d.at("tree"), "startupFailurePicture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->at("image"), "Resource/Images/Backgrounds/splash.jpg");
    const auto text = findNode(d.at("tree"), "startupFailureMessage");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->at("text"), message);
  }
}

TEST(ErrorRestart, WithoutASceneToRestartAtShowsTheMenu) {
  testsupport::TempDir tmp;
  auto r = textsRun(tmp, "wait 500\ndump d.json\n", {"--start-scene", "ErrorScene"});
  ASSERT_EQ(r.exitStatus, 0) << r.out << r.err;
  EXPECT_EQ(r.dumps.at(0).at("scene"), "MenuScene");
  EXPECT_TRUE(findNode(r.dumps.at(0).at("tree"), "playButton")) << "the menu is built";
}

}  // namespace
