/*
 * Checks emission, motion, fading and removal of particles against values worked out by hand. A
 * test builds a system over the fixture's services, creates an emitter and a particle type,
 * attaches the two and calls startUpdates, after which run moves the clock and fires the frame
 * listeners that advance the particles. Rates are per second, times in milliseconds, and y grows
 * downwards. The random source has a fixed seed, so the outcome of a test repeats.
 */
#include "engine/fx/ParticleSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A brownish puff that rises, grows, slows, falls back a little and fades: every setting a
// particle type has, at values whose effects the tests below can tell apart.
ParticleType puff() {
  ParticleType t;
  t.image = "Resource/gfx/particle_point.png";
  t.tint = {133 / 255.f, 88 / 255.f, 27 / 255.f, 1};
  t.alphaStart = 0.7;
  // Added on top of alphaStart, which gives starting opacities from 0.7 to 1.0.
  t.alphaStartRandom = 0.3;
  t.scaleStart = 0.4;
  t.scaleGrowthPerSecond = 0.5;
  // Reached after (0.6 - 0.4) / 0.5 = 0.4 seconds, so a particle older than that has a known
  // scale.
  t.scaleMax = 0.6;
  t.directionSpread = 90;
  t.speedStart = 100;
  t.speedRandom = 50;
  t.dampingPerSecond = 4;
  t.gravityY = 19.6;
  t.fadeStartMs = 500;
  // With the fade starting at 500 ms, a particle born at 0.7 is gone after 1200 ms and one born at
  // 1.0 after 1500 ms, the same moment as the life limit.
  t.fadePerSecond = 1;
  t.maxLifeMs = 1500;
  return t;
}

class Particles : public ::testing::Test {
protected:
  // The folders do not exist, so no picture can be loaded. Content and window have the same size,
  // which leaves one unit to a pixel.
  Particles() : files("/nonexistent", "/nonexistent", "/nonexistent"), images(files), frames(errors) {
    content.configure({570, 320, ScaleMode::Fit});
    content.fitWindow(570, 320);
  }

  // A second call destroys the system of the first, so references and particle pointers taken from
  // that one must not be used afterwards.
  ParticleSystem& make() {
    system = std::make_unique<ParticleSystem>(ParticleServices{clock, random, images, content, frames, layer});
    return *system;
  }

  // Runs frames at 60 a second through the frame listeners, as the engine does.
  void run(double ms) {
    double end = clock.nowMs() + ms;
    while (clock.nowMs() + 1e-9 < end) {
      // The last step is cut to land exactly on the end: run(20) makes one full frame and one of
      // about 3.3 ms. Tests that check a particle right at its release depend on this.
      clock.setNow(std::min(end, clock.nowMs() + kFrameMs));
      frames.run(clock.nowMs());
    }
  }

  LogCapture log;  // the missing particle picture is logged, not drawn
  io::FileSystem files;
  ImageStore images;
  ContentArea content;
  ErrorReporter errors;
  Clock clock;
  FrameListeners frames;
  std::mt19937 random{7};
  GroupPtr layer = Group::create();
  // Declared last so that it is destroyed first, while the clock, layer and listeners it was given
  // still exist.
  std::unique_ptr<ParticleSystem> system;
};

TEST_F(Particles, EmitsAtTheRateWhileStarted) {
  auto& ps = make();
  ps.createEmitter("Emitter", {285, 320, 0});
  ps.createParticleType("Puff", puff());
  ps.attach("Puff", "Emitter");
  ps.startUpdates();
  ps.setPosition("Emitter", 285, 200);
  ps.start("Emitter", 99999, 25);
  run(400);
  // 25 a second for 0.4 seconds makes 10. The period of 99999 ms is far longer than the test, so
  // emission does not end by itself.
  EXPECT_EQ(ps.liveParticles(), 10u);
  for (const Particle* p : ps.particles("Emitter")) {
    EXPECT_GE(p->alpha, 0.7 - 1e-9);
    EXPECT_LE(p->alpha, 1.0);
    EXPECT_GE(p->scale, 0.4);
    EXPECT_LE(p->scale, 0.6);
  }
  run(600);
  EXPECT_EQ(ps.liveParticles(), 25u) << "none has lived 1500 ms yet";
  run(2000);
  // Steady state: only the last 1500 ms of particles at most are alive (fading takes them earlier).
  EXPECT_LE(ps.liveParticles(), 38u);
  // Fading leaves even the faintest particle 1200 ms, about 30 alive at this rate; the bound of 20
  // leaves room below that.
  EXPECT_GE(ps.liveParticles(), 20u);
}

