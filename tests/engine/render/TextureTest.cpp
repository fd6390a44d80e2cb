/*
 * Covers pictures and materials from file to memory, and the geometry of sprites. The loading
 * tests write small files into a temporary directory, load them through Resources by path without
 * extension, and watch with weak pointers, byte counts and file-read counts what the cache keeps.
 * Resources holds its roots and budget as shared state, so the fixture points them at the
 * directory and puts them back afterwards. The remaining tests build textures and sprites in
 * memory and check blank textures, bounds, UVs and flipping.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/Sprite.h"
#include "testing/TestSupport.h"

using namespace engine;

namespace {

// A 3 x 2 PNG written by hand: top row red, green, blue; bottom row white,
// black and a half-transparent grey.
constexpr std::uint8_t TINY_PNG[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                     0x44, 0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00,
                                     0x00, 0x9d, 0x74, 0x66, 0x1a, 0x00, 0x00, 0x00, 0x19, 0x49, 0x44, 0x41, 0x54, 0x78,
                                     0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x19, 0xfe, 0x03, 0x49, 0x20, 0x60,
                                     0x00, 0xb2, 0x1a, 0x80, 0x00, 0x00, 0xa5, 0x79, 0x0c, 0xf6, 0xf8, 0x1d, 0x9d, 0x7b,
                                     0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Makes a temporary directory the sole resource root for a test. TearDown restores the default
// budget and the "assets" root, since both are static settings that would otherwise leak into
// later tests, such as a budget of 0 that keeps no pictures.
class ResourceRoot : public ::testing::Test {
 protected:
  void SetUp() override { Resources::SetRoots({dir.path()}); }
  void TearDown() override {
    Resources::SetKeptBudget(Resources::DEFAULT_KEPT_BUDGET);
    Resources::SetRoots({"assets"});
  }
  // Writes a file below the root, creating its parent folders first so that nested names work. The
  // bytes come as a view with a length, because picture data contains zeros that would cut a C
  // string short.
  void Write(const std::string& name, std::string_view bytes) {
    std::filesystem::create_directories((dir / name).parent_path());
    testing_support::WriteFile(dir / name, bytes);
  }
  testing_support::TempDir dir;
};

using PictureLoading = ResourceRoot;

TEST_F(PictureLoading, ASpriteLoadsByPathWithItsPixelsBottomUp) {
  Write("Cat0000/lv_0001/lv_0001_outline.png", {reinterpret_cast<const char*>(TINY_PNG), sizeof TINY_PNG});
  auto sprite = Resources::Load<Sprite>("Cat0000/lv_0001/lv_0001_outline");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name(), "lv_0001_outline");
  EXPECT_EQ(sprite->rect(), (Rect{0, 0, 3, 2}));
  const Texture& texture = *sprite->texture();
  EXPECT_EQ(texture.GetPixel(0, 1), (Color{1, 0, 0, 1})) << "the file's top-left pixel is the texture's upper-left";
  EXPECT_EQ(texture.GetPixel(2, 1), (Color{0, 0, 1, 1}));
  EXPECT_EQ(texture.GetPixel(0, 0), Color::White());
  // The grey pixel is the last of the bottom row. Its alpha byte of 128 becomes 128 / 255, about
  // 0.502, so the comparison uses a tolerance instead of an exact value.
  EXPECT_NEAR(texture.GetPixel(2, 0).a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(Resources::Load<Sprite>("Cat0000/lv_0001/lv_0001_outline"), sprite) << "loaded once";
}

// Without room for pictures past their holders, a level's pictures go once
// its stage lets them go; materials stay loaded.
TEST_F(PictureLoading, PicturesStayCachedOnlyWhileHeld) {
  Resources::SetKeptBudget(0);
  Write("Cat0000/lv_0002/lv_0002_full.png", {reinterpret_cast<const char*>(TINY_PNG), sizeof TINY_PNG});
  Write("Materials/Liquid.mat", R"({"shader": "UI/LiquidMask"})");
  auto held = Resources::Load<Sprite>("Cat0000/lv_0002/lv_0002_full");
  // The pointer returned by Load is a temporary that dies at the end of the statement, so the weak
  // pointer shows whether the cache itself holds the object. The sprite held from the same path is
  // not expected to keep this texture alive.
  std::weak_ptr<Texture> released = Resources::Load<Texture>("Cat0000/lv_0002/lv_0002_full");
  std::weak_ptr<Material> material = Resources::Load<Material>("Materials/Liquid");
  EXPECT_EQ(Resources::Load<Sprite>("Cat0000/lv_0002/lv_0002_full"), held) << "shared while held";
  EXPECT_TRUE(released.expired()) << "a picture nobody holds is not kept";
  auto again = Resources::Load<Texture>("Cat0000/lv_0002/lv_0002_full");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetPixel(0, 1), (Color{1, 0, 0, 1})) << "loaded again from its file";
  EXPECT_FALSE(material.expired()) << "materials are kept until UnloadAll";
}

TEST_F(PictureLoading, TheMostRecentlyUsedPicturesStayDecodedWithinTheBudget) {
  const std::string_view png{reinterpret_cast<const char*>(TINY_PNG), sizeof TINY_PNG};
  for (const char* name : {"a", "b", "c", "d"}) Write(std::string("Kept/") + name + ".png", png);
  // Decoded size at four bytes per pixel: 3 * 2 * 4 = 24 bytes. The budget of two pictures is
  // therefore 48, and a third would bring the total to 72.
  const std::size_t picture = 3 * 2 * 4;
  Resources::SetKeptBudget(2 * picture);
  // Returns a weak pointer so that the test does not hold the sprite; whether it expires depends
  // on the cache alone.
  auto load = [](const char* name) {
    return std::weak_ptr<Sprite>(Resources::Load<Sprite>(std::string("Kept/") + name));
  };

  // The load order matters: a, b, c makes a the oldest, and dropping it brings 72 bytes back to
  // 48.
  std::weak_ptr<Sprite> a = load("a"), b = load("b"), c = load("c");
  EXPECT_TRUE(a.expired()) << "the least recently used went past the budget";
  EXPECT_FALSE(b.expired());
  EXPECT_FALSE(c.expired());
  EXPECT_EQ(Resources::KeptBytes(), 2 * picture);

  // Called for its side effect of marking b as just used. Without it, b would be older than c and
  // loading d would evict b instead.
  load("b");
  std::weak_ptr<Sprite> d = load("d");
  EXPECT_TRUE(c.expired()) << "using b again left c the least recently used";
  EXPECT_FALSE(b.expired());
  EXPECT_FALSE(d.expired());

  // The count is compared before and after, since the loads above have already raised it.
  const std::uint64_t readBefore = Resources::FileLoads();
  EXPECT_EQ(load("b").lock(), b.lock());
  EXPECT_EQ(load("d").lock(), d.lock());
  EXPECT_EQ(Resources::FileLoads(), readBefore) << "kept pictures are not read again";
  auto again = Resources::Load<Sprite>("Kept/a");
  EXPECT_EQ(Resources::FileLoads(), readBefore + 1) << "an evicted picture is read again";
  ASSERT_TRUE(again);
  EXPECT_EQ(again->texture()->GetPixel(0, 1), (Color{1, 0, 0, 1}));
  EXPECT_LE(Resources::KeptBytes(), 2 * picture);

  // One byte short of a picture, 23 against 24. Lowering the budget takes effect at once, without
  // another load, yet the sprite held in "again" is still found by its path.
  Resources::SetKeptBudget(picture - 1);
  EXPECT_EQ(Resources::KeptBytes(), 0u) << "a picture bigger than the whole budget is not kept";
  EXPECT_EQ(Resources::Load<Sprite>("Kept/a"), again) << "while held it is still shared";
}

TEST(TextureTest, ATransparentTextureHoldsNoPixelsUntilTheyAreAskedFor) {
  RenderTexture target(64, 32);
  // Asked before pixels(), because reading the bytes may end the blank state. The full size is
  // then reported: 64 * 32 * 4 = 8192 bytes.
  EXPECT_TRUE(target.blank());
  EXPECT_EQ(target.pixels().size(), 64u * 32u * 4u);
  EXPECT_EQ(target.GetPixel(5, 5), (Color{0, 0, 0, 0}));
  Texture painted("painted", 2, 2);
  // Writing one pixel ends the blank state, and the pixels left untouched must read as transparent
  // black.
  painted.SetPixel(1, 1, Color::White());
  EXPECT_FALSE(painted.blank());
  EXPECT_EQ(painted.GetPixel(0, 0), (Color{0, 0, 0, 0}));
  EXPECT_EQ(painted.GetPixel(1, 1), Color::White());
}

// Separates two failures: a file that exists but cannot be decoded gives a visible magenta sprite
// and a log line with its name, while a path with no file gives null, which callers must check.
TEST_F(PictureLoading, AFileThatDoesNotDecodeLoadsMagentaWithALogLine) {
  Write("Broken/picture.png", "\x89PNG but not really");
  testing_support::LogCapture log;
  auto sprite = Resources::Load<Sprite>("Broken/picture");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture()->GetPixel(0, 0), (Color{1, 0, 1, 1}));
  EXPECT_TRUE(log.Contains("picture.png"));
  EXPECT_FALSE(Resources::Load<Sprite>("Broken/missing")) << "a missing file is no sprite at all";
}

TEST_F(PictureLoading, MaterialFilesNameTheirShaderAndProperties) {
  Write("Masks/cat.png", {reinterpret_cast<const char*>(TINY_PNG), sizeof TINY_PNG});
  Write("Materials/Liquid.mat", R"({"shader": "UI/LiquidMask", "floats": {"_Speed": 2.5},
      "colors": {"_Color": [1, 0.5, 0]}, "textures": {"_Mask": "Masks/cat"}})");
  Write("Materials/Bad.mat", R"({"shader": "Nope/Nothing", "floats": {"_Speed": "fast"},
      "colors": {"_Color": [1]}, "textures": {"_Mask": "Masks/none"}})");
  auto liquid = Resources::Load<Material>("Materials/Liquid");
  ASSERT_TRUE(liquid);
  EXPECT_EQ(liquid->shader(), "UI/LiquidMask");
  EXPECT_FLOAT_EQ(liquid->GetFloat("_Speed"), 2.5f);
  // The file lists three colour components, and the missing alpha becomes 1.
  EXPECT_EQ(liquid->GetColor("_Color"), (Color{1, 0.5f, 0, 1}));
  ASSERT_TRUE(liquid->GetTexture("_Mask"));
  EXPECT_EQ(liquid->GetTexture("_Mask")->width(), 3);

  // Opened after the good material has loaded, so the messages checked below come from the bad
  // one.
  testing_support::LogCapture log;
  auto bad = Resources::Load<Material>("Materials/Bad");
  ASSERT_TRUE(bad);
  // A bad entry does not fail the whole material. The unknown shader is replaced by the default,
  // while the text for a float, the one-component colour and the missing texture are left out,
  // each with a log line naming it.
  EXPECT_EQ(bad->shader(), "Sprites/Default");
  EXPECT_FALSE(bad->HasFloat("_Speed"));
  EXPECT_FALSE(bad->HasColor("_Color"));
  EXPECT_FALSE(bad->HasTexture("_Mask"));
  for (const char* key : {"unknown shader", "\"_Speed\"", "\"_Color\"", "\"_Mask\""}) {
    EXPECT_TRUE(log.Contains(key)) << key;
  }
  // The top level must be an object; a JSON array yields no material.
  EXPECT_FALSE(ParseMaterial("[1, 2]", "list", "inline"));
}

TEST(SpriteTest, BoundsAreCentredOnThePivotInWorldUnits) {
  auto texture = std::make_shared<Texture>("sheet", 400, 200);
  Sprite centred(texture, {0, 0, 200, 100});
  // With the default scale of 100 pixels per unit, 200 by 100 pixels become 2 by 1 units, and the
  // default centre pivot puts the lower-left corner at (-1, -0.5).
  EXPECT_EQ(centred.bounds(), (Rect{-1, -0.5f, 2, 1}));
  Sprite corner(texture, {200, 100, 200, 100}, {0, 0});
  EXPECT_EQ(corner.bounds(), (Rect{0, 0, 2, 1}));
  // The rectangle is divided by the sheet's size: 200 / 400 and 100 / 200 both give 0.5.
  EXPECT_EQ(corner.uvRect(), (Rect{0.5f, 0.5f, 0.5f, 0.5f}));
  // At 200 pixels per unit the same rectangle is 1 by 0.5 units, and a pivot at the upper right
  // puts it wholly below and left of the origin.
  Sprite dense(texture, {0, 0, 200, 100}, {1, 1}, 200);
  EXPECT_EQ(dense.bounds(), (Rect{-1, -0.5f, 1, 0.5f}));
}

TEST(SpriteTest, RendererBoundsFollowTheTransformAndFlip) {
  World world;
  GameObject* object = GameObject::Create("full");
  object->transform()->SetPosition({3, 1, 0});
  object->transform()->SetLocalScale({2, 0.5f, 1});
  auto* renderer = object->AddComponent<SpriteRenderer>();
  // Without a sprite the bounds are an empty rectangle at the object's position, not at the
  // origin.
  EXPECT_EQ(renderer->bounds(), (Rect{3, 1, 0, 0}));
  renderer->SetSprite(
      std::make_shared<Sprite>(std::make_shared<Texture>("t", 100, 100), Rect{0, 0, 100, 100}, Vec2{0, 0}));
  EXPECT_EQ(renderer->bounds(), (Rect{3, 1, 2, 0.5f}));
  // With the pivot on the left edge, the sprite spans x from 3 to 5; flipped about x = 3 it spans
  // 1 to 3, so the bounds move while their size stays.
  renderer->SetFlipX(true);
  EXPECT_EQ(renderer->bounds(), (Rect{1, 1, 2, 0.5f})) << "mirrored about the pivot";
}

}  // namespace
