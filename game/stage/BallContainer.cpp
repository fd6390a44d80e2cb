#include "game/stage/BallContainer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/Sprite.h"
#include "game/helpers/Numbers.h"
#include "game/helpers/ObjectPath.h"
#include "game/stage/SwingObject.h"

void BallContainer::Configure(const engine::Properties& properties) {
  ballTemplatePath = properties.String("ballTemplate", ballTemplatePath);
  ballPath = properties.String("ball", ballPath);
  maxTime = properties.Float("maxTime", maxTime);
  pileSize = properties.Vector2("pileSize", pileSize);
}

void BallContainer::Awake() {
  ballTemplate = MyUtils::FindRelative(gameObject(), ballTemplatePath);
  ball = MyUtils::FindRelative<SwingObject>(gameObject(), ballPath);
  if (!ballTemplate)
    engine::LogError("BallContainer on " + gameObject()->HierarchyPath() + ": no ball template at '" +
                     ballTemplatePath + "'");
  pileBottom = transform()->localPosition();
  SetMaxTime(maxTime);
}

namespace {

constexpr float FIRST_BALL_Y = 11.5f;
constexpr float FIRST_BALL_SCALE = 0.2f;

// From ball i's place and size to ball i + 1's.
void StepToNextBall(int i, float& y, float& scale) {
  switch (i) {
    case 0: y -= 0.75f; break;
    case 1: y -= 0.25f; break;
    case 2: y -= 0.125f; break;
    default:
      y -= 0.05f;
      scale += 0.0075f;
      break;
  }
}

// The shortest text that reads back as the same float ("3", "3.2").
std::string ShortFloat(float value) {
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

}  // namespace

void BallContainer::SetMaxTime(float max) {
  maxTime = max;
  maxNumBall = static_cast<int>(MyUtils::Round(max / BALL_DELTA_TIME, 0));
  engine::Log("SetMaxTime => maxTime: " + ShortFloat(max) + " -- maxNumBall: " + std::to_string(maxNumBall));
  FitPile();
}

namespace {

// Where SetEnlapseTime puts ball `count` - 1 and how large, in the pile's own units.
struct LastBall {
  float y, scale;
};

LastBall PlaceOfLast(int count) {
  LastBall last{FIRST_BALL_Y, FIRST_BALL_SCALE};
  for (int i = 0; i + 1 < count; ++i) StepToNextBall(i, last.y, last.scale);
  return last;
}

}  // namespace

void BallContainer::FitPile() {
  if (pileSize.x <= 0 || pileSize.y <= 0 || maxNumBall < 1 || !ballTemplate) return;
  const auto* picture = ballTemplate->GetComponent<engine::SpriteRenderer>();
  if (!picture || !picture->sprite()) return;
  const float ball = picture->sprite()->bounds().height;
  const LastBall last = PlaceOfLast(maxNumBall);
  // The balls grow downwards in their own units; the pile is turned over so
  // it rises from the bottom of its box as a liquid does. Even the first,
  // smallest ball spans the box: the jar's window cuts the wider ones, so the
  // pile reads as one body of liquid with a level top.
  const float height = FIRST_BALL_Y - last.y + (FIRST_BALL_SCALE + last.scale) * ball / 2;
  const float across = pileSize.x / (FIRST_BALL_SCALE * ball);
  const float up = pileSize.y / height;
  transform()->SetLocalScale({across, -up, 1});
  transform()->SetLocalPosition(
      {pileBottom.x, pileBottom.y + up * (FIRST_BALL_Y + FIRST_BALL_SCALE * ball / 2), pileBottom.z});
}

void BallContainer::SetEnlapseTime(float enlapse) {
  float p = maxTime > 0 ? std::clamp(enlapse / maxTime, 0.0f, 1.0f) : 0.0f;
  int count = static_cast<int>(MyUtils::Round(p * static_cast<float>(maxNumBall), 0));
  engine::GameObject* self = gameObject();
  // The balls this call showed and placed last time are left as they are up
  // to the new top: a pile changes by a ball or two a frame.
  if (placedBalls > self->childCount()) placedBalls = UNKNOWN_PILE;  // balls were taken away
  const bool known = placedBalls != UNKNOWN_PILE;
  const int kept = known ? std::min(count, placedBalls) : 0;
  const int shownBeyond = known ? placedBalls : self->childCount();
  for (int i = count; i < shownBeyond; ++i) self->GetChild(i)->SetActive(false);
  numShowing = kept;
  float y = FIRST_BALL_Y;
  float scale = FIRST_BALL_SCALE;
  for (int i = 0; i < count; ++i) {
    if (i >= kept) {
      engine::GameObject* shown = ShowChild(i);
      if (!shown) break;
      shown->transform()->SetLocalPosition({0, y, 0.01f * static_cast<float>(i)});
      shown->transform()->SetLocalScale({scale, scale, scale});
    }
    StepToNextBall(i, y, scale);
  }
  if (numShowing > 0) isIncreasing = 1;
  placedBalls = numShowing;
}

engine::GameObject* BallContainer::AddChildAt(int i) {
  placedBalls = UNKNOWN_PILE;
  return ShowChild(i);
}

engine::GameObject* BallContainer::ShowChild(int i) {
  engine::GameObject* child = i < gameObject()->childCount() ? gameObject()->GetChild(i) : nullptr;
  if (!child) {
    if (!ballTemplate) return nullptr;
    child = engine::GameObject::Instantiate(*ballTemplate, gameObject());
  }
  child->SetActive(true);
  ++numShowing;
  isIncreasing = 1;
  return child;
}

void BallContainer::RemoveChildAt(int i) {
  if (i < 0 || i >= gameObject()->childCount()) return;
  engine::GameObject* child = gameObject()->GetChild(i);
  if (!child->activeSelf()) return;
  placedBalls = UNKNOWN_PILE;
  child->SetActive(false);
  --numShowing;
  isIncreasing = 0;
}

void BallContainer::RemoveAllChildren() {
  for (engine::GameObject* child : gameObject()->children()) child->SetActive(false);
  numShowing = 0;
  placedBalls = 0;
}

void BallContainer::SetFaucet(SwingObject* f) { faucet = f; }

void BallContainer::StartShake(float duration) {
  StopSequence(shakeHandle);
  shakeHandle = StartSequence(Shaking(duration));
}

void BallContainer::StopShake() {
  StopSequence(shakeHandle);
  shakeHandle = {};
  if (ball) ball->speed = 0;
  if (faucet) faucet->speed = 0;
}

engine::Sequence BallContainer::Shaking(float duration) {
  float start = engine::Time::realtimeSinceStartup();
  while (engine::Time::realtimeSinceStartup() < start + duration) {
    float p = (engine::Time::realtimeSinceStartup() - start) / duration * static_cast<float>(isIncreasing);
    if (ball) {
      ball->speed = p * 300;
      ball->amplitude.x = p * 0.04f;
    }
    if (faucet) {
      faucet->speed = p * 300;
      faucet->amplitude.x = p * 10;
    }
    co_await engine::EndOfFrame();
  }
}
