// The dust that follows the shovel, with the game's own particle settings: how much of it a
// dig raises, how it looks, and that none of it lingers once digging stops.
#include <gtest/gtest.h>

#include "game/Classes/Manager.h"
#include "game/Scenes/Game/Trophies/DinoTrophyScene.h"
#include "game/Scenes/Game/Trophies/DropTrophyScene.h"
#include "tests/game/Scenes/Game/DiggingTestBed.h"

namespace game {
namespace {

// Runs the manager's dust in a headless engine and reads the live particles back after a known
// time. The digging dust flows at a steady rate between startEmitter() and stopEmitter(), while
// clods come in one burst per flingClods() call and are kept under a name of their own. The
// expected numbers follow from rate times elapsed time, so the frames' clock has to advance as it
// does in the game.
class Dust : public testsupport::TempDirTest {
protected:
  void SetUp() override {
    bed = std::make_unique<testing::DiggingTestBed>(tmp);
    dinos = std::make_unique<DinoTrophyScene>(*bed->engine, bed->state, bed->catalogue, *bed->userData);
    drops = std::make_unique<DropTrophyScene>(*bed->engine, bed->state, bed->catalogue, *bed->userData);
    manager = std::make_unique<Manager>(*bed->engine, bed->state, bed->catalogue, *dinos, *drops,
                                        DinoTrophyScene::findName, bed->group);
    manager->setup(bed->group);
  }
  void TearDown() override { manager.reset(); }

  void advance(double ms) {
    for (double end = now + ms; now < end;) {
      now = std::min(end, now + 1000.0 / 60);
      bed->engine->frame(now);
    }
  }
  // Gives the dust of the digging finger without the clods. The pointers are to particles owned by
  // the dust, so ask again after each advance instead of keeping them.
  std::vector<const engine::Particle*> particles() { return manager->dust()->particles(DigDust::kEmitter); }

  std::unique_ptr<testing::DiggingTestBed> bed;
  std::unique_ptr<DinoTrophyScene> dinos;
  std::unique_ptr<DropTrophyScene> drops;
  std::unique_ptr<Manager> manager;
  double now = 0;
};

TEST_F(Dust, ADigRaisesAPuffAtTheShovelThatSettlesWithinASecondAndAHalf) {
  advance(100);
  manager->startEmitter(285, 200);
  advance(400);
  auto out = particles();
  // 25 a second for 0.4 s makes 10.
  EXPECT_EQ(out.size(), 10u) << "25 a second";
  for (const engine::Particle* p : out) {
    EXPECT_GE(p->alpha, 0.7 - 1e-9);
    EXPECT_LE(p->alpha, 1.0);
    EXPECT_GE(p->scale, 0.4 - 1e-9);
    EXPECT_LE(p->scale, 0.6 + 1e-9);
    // y grows downwards, so this allows a grain to be at most 2 units below the shovel.
    EXPECT_LT(p->y, 202) << "thrown up or sideways off the shovel, barely fallen yet";
    EXPECT_LT(std::abs(p->x - 285), 60) << "near the shovel";
  }
  manager->setEmitterPosition(100, 150);
  // A full second since the start, so 25 grains, counting those raised before the emitter moved.
  advance(600);
  EXPECT_EQ(particles().size(), 25u) << "none has lived its life yet";
  manager->stopEmitter();
  EXPECT_FALSE(manager->emitting());
  const size_t left = particles().size();
  advance(200);
  EXPECT_LE(particles().size(), left) << "no new dust after the finger lifts";
  // With the 200 ms above this makes 1550 ms since the stop, just over the longest life of 1.5 s.
  advance(1350);
  EXPECT_TRUE(particles().empty()) << "every grain gone 1.5 s after the last one";
}

TEST_F(Dust, AStrokeFlingsClodsFromTheBladeThatTumbleFallAndAreGoneWithinASecond) {
  advance(100);
  manager->flingClods(285, 200);
  const auto clods = manager->dust()->particles(DigDust::kClods);
  ASSERT_EQ(clods.size(), size_t(2 * DigDust::kClodsPerStroke)) << "light and dark ones";
  EXPECT_TRUE(particles().empty()) << "no dust without a digging finger";
  std::vector<double> vy;
  for (const engine::Particle* c : clods) {
    EXPECT_LT(c->vy, 0) << "thrown up";
    // Kept to compare each clod with itself later, which needs the particles to be listed in the
    // same order both times.
    vy.push_back(c->vy);
  }
  advance(300);
  const auto flying = manager->dust()->particles(DigDust::kClods);
  ASSERT_EQ(flying.size(), clods.size());
  for (size_t i = 0; i < flying.size(); ++i) {
    // Gaining 150 in 0.3 s takes a downward pull of more than 500 units per second squared.
    EXPECT_GT(flying[i]->vy, vy[i] + 150) << "falling back";
    EXPECT_NE(flying[i]->rotation, 0) << "tumbling";
  }
  advance(800);
  EXPECT_TRUE(manager->dust()->particles(DigDust::kClods).empty());
}

TEST_F(Dust, DustThrownPastTheWindowsTopGoesAtOnce) {
  advance(100);
  // Just 4 units below the top edge, so that grains thrown upwards soon cross it.
  manager->startEmitter(285, 4);
  for (int frame = 0; frame < 60; ++frame) {
    advance(1000.0 / 60);
    for (const engine::Particle* p : particles()) EXPECT_GE(p->y, 0 - 1e-9) << "frame " << frame;
  }
  // One second would leave 25 grains if none were removed; fewer shows that some did cross the
  // edge and the check above was put to use.
  EXPECT_LT(particles().size(), 25u);
}

}  // namespace
}  // namespace game
