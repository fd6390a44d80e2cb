#pragma once
// GameObject: a named node of a scene with components. Objects are owned by
// their parent or their scene; everyone else holds a Ref<GameObject>.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
 public:
  // A new active object with a Transform, under `parent` (last sibling) or,
  // without one, a root of the active scene.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  // A deep copy: children and components copied with their copy constructors
  // (Refs inside them are copied as they are). The copy keeps the original's
  // activeSelf and wakes when it is active in the hierarchy.
  static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Copies the component's whole object; returns the matching component.
  template <class T>
  static T* Instantiate(const T& componentOriginal, GameObject* parent = nullptr);

  // Marks the object and its descendants at once (no more callbacks) and
  // removes them at the end of the frame; with a delay (scaled seconds), the
  // object lives on until the end of the frame in which the delay has passed.
  static void Destroy(GameObject* object, float delaySeconds = 0);
  static void DestroyImmediate(GameObject* object);
  static void Destroy(Component* component, float delaySeconds = 0);
  static void DestroyImmediate(Component* component);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);
  // Counts every change of any object's layer, so a per-frame reader of
  // layers can skip them all while it stands still.
  static std::uint64_t LayerChanges() { return layerChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // With worldPositionStays the world position, rotation and scale are kept.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // A copy in scene order, safe to iterate while the hierarchy changes.
  std::vector<GameObject*> children() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  GameObject* GetChild(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // The object at a '/' separated path of child names below this one
  // ("Stage/Hint"); the first child with a matching name wins. nullptr when
  // any step is missing.
  GameObject* Find(std::string_view path) const;
  template <class T>
  T* Find(std::string_view path) const {
    GameObject* found = Find(path);
    return found ? found->GetComponent<T>() : nullptr;
  }
  bool IsChildOf(const GameObject* ancestor) const;
  Scene* scene() const;
  // Names from the root down ("Canvas/Popup/Stage"), for log lines.
  std::string HierarchyPath() const;
  GameObject* root();

  Transform* transform() const { return transform_; }
  Ref<GameObject> GetRef() const { return Ref<GameObject>(this); }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  // Attaches a component made elsewhere (templates, Clone). A Transform
  // subclass replaces the plain Transform, keeping its local pose. Awake and
  // OnEnable run at once when the object is active in the hierarchy.
  Component* AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_)
      if (T* typed = component->As<T>()) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
      if (T* typed = component->As<T>()) found.push_back(typed);
    return found;
  }
  // This object first, then its descendants depth-first in scene order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* object = this; object; object = object->parent_)
      if (includeInactive || object->activeInHierarchy_)
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }
  // Every component in order; the Transform is the first.
  std::vector<Component*> components() const;

 private:
  friend struct detail::WorldState;
  friend class Scene;
  friend class SceneManager;
  explicit GameObject(std::string name);

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& component : components_)
      if (T* typed = component->As<T>()) found.push_back(typed);
    for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
  }
  std::unique_ptr<GameObject> CloneTree() const;
  int ComponentIndex(const Component* component) const;
  std::vector<std::unique_ptr<GameObject>>& OwnerList() const;
  std::unique_ptr<GameObject> Detach();
  void RefreshActive();
  void MarkDestroyed();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  static inline std::uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // the owning scene of a root; nullptr below a parent
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

template <class T>
T* GameObject::Instantiate(const T& componentOriginal, GameObject* parent) {
  const GameObject* owner = componentOriginal.gameObject();
  if (!owner) return nullptr;
  int index = owner->ComponentIndex(&componentOriginal);
  GameObject* copy = Instantiate(*owner, parent);
  return static_cast<T*>(copy->components_[index].get());
}

}  // namespace engine