TEST_F(Particles, ABurstReleasesItsCountAtOnceFromTheEmitterAndTheyTumble) {
  auto& ps = make();
  ps.createEmitter("snap", {.x = 100, .y = 200});
  ParticleType star = puff();
  star.rotationRandom = 180;
  star.spinPerSecond = 90;
  star.spinRandom = 30;
  ps.createParticleType("star", star);
  ps.createParticleType("dust", puff());
  ps.attach("star", "snap");
  ps.attach("dust", "snap");
  ps.startUpdates();
  ps.burst("snap", 6);
  EXPECT_FALSE(ps.emitting("snap")) << "a burst is no emission";
  // Read before any frame has run, so the particles still stand on the emitter. The list holds the
  // six stars first and then the six of dust, in the order of attaching, and the index loops below
  // count on that.
  const auto born = ps.particles("snap");
  ASSERT_EQ(born.size(), 12u) << "six of each attached type";
  std::vector<double> turns;
  for (const Particle* p : born) {
    EXPECT_DOUBLE_EQ(p->x, 100);
    EXPECT_DOUBLE_EQ(p->y, 200);
    turns.push_back(p->rotation);
  }
  run(500);
  size_t spinning = 0;
  for (size_t i = 0; i < 6; ++i) {
    const Particle* p = ps.particles("snap")[i];
    // 90 plus or minus 30 degrees a second.
    EXPECT_GE(p->spin, 60);
    EXPECT_LE(p->spin, 120);
    // Adds one for a particle that turned by spin times half a second: at a spin of 90 that is 45
    // degrees from its angle at birth.
    spinning += std::abs(p->rotation - turns[i] - p->spin * 0.5) < 1e-6;
  }
  EXPECT_EQ(spinning, 6u) << "each turns at its own spin";
  for (size_t i = 6; i < 12; ++i) EXPECT_DOUBLE_EQ(ps.particles("snap")[i]->rotation, 0) << "the dust never turns";
  run(1500);
  EXPECT_EQ(ps.liveParticles(), 0u) << "and they live out their life";
}

TEST_F(Particles, StopLetsParticlesFinishTheirLife) {
  auto& ps = make();
  ps.createEmitter("Emitter", {285, 200, 0});
  ps.createParticleType("Puff", puff());
  ps.attach("Puff", "Emitter");
  ps.startUpdates();
  ps.start("Emitter", 99999, 25);
  run(200);
  size_t out = ps.liveParticles();
  ASSERT_GT(out, 0u);
  ps.stop("Emitter");
  EXPECT_FALSE(ps.emitting("Emitter"));
  run(200);
  EXPECT_EQ(ps.liveParticles(), out) << "no new ones, the old ones go on";
  // The youngest particle was released by 200 ms, so it is at least 1700 ms old at the end, beyond
  // the limit of 1500.
  run(1500);
  EXPECT_EQ(ps.liveParticles(), 0u);
}

TEST_F(Particles, EmissionPeriodEndsByItself) {
  auto& ps = make();
  ps.createEmitter("E", {285, 160, 0});
  ps.createParticleType("Puff", puff());
  ps.attach("Puff", "E");
  ps.startUpdates();
  ps.start("E", 200, 50);
  run(1000);
  EXPECT_FALSE(ps.emitting("E"));
  run(1000);
  EXPECT_EQ(ps.liveParticles(), 0u);
}

TEST_F(Particles, FadingDampingGravityAndLife) {
  ParticleType t = puff();
  t.alphaStartRandom = 0;
  t.speedRandom = 0;
  t.directionSpread = 0;
  // With the random parts at zero and removal at the screen edge off, the values can be computed
  // and only fading or age can end the particle.
  t.killOutsideScreen = false;
  auto& ps = make();
  ps.createEmitter("E", {100, 100, 0});
  ps.createParticleType("T", t);
  ps.attach("T", "E");
  ps.startUpdates();
  ps.start("E", 99999, 1);  // one particle, released after a second
  run(1000);
  ps.stop("E");
  auto ps0 = ps.particles("E");
  ASSERT_EQ(ps0.size(), 1u);
  // Refers to the live particle, so later frames show through it. It must not be read once the
  // particle is gone, which is why the check after the fade looks at the count.
  const Particle& p = *ps0[0];
  // Released on the very last frame of the run and not aged yet, so the start values are still
  // exact; the negative speed points up.
  EXPECT_DOUBLE_EQ(p.alpha, 0.7);
  EXPECT_DOUBLE_EQ(p.vy, -100);

  run(500);
  EXPECT_NEAR(p.alpha, 0.7, 1e-9) << "no fading before 500 ms";
  EXPECT_NEAR(p.scale, 0.6, 1e-9) << "0.4 + 0.5/s, capped at 0.6";
  // Speed decays by 0.4 % a millisecond; gravity pulls 19.6 units/s^2 downwards.
  // v' = -k v + g, so v(t) = g/k + (v0 - g/k) e^(-kt) and y follows by integration.
  const double k = -1000 * std::log(0.996), g = 19.6, v0 = -100, e = std::pow(0.996, 500);
  EXPECT_NEAR(p.vy, g / k + (v0 - g / k) * e, 0.5);
  EXPECT_NEAR(p.y, 100 + g / k * 0.5 + (v0 - g / k) * (1 - e) / k, 1.5);
  EXPECT_NEAR(p.x, 100, 1e-9) << "straight up stays straight up";

  run(250);
  EXPECT_NEAR(p.alpha, 0.45, 1e-6) << "1.0 a second from 500 ms";
  run(700);  // would reach 1450 ms, but the opacity ran out at 1200 ms
  EXPECT_EQ(ps.liveParticles(), 0u);

  // With a steady opacity the life limit ends it at 1500 ms.
  t.fadePerSecond = 0;
  // Creating the type again under its old name replaces the settings, and the earlier attach still
  // holds, so no second one is needed.
  ps.createParticleType("T", t);
  ps.start("E", 99999, 1);
  run(1000);
  ps.stop("E");
  ASSERT_EQ(ps.liveParticles(), 1u);
  run(1490);
  EXPECT_EQ(ps.liveParticles(), 1u);
  run(20);
  EXPECT_EQ(ps.liveParticles(), 0u);
}

