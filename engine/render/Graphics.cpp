/*
 * Draws the frame: it picks the cameras, gathers the renderers of the world's scenes into world_,
 * runs one device pass per camera over those items and lays the UI over the screen in a last pass.
 * AttachTo makes the world call Render at its Render stage. When the world says a frame is not
 * seen, only cameras whose texture picture is due are drawn, and with none due the device is left
 * alone. A single live instance is held in current, which CurrentScreenSize reads.
 */
#include "engine/render/Graphics.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/AssetLookup.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Not owned: the constructor sets it and the destructor clears it.
Graphics* current = nullptr;

// Walks depth first, a parent's renderers before its children's. An inactive object ends the walk
// for everything below it.
void GatherObject(const GameObject& object, RenderContext& context) {
  if (!object.activeInHierarchy()) return;
  for (Component* component : object.components()) {
    const auto* renderer = component->As<Renderer>();
    if (!renderer || !renderer->enabled() || renderer->IsDestroyed()) continue;
    // Set before Draw, so that the items it adds carry the object's layer, which the cameras'
    // culling masks are matched against.
    context.SetLayer(object.layer());
    renderer->Draw(context);
  }
  for (int i = 0; i < object.childCount(); ++i) GatherObject(*object.GetChild(i), context);
}

void GatherScene(const Scene& scene, RenderContext& context) {
  for (int i = 0; i < scene.rootCount(); ++i) GatherObject(*scene.GetRoot(i), context);
}

}  // namespace

ScreenSize CurrentScreenSize() {
  return current ? current->screenSize() : ScreenSize{Screen::width(), Screen::height()};
}

std::unique_ptr<Graphics> Graphics::Create(SDL_Window* window) {
  // Without a GL device the game still runs, on a null device that only needs to be told a size.
  if (auto device = CreateGlDevice(window)) {
    Log("Renderer: " + device->Describe());
    return std::make_unique<Graphics>(std::move(device));
  }
  int width = Screen::width(), height = Screen::height();
  if (window) SDL_GetWindowSize(window, &width, &height);
  Log("Renderer: no GL, using the null renderer at " + std::to_string(width) + "x" + std::to_string(height));
  return CreateNull(width, height);
}

std::unique_ptr<Graphics> Graphics::CreateNull(int width, int height) {
  return std::make_unique<Graphics>(CreateNullDevice(width, height));
}

Graphics* Graphics::Current() { return current; }

Graphics::Graphics(std::unique_ptr<GraphicsDevice> device) : device_(std::move(device)) {
  ENGINE_ASSERT(device_ != nullptr, "Graphics needs a device");
  // A second instance would take over current, and whichever was destroyed first would clear it
  // for both.
  ENGINE_ASSERT(current == nullptr, "only one Graphics may exist at a time");
  current = this;
}

Graphics::~Graphics() {
  // The world is not owned and may be gone already, so the pointer is only compared with the
  // current world before it is used.
  if (attachedWorld_ && World::CurrentOrNull() == attachedWorld_) attachedWorld_->RemoveHook(hookId_);
  current = nullptr;
}

void Graphics::AttachTo(World& world) {
  // Attaching again leaves the earlier world first, otherwise its hook would go on calling Render.
  if (attachedWorld_ && World::CurrentOrNull() == attachedWorld_) attachedWorld_->RemoveHook(hookId_);
  attachedWorld_ = &world;
  // The hook captures this, so it must not outlive the object; the destructor removes it.
  hookId_ = world.AddHook(FrameStage::Render, [this] { Render(); });
}

void Graphics::Gather(World& world) {
  // The list still holds the items of the last frame drawn.
  world_.Clear();
  GatherScene(world.scenes().activeScene(), world_);
  GatherScene(world.scenes().dontDestroyOnLoadScene(), world_);
}

// A seen frame takes every active, enabled camera. An unseen one takes only those with a target
// texture and a due picture, as nobody looks at the screen. Resting cameras with a due picture are
// added in both cases.
std::vector<Camera*> Graphics::CamerasToDraw(bool seen) {
  std::vector<Camera*> cameras;
  for (Camera* camera : Camera::allCameras()) {
    if (!camera->isActiveAndEnabled()) continue;
    if (!seen && !camera->targetTexture()) continue;
    if (seen || camera->pictureDue_) {
      cameras.push_back(camera);
    } else {
      // Remembered for OnDisable. For example, a camera is enabled and drawn in one unseen frame,
      // skipped in the next and then disabled: OnDisable turns the mark into pictureDue_, and the
      // loop below draws its last picture.
      camera->skippedSinceDrawn_ = true;
    }
  }
  for (Camera* camera : Camera::restingCameras()) {
    // This happens once for each time it is due, since DrawCameras clears the flag.
    if (camera->targetTexture() && camera->pictureDue_) cameras.push_back(camera);
  }
  // Render textures first, so screen cameras show this frame's pictures.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    bool aTarget = a->targetTexture() != nullptr, bTarget = b->targetTexture() != nullptr;
    // Screen depth 0, target depth 5 and target depth 1 come out as target 1, target 5, screen 0.
    // Equal depths keep their gathered order, because the sort is stable.
    if (aTarget != bTarget) return aTarget;
    return a->depth() < b->depth();
  });
  return cameras;
}

