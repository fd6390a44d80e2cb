/*
 * Circulates Ball objects between a live list and a pool. Flow takes the ball that has waited
 * longest, or clones the template when the pool yields none; Update moves spent balls back.
 */
#include "game/stage/LiquidFlowNew.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Transform.h"
#include "game/helpers/ObjectPath.h"
#include "game/stage/Ball.h"

void LiquidFlowNew::Configure(const engine::Properties& properties) {
  ballTemplatePath = properties.String("ballTemplate", ballTemplatePath);
}

void LiquidFlowNew::Awake() {
  ballTemplate = MyUtils::FindRelative<Ball>(gameObject(), ballTemplatePath);
  if (!ballTemplate)
    engine::LogError("LiquidFlowNew on " + gameObject()->HierarchyPath() + ": no Ball at '" + ballTemplatePath + "'");
}

void LiquidFlowNew::Flow() {
  // Entries of destroyed balls count towards the limit until the next Update removes them.
  if (static_cast<int>(listBall.size()) >= MAX_LIVE_BALLS) return;
  Ball* ball = nullptr;
  while (!ball && !poolBall.empty()) {
    ball = poolBall.front().Get();  // a pooled ball destroyed by someone else is dropped
    poolBall.erase(poolBall.begin());
  }
  if (!ball) {
    // Without a template, only pooled balls can still flow.
    if (!ballTemplate) return;
    ball = engine::GameObject::Instantiate(*ballTemplate, gameObject());
  }
  ball->Init();
  listBall.push_back(ball);
}

void LiquidFlowNew::Update() {
  // Runs backwards, so erasing entry i does not shift the entries still to be visited.
  for (int i = static_cast<int>(listBall.size()) - 1; i >= 0; --i) {
    Ball* ball = listBall[i].Get();
    if (!ball) {
      listBall.erase(listBall.begin() + i);
      continue;
    }
    if (ball->transform()->localScale().x >= SPENT_SCALE) continue;
    listBall.erase(listBall.begin() + i);
    ball->gameObject()->SetActive(false);
    poolBall.push_back(ball);
  }
}