TEST_F(Particles, GravityAloneFollowsHalfGTSquared) {
  ParticleType t;
  t.gravityY = 19.6;
  t.maxLifeMs = 5000;
  t.killOutsideScreen = false;
  auto& ps = make();
  ps.createEmitter("E", {0, 0, 0});
  ps.createParticleType("T", t);
  ps.attach("T", "E");
  ps.startUpdates();
  ps.start("E", 99999, 1);
  run(1000);
  ps.stop("E");
  run(2000);
  const Particle& p = *ps.particles("E").at(0);
  // Two seconds of fall from rest: 0.5 * 19.6 * 2 * 2 = 39.2 units, and a speed of 39.2 as well.
  EXPECT_NEAR(p.y, 0.5 * 19.6 * 4, 0.5);
  EXPECT_NEAR(p.vy, 19.6 * 2, 1e-6);
}

TEST_F(Particles, LeavingTheScreenRemovesAtOnce) {
  ParticleType t = puff();
  t.speedRandom = 0;
  t.directionSpread = 0;
  t.dampingPerSecond = 0;
  t.speedStart = 600;
  auto& ps = make();
  ps.createEmitter("E", {285, 100, 0});
  ps.createParticleType("T", t);
  ps.attach("T", "E");
  ps.startUpdates();
  ps.start("E", 99999, 1);
  run(1000);
  ps.stop("E");
  ASSERT_EQ(ps.liveParticles(), 1u);
  run(150);  // 90 units up: still on screen
  EXPECT_EQ(ps.liveParticles(), 1u);
  // Now 250 ms at 600 units a second is 150 units up from y = 100, well above the edge at 0.
  run(100);  // past the top edge
  EXPECT_EQ(ps.liveParticles(), 0u);
}

TEST_F(Particles, CleanUpRemovesEverythingAndTheUpdate) {
  auto& ps = make();
  ps.createEmitter("Emitter", {285, 200, 0});
  ps.createParticleType("Puff", puff());
  ps.attach("Puff", "Emitter");
  ps.startUpdates();
  ps.start("Emitter", 99999, 25);
  run(500);
  // The layer holds a single child although about a dozen particles are out: the system puts one
  // object there, not one for each particle.
  EXPECT_EQ(layer->numChildren(), 1u);
  EXPECT_EQ(frames.count(), 1u);
  ps.cleanUp();
  EXPECT_EQ(ps.liveParticles(), 0u);
  EXPECT_EQ(layer->numChildren(), 0u);
  // Runs another frame before the listener count is checked.
  run(20);
  EXPECT_EQ(frames.count(), 0u);
  EXPECT_FALSE(ps.emitting("Emitter"));
}

TEST_F(Particles, UnknownNamesAreLoggedAndIgnored) {
  auto& ps = make();
  ps.attach("Nope", "Nothing");
  ps.start("Nothing", 100, 10);
  ps.setPosition("Nothing", 1, 2);
  EXPECT_TRUE(log.contains("cannot attach type 'Nope'"));
  EXPECT_TRUE(log.contains("no emitter 'Nothing'"));
}

TEST_F(Particles, SameSeedSameParticles) {
  auto positions = [&](uint32_t seed) {
    random.seed(seed);
    auto& ps = make();
    ps.createEmitter("E", {285, 200, 0});
    ps.createParticleType("Puff", puff());
    ps.attach("Puff", "E");
    ps.startUpdates();
    ps.start("E", 99999, 25);
    run(300);
    // The positions are copied out because the particles go with the system, which is reset before
    // returning.
    std::vector<double> xs;
    for (const Particle* p : ps.particles("E")) xs.push_back(p->x);
    system.reset();
    return xs;
  };
  // The second run's frames fall at later clock times, whose steps differ in their last bits.
  EXPECT_THAT(positions(3), ::testing::Pointwise(::testing::DoubleNear(1e-9), positions(3)));
  EXPECT_NE(positions(3), positions(4));
}

}  // namespace
}  // namespace engine
