/*
 * Polls the record every frame, so code that changes the total need not notify the counter. `coin`
 * is the last settled number; a difference from Shown starts a count towards the new one.
 */
#include "game/shop/UserCoin.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/record/UserData.h"

void UserCoin::Awake() {
  caption = engine::RequireChild<engine::Text>(*this, "Caption");
  icon = engine::RequireChild<engine::Image>(*this, "Icon");
  if (engine::GameObject* found = gameObject()->Find("Effect")) effect = found->GetComponent<engine::ParticleSystem>();
}

void UserCoin::OnEnable() { UpdateRender(); }

// With 650 in the record and 150 withheld, the counter shows 500.
int UserCoin::Shown() const { return UserData::Instance().totalCoin - withheld; }

void UserCoin::UpdateRender() {
  coin = Shown();
  ShowNumber(coin);
  // The old sequence is stopped first, or two would write the caption at once.
  StopSequence(follow);
  follow = StartSequence(FollowTotal());
}

void UserCoin::PlayEffect() {
  if (effect) effect->Play();
}

void UserCoin::ShowNumber(int value) {
  if (caption) caption->SetText(std::to_string(value));
}

engine::Sequence UserCoin::FollowTotal() {
  while (true) {
    co_await engine::NextFrame();
    if (Shown() == coin) continue;
    // The target is fixed for the whole count; a later change starts another count afterwards.
    const int target = Shown();
    float elapsed = 0;
    while (elapsed < COUNT_SECONDS) {
      elapsed += engine::Time::deltaTime();
      const float k = std::min(elapsed / COUNT_SECONDS, 1.0f);
      // From 100 to 250, halfway through, this gives 175.
      const float shown = static_cast<float>(coin) + static_cast<float>(target - coin) * k;
      // The default rounding mode sends halves to the even neighbour.
      ShowNumber(static_cast<int>(std::nearbyint(shown)));
      co_await engine::NextFrame();
    }
    coin = target;
    ShowNumber(coin);
  }
}
