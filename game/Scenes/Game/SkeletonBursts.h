#pragma once
// The sparks of the skeleton coming together: a small burst of bone dust and stars where each
// piece snaps into its place, and a bigger ring of stars round the finished skeleton. One
// particle system in a layer of its own in the game screen's group, raised above the skeleton
// for each burst; it moves only while sparks are out.

#include "engine/display/Group.h"
#include "engine/fx/LayeredParticles.h"

namespace game {

class SkeletonBursts {
public:
  static constexpr const char* kSnap = "Snap";
  static constexpr const char* kFanfare = "Fanfare";
  static constexpr int kSnapSparks = 7;     // of each kind, bone dust and stars
  static constexpr int kFanfareStars = 6;   // from each of the eight points round the skeleton
  static constexpr int kFanfarePoints = 8;

  explicit SkeletonBursts(engine::ParticleServices services) : particles_(std::move(services)) {}
  SkeletonBursts(const SkeletonBursts&) = delete;
  SkeletonBursts& operator=(const SkeletonBursts&) = delete;

  // The layer and its system in `group` (again after remove(): a fresh one).
  void create(const engine::GroupPtr& group);
  void remove();
  // A piece has snapped into its place, centred on (x, y).
  void snapAt(double x, double y);
  // The skeleton is whole: stars fly out from all round its box.
  void fanfareAround(double x, double y, double width, double height);
  // The sparks still out go (a new level).
  void clear();
  const engine::GroupPtr& layer() const { return particles_.layer(); }

private:
  engine::LayeredParticles particles_;
};

// How the sparks look and fly: bone dust puffs, small stars, the fanfare's larger stars.
engine::ParticleType boneDustParticle();
engine::ParticleType snapStarParticle();
engine::ParticleType fanfareStarParticle();

}  // namespace game
