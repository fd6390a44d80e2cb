#pragma once
// Runs a timed sequence of the real game to its end while a local web host
// answers: every frame polls the web requests, as the frame loop does, and
// gives the imports off the main thread a moment.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Behaviour.h"
#include "engine/io/WebRequest.h"
#include "testing/game/GameHarness.h"

namespace delivery_testing {

// Frames until `done` holds; false when 20 seconds of real time pass first.
template <class Predicate>
bool FramesUntil(testing_support::GameHarness& game, Predicate done) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    engine::WebRequest::PollAll();
    game.Frames(1);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

inline bool RunToEnd(testing_support::GameHarness& game, engine::Behaviour& owner, engine::Sequence sequence) {
  engine::SequenceHandle handle = owner.StartSequence(std::move(sequence));
  return FramesUntil(game, [&] { return !owner.IsSequenceRunning(handle); });
}

}  // namespace delivery_testing
