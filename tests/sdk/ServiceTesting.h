#pragma once
// What the service tests share: a real HTTP server on a free local port, and
// a World on the manual clock with a scratch data folder, run frame by frame
// as the app's loop runs it (web requests polled, then the frame).
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "testing/LocalHttpServer.h"
#include "testing/TestSupport.h"

namespace service_test {

class ServiceTest : public ::testing::Test {
 public:
  void Frame();
  void Frames(int count);
  // Frames until `done` is true; false when twenty seconds of real time
  // pass first (a request that never ends).
  bool FramesUntil(const std::function<bool()>& done);
  // Moves the manual clock on between frames.
  void Advance(double seconds);

  // Calls `ask` with a callback and runs frames until the answer has come;
  // it must not come inside the call itself.
  template <class Answer, class Ask>
  Answer Await(Ask ask) {
    std::optional<Answer> answer;
    ask([&](const Answer& received) { answer = received; });
    EXPECT_FALSE(answer) << "the answer comes in a later frame";
    EXPECT_TRUE(FramesUntil([&] { return answer.has_value(); }));
    return answer.value_or(Answer{});
  }

  testing_support::TempDir data;
  engine::World world;
};

}  // namespace service_test
