// Every caption stays on one line inside its button, in every locale: the settings screen's
// two buttons and the rating prompt's three, read from the driver's dump. Arabic labels
// align right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunProgram.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

std::filesystem::path captionsGameBinary() { return std::filesystem::path(QT_BINARY_DIR) / "game" / "quarrytale"; }

// The fixed flags come first and a test's own after them. Both URLs point at the local machine, so
// the captions are checked without any outside server answering.
testsupport::ProgramRun run(const testsupport::TempDir& tmp, const std::string& script, std::vector<std::string> extra) {
  std::vector<std::string> args{"--data-dir", (tmp / "data").string(), "--cache-dir", (tmp / "cache").string(),
                                "--seed", "5", "--analytics-url", "http://127.0.0.1:9/collect", "--promo-url",
                                "http://127.0.0.1:9/"};
  args.insert(args.end(), extra.begin(), extra.end());
  return testsupport::runHeadless(captionsGameBinary(), args, script, tmp.path());
}

// Depth first, a node ahead of its children, so the node passed in is itself the first entry. Each
// entry is a copy with its whole subtree, which is why a button found this way can be collected
// again. A node without "children" ends the recursion.
void collect(const json& node, std::vector<json>& out) {
  out.push_back(node);
  for (const auto& c : node.value("children", json::array())) collect(c, out);
}

std::vector<json> nodesOfType(const json& tree, const std::string& type) {
  std::vector<json> all, out;
  collect(tree, all);
  for (const auto& n : all) {
    if (n.value("type", "") == type) out.push_back(n);
  }
  return out;
}

// A one-line caption of this size is at most this tall (Arabic and Thai-like scripts stand taller).
double oneLine(double size) { return size * 2.2; }

class Captions : public ::testing::TestWithParam<const char*> {};

TEST_P(Captions, StayOnOneLineInsideTheirButtons) {
  const std::string locale = GetParam();
  testsupport::TempDir tmp;
  // Both runs of a locale share one temporary folder, and this one goes straight to the settings
  // screen.
  auto settings = run(tmp, "wait 1500\ndump settings.json\n", {"--locale", locale, "--start-scene", "settingScene"});
  ASSERT_EQ(settings.exitStatus, 0) << settings.out << settings.err;
  const json& tree = settings.dumps.at(0).at("tree");
  const auto buttons = nodesOfType(tree, "button");
  ASSERT_EQ(buttons.size(), 2u);
  for (const auto& button : buttons) {
    std::vector<json> inside;
    collect(button, inside);
    // The first rounded rectangle and the first text found count as face and caption. Both
    // pointers refer into `inside`, which must not change while they are in use.
    const json* face = nullptr;
    const json* caption = nullptr;
    for (const auto& n : inside) {
      if (n["type"] == "roundedRect" && !face) face = &n;
      if (n["type"] == "text" && !caption) caption = &n;
    }
    ASSERT_TRUE(face && caption) << button.dump().substr(0, 300);
    const std::string what = button.value("name", "") + " \"" + caption->value("text", "") + "\"";
    // The caption must leave at least 4 units of the width free: on a face 100 wide it may take up
    // to 96.
    EXPECT_LE(caption->at("width").get<double>(), face->at("width").get<double>() - 4) << what;
    EXPECT_LE(caption->at("height").get<double>(), face->at("height").get<double>()) << what;
    // Fitting the face is not enough, since a tall face could hold a wrapped caption. At size 20
    // the limit is 44.
    EXPECT_LE(caption->at("height").get<double>(), oneLine(caption->at("size").get<double>())) << what;
  }
  for (const auto& label : nodesOfType(tree, "label")) {
    for (const auto& text : nodesOfType(label, "text")) {
      EXPECT_EQ(text.at("align"), locale == "ar_SA" ? "right" : "left") << text.at("text");
    }
  }

  // The rating prompt of the third launch.
  tmp.write("data/data.json", R"({"numberOfLaunches": 2})");
  // The stored count of 2 makes this the third launch. No start scene is given, because the prompt
  // belongs to the normal start.
  auto prompt = run(tmp, "wait 500\ndump prompt.json\n", {"--locale", locale});
  ASSERT_EQ(prompt.exitStatus, 0) << prompt.out << prompt.err;
  const auto alert = testsupport::findNode(prompt.dumps.at(0).at("tree"), "alert");
  ASSERT_TRUE(alert) << "no rating prompt";
  const auto& kids = alert->at("children");
  int seen = 0;
  // Here a caption is the sibling right after its button, not a child of it. Writing the bound as
  // i + 1 keeps that access in range and also holds for an empty list, where size() - 1 would wrap
  // around.
  for (size_t i = 0; i + 1 < kids.size(); ++i) {
    if (kids[i].value("name", "").rfind("alertButton", 0) != 0) continue;
    const json& button = kids[i];
    const json& caption = kids[i + 1];
    ASSERT_EQ(caption.at("type"), "text");
    const std::string what = button.value("name", "") + " \"" + caption.value("text", "") + "\"";
    EXPECT_LE(caption.at("width").get<double>(), button.at("width").get<double>() - 4) << what;
    EXPECT_LE(caption.at("height").get<double>(), button.at("height").get<double>()) << what;
    EXPECT_LE(caption.at("height").get<double>(), oneLine(caption.at("size").get<double>())) << what;
    ++seen;
  }
  // Without this count, a prompt whose buttons were missing or renamed would pass with nothing
  // checked.
  EXPECT_EQ(seen, 3);
}

INSTANTIATE_TEST_SUITE_P(Locales, Captions,
                         ::testing::Values("en_US", "ja_JP", "es_ES", "ko_KR", "de_DE", "ru_RU", "zh_TW", "fr_FR",
                                           "pt_BR", "ar_SA", "it_IT", "nl_NL", "tr_TR", "da_DK", "cs_CZ", "zh_CN",
                                           "pl_PL", "sv_SE"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
