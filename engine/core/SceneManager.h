#pragma once
// Named scenes built by registered builder functions. Loading replaces the
// active scene at the end of the frame (after deferred destruction): every
// object of the old scene is destroyed except those moved to the scene
// "DontDestroyOnLoad"; then the builder fills the new scene, whose objects
// wake at once and start in the next frame.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct WorldState;
}
class GameObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// A background scene load. progress() climbs to 0.9 over LOAD_FRAMES frames
// and stays there while allowSceneActivation is false; once allowed, the scene
// is activated at the end of that frame, progress() is 1 and isDone() true.
class AsyncOperation {
 public:
  static constexpr int LOAD_FRAMES = 3;

  bool allowSceneActivation = true;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return sceneName_; }

 private:
  friend class SceneManager;
  std::string sceneName_;
  int framesLoaded_ = 0;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  static constexpr const char* DONT_DESTROY_ON_LOAD_SCENE = "DontDestroyOnLoad";

  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;

  // An unknown name is logged and ignored.
  void LoadScene(std::string_view name);
  // nullptr (and a log line) for an unknown name.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  // Moves the object's root out of the active scene so it survives loads.
  void DontDestroyOnLoad(GameObject* object);

  Scene& activeScene() { return *active_; }
  Scene& dontDestroyOnLoadScene() { return *persistent_; }
  // Called after each scene has been built.
  void AddSceneLoadedListener(std::function<void(Scene&)> listener);

 private:
  friend class World;
  friend struct detail::WorldState;
  // Advances background loads and activates a pending scene (frame end).
  void EndFrame();
  void Activate(const std::string& name);
  void DestroyAll();

  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string pendingLoad_;
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  std::vector<std::function<void(Scene&)>> loadedListeners_;
};

}  // namespace engine
