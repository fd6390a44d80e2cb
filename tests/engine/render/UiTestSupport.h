#pragma once
// A canvas one canvas pixel per screen pixel over the test screen, and UI
// elements placed in canvas pixels from its lower-left corner.
#include "engine/base/Math.h"
#include "testing/render/RenderTestSupport.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace render_test {

engine::GameObject* MakeCanvas(int width, int height);
// An element covering `rect` (canvas pixels, lower-left origin) of its parent
// canvas or element.
engine::GameObject* MakeElement(const char* name, engine::GameObject* parent, engine::Rect rect);

// A GL render test whose screen is covered by such a canvas.
class CanvasRenderTest : public GlRenderTest {
 protected:
  void SetUp() override {
    GlRenderTest::SetUp();
    if (IsSkipped()) return;
    canvas = MakeCanvas(WIDTH, HEIGHT);
  }
  engine::GameObject* canvas = nullptr;
};

}  // namespace render_test
