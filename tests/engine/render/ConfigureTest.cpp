/*
 * Sets up cameras and sprite renderers from named property values, and checks when a material is
 * copied or shared. TreeProperties supplies the values, Configure applies them and the getters
 * show the result. Values that cannot be used are reported in the log and the component falls
 * back, so those cases read a LogCapture opened before the call. The list of sorting layers is set
 * through a static call and has to be cleared by the test that fills it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "testing/TestSupport.h"
#include "testing/TreeProperties.h"

using namespace engine;
using testing_support::TreeProperties;

namespace {

TEST(ConfigureTest, CamerasReadTheirSettings) {
  World world;
  struct Case {
    const char* name;
    TreeProperties::Value mask;
    std::uint32_t expected;
  };
  // A list names layers, so 8 and 10 set two bits, 256 + 1024 = 1280. A single number is the mask
  // itself, so 1024 means layer 10 alone.
  const Case cases[] = {
      {"layer list", std::vector<float>{8, 10}, (1u << 8) | (1u << 10)},
      {"bit mask", 1024.0f, 1u << 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* camera = GameObject::Create("camera")->AddComponent<Camera>();
    // Numbers are given as floats even where the setting is whole. The targetTexture pair is a
    // width and a height from which the camera gets a texture of its own.
    camera->Configure(TreeProperties({{"cullingMask", c.mask},
                                      {"orthographicSize", 6.4f},
                                      {"clearFlags", std::string("Nothing")},
                                      {"depth", 3.0f},
                                      {"backgroundColor", std::vector<float>{0, 0, 0, 0.5f}},
                                      {"targetTexture", std::vector<float>{360, 640}}}));
    EXPECT_EQ(camera->cullingMask(), c.expected);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.4f);
    EXPECT_EQ(camera->clearFlags(), CameraClearFlags::Nothing);
    EXPECT_FLOAT_EQ(camera->depth(), 3);
    EXPECT_EQ(camera->backgroundColor(), (Color{0, 0, 0, 0.5f}));
    // The lines below dereference the texture, so a missing one has to stop the test.
    ASSERT_TRUE(camera->targetTexture());
    EXPECT_EQ(camera->targetTexture()->width(), 360);
    EXPECT_EQ(camera->targetTexture()->height(), 640);
  }
  testing_support::LogCapture log;
  auto* bad = GameObject::Create("bad")->AddComponent<Camera>();
  // Layer 40 does not fit into a 32-bit mask, the clear mode is no known name, and neither 0 nor
  // 100000 is accepted as a texture side.
  bad->Configure(TreeProperties({{"cullingMask", std::vector<float>{40}},
                                 {"clearFlags", std::string("Sometimes")},
                                 {"targetTexture", std::vector<float>{0, 100000}}}));
  EXPECT_TRUE(log.Contains("test template: culling mask layer"));
  EXPECT_TRUE(log.Contains("unknown clearFlags \"Sometimes\""));
  EXPECT_TRUE(log.Contains("targetTexture must be"));
  // A refused size leaves the camera without a texture; it is not clamped to something usable.
  EXPECT_FALSE(bad->targetTexture());
}

TEST(ConfigureTest, SpriteRenderersReadTheirSortingAndLook) {
  World world;
  // The names have to be known before Configure runs, because it looks the layer up by name.
  SortingLayer::SetLayers({"Background", "Default", "Foreground"});
  auto* renderer = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
  renderer->Configure(TreeProperties({{"sortingLayer", std::string("Foreground")},
                                      {"sortingOrder", 4.0f},
                                      {"color", std::vector<float>{1, 0, 0, 1}},
                                      {"flipX", true}}));
  EXPECT_EQ(renderer->sortingLayerName(), "Foreground");
  EXPECT_EQ(renderer->sortingOrder(), 4);
  EXPECT_EQ(renderer->color(), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(renderer->flipX());
  EXPECT_FALSE(renderer->flipY());

  testing_support::LogCapture log;
  // The renderer is on Foreground at this point, so the result shows that an unknown name moves it
  // to Default and does not keep the earlier layer.
  renderer->Configure(TreeProperties({{"sortingLayer", std::string("Sky")}, {"sprite", std::string("No/Such")}}));
  EXPECT_EQ(renderer->sortingLayerName(), "Default");
  EXPECT_TRUE(log.Contains("no sorting layer \"Sky\""));
  EXPECT_TRUE(log.Contains("no sprite \"No/Such\""));
  SortingLayer::SetLayers({});
}

TEST(ConfigureTest, OwnMaterialsAreCopiedAndSharedOnesShared) {
  World world;
  auto shared = std::make_shared<Material>(std::string(SHADER_SPRITE_OUTLINE));
  auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
  a->SetSharedMaterial(shared);
  // The call to material() is what makes the private copy, so the value is written there and not
  // to the shared one.
  a->material().SetFloat("_Outline", 1);
  EXPECT_FALSE(shared->HasFloat("_Outline")) << "material() gives the renderer its own copy";
  EXPECT_EQ(a->material().shader(), SHADER_SPRITE_OUTLINE);

  // This renderer never calls material(), so it keeps pointing at the shared object, and so does
  // its clone below.
  auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
  b->SetSharedMaterial(shared);
  GameObject* copy = GameObject::Instantiate(*a->gameObject());
  auto* aCopy = copy->GetComponent<SpriteRenderer>();
  // Compares pointers: the clone needs its own object, or a later change to one renderer would
  // show on the other.
  EXPECT_NE(aCopy->sharedMaterial(), a->sharedMaterial()) << "an own material is copied with its renderer";
  EXPECT_FLOAT_EQ(aCopy->sharedMaterial()->GetFloat("_Outline"), 1);
  GameObject* bCopy = GameObject::Instantiate(*b->gameObject());
  EXPECT_EQ(bCopy->GetComponent<SpriteRenderer>()->sharedMaterial(), shared);
}

}  // namespace
