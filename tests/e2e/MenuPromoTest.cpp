// The main menu's promoted app: its store link by store, behind the gate as the bundled
// configuration asks, and no promotion where the store has none of the maker's apps.
#include <gtest/gtest.h>

#include "MenuSupport.h"

namespace menue2e {
namespace {

using testsupport::findNode;
using testsupport::TempDirTest;

struct PromoCase {
  const char* store;
  const char* link;  // empty: nothing to promote on this store
};

class PromotedApp : public TempDirTest, public ::testing::WithParamInterface<PromoCase> {};

TEST_P(PromotedApp, OpensItsStorePageAfterTheGate) {
  const std::vector<std::string> store = {"--store", GetParam().store};
  // The slide up has ended by 2000 ms; the first start skips the game itself and shows the second app.
  const std::string open = "wait 2600\ndump menu.json\n";
  auto first = run(tmp, open, store, "ask");
  const auto& menu = first.dumpByFile.at("menu.json");
  if (std::string(GetParam().link).empty()) {
    EXPECT_FALSE(findNode(menu.at("tree"), "promoGroup"));
    return;
  }
  auto group = findNode(menu.at("tree"), "promoGroup");
  ASSERT_TRUE(group);
  EXPECT_DOUBLE_EQ(group->at("y").get<double>(), -2);
  EXPECT_EQ(findNode(menu.at("tree"), "promoHeading")->at("text"), "More fun from Velmora");

  const std::string press = open + tapLines(menu, "promoButton") + "wait 600\ndump gate.json\n";
  auto gated = run(tmp, press, store, "gate");
  const auto& gate = gated.dumpByFile.at("gate.json");
  const int answer = gateAnswer(gate);
  ASSERT_GE(answer, 2) << "the configuration's parentgate 1 puts the link behind the gate";
  EXPECT_TRUE(gate.at("openedUrls").empty());

  auto r = run(tmp, press + tapLines(gate, "BUT_" + std::to_string(answer)) + "wait 100\ndump after.json\n", store,
               "answer");
  EXPECT_EQ(r.dumpByFile.at("after.json").at("openedUrls"), (nlohmann::json{GetParam().link}));
}

INSTANTIATE_TEST_SUITE_P(Stores, PromotedApp,
                         ::testing::Values(PromoCase{"google", "market://details?id=com.velmora.bubblefarm"},
                                           PromoCase{"amazon",
                                                     "https://www.amazon.com/gp/mas/dl/android?p=com.velmora.bubblefarm"},
                                           PromoCase{"apple", ""}),
                         [](const ::testing::TestParamInfo<PromoCase>& p) { return std::string(p.param.store); });

}  // namespace
}  // namespace menue2e
