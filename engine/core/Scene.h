#pragma once
// Scene: a named set of root objects in order. Scenes are made and replaced
// by the SceneManager.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

namespace detail {
struct WorldState;
}
class GameObject;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  // A copy in scene order.
  std::vector<GameObject*> rootObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }
  GameObject* GetRoot(int index) const;
  // A '/' separated path from a root object's name ("Canvas/Popups").
  GameObject* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class World;
  friend struct detail::WorldState;
  void DestroyAll();

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