// Returns whether any camera drew to the screen, from which DrawOverlay knows if it still has to
// clear it.
bool Graphics::DrawCameras(const std::vector<Camera*>& cameras) {
  bool screenStarted = false;
  for (Camera* camera : cameras) {
    camera->pictureDue_ = camera->skippedSinceDrawn_ = false;
    RenderPass pass;
    pass.target = camera->targetTexture().get();
    pass.view = camera->ViewRect();
    pass.clear = camera->clearFlags() == CameraClearFlags::SolidColor;
    pass.clearColor = camera->backgroundColor();
    // Only the first screen camera is forced to clear; later ones may draw over its picture
    // without clearing.
    if (!pass.target && !screenStarted) {
      // What was on the screen before is undefined; start it from black.
      if (!pass.clear) pass.clear = true, pass.clearColor = Color::Black();
      screenStarted = true;
    }
    device_->BeginPass(pass);
    // All cameras share the one gathered list, and the mask picks each camera's items from it.
    drawer_.Draw(*device_, world_, camera->cullingMask());
  }
  return screenStarted;
}

void Graphics::DrawOverlay(bool screenStarted) {
  // Canvas pixels cover the screen whatever its drawable size.
  Vec2 canvas = Canvas::ScreenSize();
  float width = static_cast<float>(device_->screenWidth());
  // Also keeps the division below from dividing by zero; the scale is then 1.
  if (canvas.x <= 0 || canvas.y <= 0) canvas = {width, static_cast<float>(device_->screenHeight())};
  overlay_.Clear();
  // The scale is device pixels per canvas pixel: a drawable width of 1600 over a canvas of 800
  // gives 2.
  ui_.Gather(overlay_, width / canvas.x);
  RenderPass pass;
  pass.view = {0, 0, canvas.x, canvas.y};
  // Clearing after a screen camera has drawn would wipe its picture.
  pass.clear = !screenStarted;
  pass.clearColor = Color::Black();
  device_->BeginPass(pass);
  drawer_.Draw(*device_, overlay_, Camera::EVERYTHING);
}

void Graphics::Render() {
  World* world = World::CurrentOrNull();
  // Without a world the frame counts as seen, so the screen is still cleared and the overlay
  // drawn.
  const bool seen = !world || world->FrameIsSeen();
  const std::vector<Camera*> cameras = CamerasToDraw(seen);
  // Leaves before BeginFrame, so that a skipped frame costs no gathering and no device work.
  if (!seen && cameras.empty()) return;
  device_->BeginFrame();
  if (world) {
    Gather(*world);
  } else {
    // Drops the items of an earlier world, so that they are not drawn again.
    world_.Clear();
  }
  const bool screenStarted = DrawCameras(cameras);
  if (seen) DrawOverlay(screenStarted);
  device_->EndFrame();
}

// A null target means the screen.
std::vector<std::uint8_t> Graphics::ReadPixels() { return device_->ReadPixels(nullptr); }

bool Graphics::ReadPixels(RenderTexture& texture) {
  std::vector<std::uint8_t> pixels = device_->ReadPixels(&texture);
  // Checked before anything is stored, so a failed or mismatched read leaves the texture's pixels
  // as they were.
  if (pixels.size() != texture.pixels().size()) return false;
  texture.StoreReadBack(std::move(pixels));
  return true;
}

void RegisterRenderComponents() {
  ComponentRegistry::Register<SpriteRenderer>();
  ComponentRegistry::Register<Camera>();
  ComponentRegistry::Register<MeshFilter>();
  ComponentRegistry::Register<MeshRenderer>();
  ComponentRegistry::Register<LineRenderer>();
  ComponentRegistry::Register<ParticleSystemRenderer>();
  // Besides registering components, this connects the UI's lookups by path to Resources, for
  // sprites here and textures below.
  SetSpriteLookup([](std::string_view path) { return Resources::Load<Sprite>(path); });
  SetTextureLookup([](std::string_view path) { return Resources::Load<Texture>(path); });
}

}  // namespace engine
