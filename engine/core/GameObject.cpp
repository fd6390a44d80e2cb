/*
 * Builds and maintains the object tree, in which the parent's child list, or the scene's root list
 * for a root, owns each attached object through a unique_ptr. Create and Instantiate register a
 * tree, link it to its owner and only then wake it; SetParent moves the owning pointer between
 * lists. Each of these ends by bringing activeInHierarchy in line with the new place, which is
 * what activates or deactivates behaviours. Callbacks can change the tree in the middle of this,
 * so the code holds Refs and checks state again after calling out.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <typeinfo>

#include "engine/base/Assert.h"
#include "engine/core/PathStep.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldState.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  detail::WorldState& world = detail::CurrentState();
  detail::BusyScope busy(world);
  std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
  GameObject* raw = object.get();
  auto transform = std::make_unique<Transform>();
  transform->AttachTo(raw);
  // transform_ is a plain pointer to the first entry of components_, which owns it. Code elsewhere
  // in this class uses it without a null check, so it must be set before the object is used.
  raw->transform_ = transform.get();
  raw->components_.push_back(std::move(transform));
  world.RegisterTree(raw);
  if (parent) {
    raw->parent_ = parent;
    // A child created under an object already marked for destruction goes with it, so it carries
    // the mark from the start.
    raw->destroyMarked_ = parent->destroyMarked_;
    parent->children_.push_back(std::move(object));
  } else {
    Scene& scene = world.CreationScene();
    raw->scene_ = &scene;
    scene.roots_.push_back(std::move(object));
  }
  // Runs after linking, because the result depends on the parent or the scene.
  raw->RefreshActive();
  return raw;
}

// Copies the subtree without registering it or giving it an owner, and runs no activation.
// Instantiate does those steps once the copy is complete.
std::unique_ptr<GameObject> GameObject::CloneTree() const {
  std::unique_ptr<GameObject> copy(new GameObject(name_));
  copy->tag_ = tag_;
  copy->layer_ = layer_;
  copy->activeSelf_ = activeSelf_;
  for (const auto& component : components_) {
    std::unique_ptr<Component> cloned = component->Clone();
    const Component* original = component.get();
    const Component* copied = cloned.get();
    // A class without its own Clone inherits its base's, which would return a copy cut down to the
    // base. Comparing the dynamic types catches that.
    ENGINE_ASSERT(copied && typeid(*copied) == typeid(*original),
                  "Clone must copy the component's own class (ENGINE_COMPONENT in every concrete class)");
    cloned->AttachTo(copy.get());
    // Points the copy at its own Transform. The type check above is what makes the static_cast
    // valid.
    if (component.get() == transform_) copy->transform_ = static_cast<Transform*>(cloned.get());
    copy->components_.push_back(std::move(cloned));
  }
  for (const auto& child : children_) {
    std::unique_ptr<GameObject> childCopy = child->CloneTree();
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
  detail::WorldState& world = detail::CurrentState();
  detail::BusyScope busy(world);
  std::unique_ptr<GameObject> copy = original.CloneTree();
  GameObject* raw = copy.get();
  const bool active = raw->activeSelf_;
  raw->activeSelf_ = false;  // wake only once the whole tree is in place
  world.RegisterTree(raw);
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(copy));
  } else {
    Scene& scene = world.CreationScene();
    raw->scene_ = &scene;
    scene.roots_.push_back(std::move(copy));
  }
  // If the original was inactive this returns at once and nothing wakes. Otherwise the whole tree
  // activates in one pass, with parents and siblings already reachable.
  raw->SetActive(active);
  return raw;
}

int GameObject::ComponentIndex(const Component* component) const {
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (components_[i].get() == component) return static_cast<int>(i);
  ENGINE_ASSERT(false, "the component is not on this object");
  return -1;
}

void GameObject::SetLayer(int layer) {
  ENGINE_ASSERT(layer >= 0 && layer <= 31, "layers are 0 to 31");
  if (layer == layer_) return;
  layer_ = layer;
  // Counts real changes only, as setting the same layer has returned above.
  ++layerChanges_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  detail::BusyScope busy;
  activeSelf_ = active;
  RefreshActive();
}

// Brings activeInHierarchy of this subtree in line with activeSelf and the
// parent. Flags change first for the whole subtree, then the behaviours hear
// of it in scene order; a callback that changes the hierarchy again is seen
// by the checks each behaviour makes before its callback.
void GameObject::RefreshActive() {
  // A root is active only while it belongs to a scene.
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr;
  const bool target = activeSelf_ && parentActive;
  if (target == activeInHierarchy_) return;
  std::vector<Ref<GameObject>> changed;
  auto collect = [&](auto& self, GameObject* object) -> void {
    // On waking, a child switched off by its own activeSelf stays off and shields everything below
    // it.
    if (target && !object->activeSelf_) return;
    // A part already in the target state is skipped with its subtree, so its behaviours are not
    // told twice. Switching off a parent, for example, does not deactivate a child that was
    // already off.
    if (object->activeInHierarchy_ == target) return;
    object->activeInHierarchy_ = target;
    changed.emplace_back(object);
    for (auto& child : object->children_) self(self, child.get());
  };
  collect(collect, this);
  for (const Ref<GameObject>& ref : changed) {
    GameObject* object = ref.Get();
    // An earlier callback may have destroyed this object or flipped it back, in which case the
    // nested RefreshActive has already dealt with its behaviours.
    if (!object || object->activeInHierarchy_ != target) continue;
    // Components added by a callback wake through AddComponent.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
      Behaviour* behaviour = object->components_[i]->AsBehaviour();
      if (!behaviour) continue;
      if (target)
        behaviour->Activate();
      else
        behaviour->Deactivate();
      // The callback just made may have toggled the object, so its remaining components must not
      // hear of a state that no longer holds.
      if (object->activeInHierarchy_ != target) break;
    }
  }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::OwnerList() const {
  if (parent_) return parent_->children_;
  ENGINE_ASSERT(scene_, "object has neither a parent nor a scene");
  return scene_->roots_;
}

// Takes the object out of its owner's list and returns the owning pointer, which the caller must
// store or bury, or the whole subtree is freed. The list is looked up first because OwnerList
// reads the parent_ and scene_ cleared below.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = OwnerList();
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& o) { return o.get() == this; });
  ENGINE_ASSERT(it != list.end(), "object missing from its owner's list");
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  scene_ = nullptr;
  return self;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // Null for both parents means no change only if the object is already a root in a scene.
  if (parent == parent_ && (parent || scene_)) return;
  // IsChildOf counts an object as its own child and climbs the parents. A cycle would make those
  // climbs endless and leave the subtree owning itself.
  ENGINE_ASSERT(parent != this && (!parent || !parent->IsChildOf(this)),
                "SetParent would make an object its own ancestor");
  detail::BusyScope busy;
  // The world pose is read while the old parents still apply, since the same getters give other
  // values after the move.
  const Vec3 position = transform_->position();
  const float rotation = transform_->rotation();
  const Vec3 scale = transform_->lossyScale();
  // Found through the old root, as Detach clears the link. An object that loses its parent becomes
  // the last root of that same scene.
  Scene* scene = this->scene();
  std::unique_ptr<GameObject> self = Detach();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
  } else {
    scene_ = scene;
    scene->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    Vec3 parentScale = parent ? parent->transform_->lossyScale() : Vec3{1, 1, 1};
    // World scale 2 under a parent of scale 4 needs a local scale of 0.5. A parent scale of 0
    // gives 0 instead of a division by zero.
    auto ratio = [](float a, float b) { return b == 0 ? 0 : a / b; };
    transform_->SetLocalScale(
        {ratio(scale.x, parentScale.x), ratio(scale.y, parentScale.y), ratio(scale.z, parentScale.z)});
    transform_->SetRotation(rotation);
    transform_->SetPosition(position);
  }
  transform_->MarkChanged();  // its world pose now goes through other parents
  // Moving under an inactive parent deactivates the subtree, and moving out from under one can
  // wake it.
  RefreshActive();
}

std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> list;
  list.reserve(children_.size());
  for (const auto& child : children_) list.push_back(child.get());
  return list;
}

GameObject* GameObject::GetChild(int index) const {
  ENGINE_ASSERT(index >= 0 && index < childCount(), "GetChild index out of range");
  return children_[static_cast<std::size_t>(index)].get();
}

int GameObject::SiblingIndex() const {
  const auto& list = OwnerList();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = OwnerList();
  const int from = SiblingIndex();
  // Indexes out of range are clamped, so 10 in a list of four means 3.
  const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  // Rotating shifts only the objects between the two places and keeps their order. In A B C D,
  // moving A to 2 gives B C A D, and moving D to 1 gives A D B C.
  if (from < to)
    std::rotate(list.begin() + from, list.begin() + from + 1, list.begin() + to + 1);
  else if (to < from)
    std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + 1);
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(OwnerList().size()) - 1); }

// Walks down one level per step, so "Canvas/Popup" looks for Canvas among the children and then
// for Popup among its children. A trailing slash changes nothing, as the empty rest ends the loop.
GameObject* GameObject::Find(std::string_view path) const {
  if (path.empty()) return nullptr;
  const GameObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const GameObject* next = PathStep(step).Pick(current->children_);
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* object = this; object; object = object->parent_)
    if (object == ancestor) return true;
  return false;
}

// Only roots hold scene_, so a child has to climb to its root to find it.
Scene* GameObject::scene() const {
  const GameObject* object = this;
  while (object->parent_) object = object->parent_;
  return object->scene_;
}

GameObject* GameObject::root() {
  GameObject* object = this;
  while (object->parent_) object = object->parent_;
  return object;
}

std::string GameObject::HierarchyPath() const { return parent_ ? parent_->HierarchyPath() + "/" + name_ : name_; }

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> list;
  list.reserve(components_.size());
  for (const auto& component : components_) list.push_back(component.get());
  return list;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  ENGINE_ASSERT(component, "AddComponent was given no component");
  ENGINE_ASSERT(!component->gameObject_, "the component is already on an object");
  detail::WorldState& world = detail::CurrentState();
  detail::BusyScope busy(world);
  Component* raw = component.get();
  raw->AttachTo(this);
  if (auto* transform = raw->As<Transform>()) {
    // A plain Transform can be replaced by another kind, but a special one stays. The rejected
    // component is freed on return, and the caller gets nullptr.
    if (typeid(*transform_) != typeid(Transform)) {
      LogError(HierarchyPath() + ": already has a " + std::string(transform_->TypeName()) + ", cannot add a " +
               std::string(raw->TypeName()));
      return nullptr;
    }
    // The newcomer takes over the local pose, so the object does not jump when its Transform is
    // swapped.
    transform->SetLocalPosition(transform_->localPosition());
    transform->SetLocalRotation(transform_->localRotation());
    transform->SetLocalScale(transform_->localScale());
    const int index = ComponentIndex(transform_);
    std::unique_ptr<Component> old = std::move(components_[static_cast<std::size_t>(index)]);
    // Reusing the slot keeps the order of the components. The old Transform is buried, not freed,
    // as callers may still hold a pointer to it.
    components_[static_cast<std::size_t>(index)] = std::move(component);
    transform_ = transform;
    world.Unregister(old.get());
    world.Bury(std::move(old));
    world.Register(raw);
    return raw;
  }
  raw->destroyMarked_ = destroyMarked_;
  components_.push_back(std::move(component));
  world.Register(raw);
  // On an inactive object the behaviour waits for the RefreshActive that switches the object on.
  // Registration comes first, so its callbacks run on a registered component.
  if (Behaviour* behaviour = raw->AsBehaviour(); behaviour && activeInHierarchy_) behaviour->Activate();
  return raw;
}

}  // namespace engine
