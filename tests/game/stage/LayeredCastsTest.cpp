// A pour whose drops cast only at their layers' solid colliders against the
// same pour casting at every collider of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics2D.h"
#include "game/gameplay/PopupIngame.h"
#include "game/stage/Water.h"
#include "testing/game/PourFixture.h"

namespace {

using testing_support::GameHarness;

struct PourOutcome {
  int stars = 0;
  bool crown = false;
  std::vector<std::int32_t> retriesByStar;
  // The water's nodes a splash moved, in the order they first left rest, and
  // the surface every frame.
  std::vector<int> splashedNodes;
  std::vector<std::vector<float>> surfaces;
  int dropsASecondAfterRelease = 0;
};

PourOutcome Pour(bool layeredSolidCasts, float holdSeconds) {
  GameHarness game;
  pour_fixture::AddContent(game);
  game.Start();
  engine::Physics2D::SetLayeredSolidCasts(layeredSolidCasts);
  pour_fixture::StartLevel(game, 1);
  PourOutcome outcome;
  const Water& water = *game.session()->liquidSolid;
  const engine::ParticleSystem& drops = *game.session()->liquidSource;
  game.FingerDown();
  // The pour lasts as long as the hold; the result screen follows once it has settled.
  const int holdFrames = static_cast<int>(holdSeconds * 60);
  const int pourFrames = holdFrames + 5 * 60;
  for (int frame = 0; frame < holdFrames + pourFrames; ++frame) {
    if (frame == holdFrames) game.FingerUp();
    game.Frames(1);
    for (int node = 0; node < static_cast<int>(water.ypositions.size()); ++node)
      if (water.ypositions[node] != water.baseheight &&
          std::find(outcome.splashedNodes.begin(), outcome.splashedNodes.end(), node) == outcome.splashedNodes.end())
        outcome.splashedNodes.push_back(node);
    outcome.surfaces.push_back(water.ypositions);
    if (frame == holdFrames + 60) outcome.dropsASecondAfterRelease = drops.particleCount();
  }
  const LevelInfo* record = pour_fixture::Record(1);
  if (record) {
    outcome.stars = record->star;
    outcome.crown = record->isCrown;
    outcome.retriesByStar = record->listRetryByStar;
  }
  return outcome;
}

// The first frame whose surface differs, or -1.
int FirstDifferentFrame(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b) {
  if (a.size() != b.size()) return static_cast<int>(std::min(a.size(), b.size()));
  const auto [differs, _] = std::mismatch(a.begin(), a.end(), b.begin());
  return differs == a.end() ? -1 : static_cast<int>(differs - a.begin());
}

}  // namespace

TEST(LayeredSolidCasts, PourEndsAsWithCastsAtEveryCollider) {
  // One star, and three with the crown.
  for (float hold : {2.5f, 6.95f}) {
    const PourOutcome plain = Pour(false, hold);
    const PourOutcome layered = Pour(true, hold);
    ASSERT_GT(plain.stars, 0) << hold << " s";
    ASSERT_FALSE(plain.splashedNodes.empty()) << "the drops never reached the water";
    EXPECT_EQ(layered.stars, plain.stars) << hold << " s";
    EXPECT_EQ(layered.crown, plain.crown) << hold << " s";
    EXPECT_EQ(layered.retriesByStar, plain.retriesByStar) << hold << " s";
    EXPECT_EQ(layered.splashedNodes, plain.splashedNodes) << hold << " s";
    EXPECT_EQ(FirstDifferentFrame(layered.surfaces, plain.surfaces), -1) << hold << " s";
    EXPECT_EQ(layered.dropsASecondAfterRelease, plain.dropsASecondAfterRelease) << hold << " s";
  }
}
