/*
 * Load requests are only recorded, and take effect in EndFrame. It advances the oldest background
 * load, then handles the plain pending load, and both end in Activate. Activate swaps in an empty
 * scene, destroys the old one, runs the builder and tells the listeners. The persistent scene
 * stays outside this cycle and is emptied only by DestroyAll.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/WorldState.h"

namespace engine {

namespace {
constexpr const char* INITIAL_SCENE = "Untitled";
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>(INITIAL_SCENE)),
      persistent_(std::make_unique<Scene>(DONT_DESTROY_ON_LOAD_SCENE)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
  ENGINE_ASSERT(builder, "a scene needs a builder function");
  // Registering a name again replaces its builder, also for loads already waiting, since Activate
  // looks it up by name.
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const { return builders_.find(name) != builders_.end(); }

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    LogError("LoadScene: no scene named '" + std::string(name) + "' is registered");
    return;
  }
  // There is one slot, so the last request before the frame's end wins.
  pendingLoad_ = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!IsRegistered(name)) {
    LogError("LoadSceneAsync: no scene named '" + std::string(name) + "' is registered");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  operation->sceneName_ = std::string(name);
  // Shared with the caller: dropping the returned pointer does not cancel the load.
  loads_.push_back(operation);
  return operation;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->root();
  if (root != object)
    LogWarning("DontDestroyOnLoad: '" + object->HierarchyPath() + "' is not a root object; keeping its root '" +
               root->name() + "'");
  if (root->scene_ == persistent_.get()) return;
  std::unique_ptr<GameObject> moved = root->Detach();
  root->scene_ = persistent_.get();
  persistent_->roots_.push_back(std::move(moved));
}

void SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  loadedListeners_.push_back(std::move(listener));
}

void SceneManager::EndFrame() {
  // Loads run one at a time, in the order they were asked for.
  if (!loads_.empty()) {
    AsyncOperation& load = *loads_.front();
    if (load.framesLoaded_ < AsyncOperation::LOAD_FRAMES) {
      load.framesLoaded_++;
      // Gives about 0.3, 0.6 and 0.9 over three frames; the last is a literal so that it is
      // exactly 0.9f.
      load.progress_ = load.framesLoaded_ == AsyncOperation::LOAD_FRAMES
                           ? 0.9f
                           : 0.9f * static_cast<float>(load.framesLoaded_) / AsyncOperation::LOAD_FRAMES;
    }
    if (load.framesLoaded_ == AsyncOperation::LOAD_FRAMES && load.allowSceneActivation) {
      // Keeps the operation alive once it leaves the list, as the caller may have dropped it. It
      // leaves before Activate because the builder or a listener may queue more loads.
      std::shared_ptr<AsyncOperation> done = loads_.front();
      loads_.erase(loads_.begin());
      Activate(done->sceneName_);
      done->progress_ = 1;
      done->done_ = true;
    }
  }
  if (!pendingLoad_.empty()) {
    std::string name = std::move(pendingLoad_);
    // A moved-from string has no guaranteed content. Clearing before Activate also preserves a
    // LoadScene made by the builder for the next EndFrame.
    pendingLoad_.clear();
    Activate(name);
  }
}

void SceneManager::Activate(const std::string& name) {
  detail::WorldState& world = detail::CurrentState();
  detail::BusyScope busy(world);
  // The new scene is active before the old one goes, so anything made by an
  // OnDestroy lands in the new scene rather than in the one being torn down.
  std::unique_ptr<Scene> old = std::move(active_);
  active_ = std::make_unique<Scene>(name);
  old->DestroyAll();
  // No end() check is needed: both load calls accept registered names only, and nothing here
  // removes a builder.
  auto it = builders_.find(name);
  try {
    it->second(*active_);
  } catch (const std::exception& e) {
    // The scene stays active with whatever was built before the throw, and listeners are still
    // called.
    LogError("scene '" + name + "': its builder threw: " + e.what());
  } catch (...) {
    LogError("scene '" + name + "': its builder threw an unknown exception");
  }
  Log("Scene '" + name + "' loaded");
  // Iterates over a copy, so a listener may add another, which first hears of the next load.
  for (auto& listener : std::vector(loadedListeners_)) listener(*active_);
}

void SceneManager::DestroyAll() {
  active_->DestroyAll();
  persistent_->DestroyAll();
}

}  // namespace engine
