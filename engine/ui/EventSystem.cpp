#include "engine/ui/EventSystem.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

EventSystem*& CurrentSystem() {
  static EventSystem* current = nullptr;
  return current;
}

bool TakesEvents(Component& component) {
  auto* behaviour = component.AsBehaviour();
  return !behaviour || behaviour->isActiveAndEnabled();
}

// The handlers of one kind on an object that would take an event now.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
  std::vector<Ref<Component>> found;
  for (Component* component : object.components()) {
    if (component->As<Handler>() && TakesEvents(*component)) found.emplace_back(component);
  }
  return found;
}

// From the object up through its parents: the first with a handler of that kind.
template <class Handler>
GameObject* FindHandler(GameObject* object) {
  for (; object; object = object->parent()) {
    if (object->activeInHierarchy() && !HandlersOn<Handler>(*object).empty()) return object;
  }
  return nullptr;
}

// Sends to every handler on the object; components removed by an earlier
// handler are skipped.
template <class Handler, class Call>
void SendTo(GameObject* object, Call call) {
  if (!object) return;
  for (const Ref<Component>& ref : HandlersOn<Handler>(*object)) {
    Component* component = ref.Get();
    if (!component || component->IsDestroyed() || !TakesEvents(*component)) continue;
    call(*component->As<Handler>());
  }
}

// One step down the tree during a raycast: the point in an object's own
// space and the object's rect, worked out from its parent's without walking
// back up the chain for every element.
struct LocalSpace {
  Vec2 point;
  Rect rect;
  bool blocks = true;      // the canvas groups so far let pointers through to this subtree
  bool collapsed = false;  // a zero scale: nothing below covers any point
};

// The child's space; `blocks` is still the parent's until ApplyGroup.
LocalSpace Enter(const GameObject& child, const LocalSpace& parent) {
  const Transform* transform = child.transform();
  LocalSpace space;
  space.blocks = parent.blocks;
  Vec2 pivot;
  if (const auto* rect = transform->As<RectTransform>()) {
    space.rect = AnchoredLocalRect(parent.rect, rect->anchoring());
    pivot = AnchoredPivotPosition(parent.rect, rect->anchoring());
  } else {
    pivot = transform->localPosition().xy();
  }
  const Vec3 scale = transform->localScale();
  const float radians = -transform->localRotation() * std::numbers::pi_v<float> / 180.0f;
  const Vec2 offset = parent.point - pivot;
  const float c = std::cos(radians), s = std::sin(radians);
  const Vec2 turned{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
  space.collapsed = parent.collapsed || scale.x == 0 || scale.y == 0;
  space.point = space.collapsed ? Vec2{} : Vec2{turned.x / scale.x, turned.y / scale.y};
  return space;
}

void ApplyGroup(const GameObject& object, LocalSpace& space) {
  if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled()) {
    space.blocks = group->blocksRaycasts() && (group->ignoreParentGroups() || space.blocks);
  }
}

// Reverse draw order: later children (and their subtrees) before earlier
// ones, children before their parent. Component lookups are the cost here,
// so each is made only when its answer can matter.
GameObject* TopmostIn(GameObject& object, LocalSpace space, bool groupApplied) {
  if (object.IsDestroyed() || space.collapsed) return nullptr;
  if (object.childCount() > 0) {
    if (!groupApplied) ApplyGroup(object, space);
    groupApplied = true;
    // A mask that the point misses hides everything below it from pointers.
    const RectMask2D* mask = object.GetComponent<RectMask2D>();
    if (!mask || !mask->isActiveAndEnabled() || space.rect.Contains(space.point)) {
      for (int i = object.childCount() - 1; i >= 0; --i) {
        GameObject& child = *object.GetChild(i);
        if (!child.activeSelf()) continue;
        if (GameObject* hit = TopmostIn(child, Enter(child, space), false)) return hit;
      }
    }
  }
  if (!space.rect.Contains(space.point)) return nullptr;
  const Graphic* graphic = object.GetComponent<Graphic>();
  if (!graphic || !graphic->isActiveAndEnabled() || !graphic->raycastTarget() ||
      !graphic->HitTestLocal(space.point, space.rect)) {
    return nullptr;
  }
  if (!groupApplied) ApplyGroup(object, space);
  return space.blocks ? &object : nullptr;
}

// The walk starts at a canvas with the point in its own space.
GameObject* TopmostInCanvas(GameObject& canvas, Vec2 screenPoint) {
  auto* rect = canvas.transform()->As<RectTransform>();
  if (!rect) return nullptr;
  LocalSpace space;
  space.point = rect->InverseTransformPoint(Vec3{screenPoint}).xy();
  space.rect = rect->rect();
  space.blocks = CanvasGroup::GroupBlocksRaycasts(canvas);
  space.collapsed = rect->lossyScale().x == 0 || rect->lossyScale().y == 0;
  return canvas.activeInHierarchy() ? TopmostIn(canvas, space, true) : nullptr;
}

GameObject* FindInScenes(std::string_view path) {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  SceneManager& scenes = world->scenes();
  if (GameObject* found = scenes.activeScene().Find(path)) return found;
  return scenes.dontDestroyOnLoadScene().Find(path);
}

std::vector<PointerSample> InputTouches() {
  std::vector<PointerSample> samples;
  for (int i = 0; i < Input::touchCount(); ++i) {
    Touch touch = Input::GetTouch(i);
    samples.push_back({touch.fingerId, touch.position, touch.phase});
  }
  return samples;
}

Vec2 CentreOf(const GameObject& object) {
  if (const auto* rect = object.transform()->As<RectTransform>()) {
    auto corners = rect->GetWorldCorners();
    return ((corners[0] + corners[2]) * 0.5f).xy();
  }
  return object.transform()->position().xy();
}

}  // namespace

EventSystem& EventSystem::Install(World& world) {
  if (EventSystem* previous = CurrentSystem()) world.RemoveHook(previous->hookId_);
  std::shared_ptr<EventSystem> system(new EventSystem());
  system->hookId_ = world.AddHook(FrameStage::BeginFrame, [system] {
    std::vector<PointerSample> samples = system->source_ ? system->source_() : InputTouches();
    system->Process(samples);
  });
  CurrentSystem() = system.get();
  return *system;
}

EventSystem* EventSystem::Current() { return CurrentSystem(); }

EventSystem::~EventSystem() {
  if (CurrentSystem() == this) CurrentSystem() = nullptr;
}

GameObject* EventSystem::Raycast(Vec2 screenPoint) const {
  std::vector<Canvas*> canvases = Canvas::RootCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (GameObject* hit = TopmostInCanvas(*(*it)->gameObject(), screenPoint)) return hit;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverElement(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.overElement;
}

void EventSystem::Process(std::span<const PointerSample> pointers) {
  for (const PointerSample& sample : pointers) {
    auto [it, fresh] = pointers_.try_emplace(sample.id);
    PointerState& state = it->second;
    PointerEventData& data = state.data;
    data.pointerId = sample.id;
    data.delta = fresh ? Vec2{} : sample.position - data.position;
    data.position = sample.position;
    switch (sample.phase) {
      case TouchPhase::Began: Press(state); break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: Move(state); break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled: Release(state, sample.phase == TouchPhase::Canceled); break;
    }
    if (sample.phase == TouchPhase::Ended || sample.phase == TouchPhase::Canceled) pointers_.erase(it);
  }
}

void EventSystem::Press(PointerState& state) {
  PointerEventData& data = state.data;
  GameObject* hit = Raycast(data.position);
  data.pointerEnter = hit;
  data.pressPosition = data.position;
  data.delta = {};
  data.dragging = false;
  state.overElement = hit != nullptr;

  GameObject* downTarget = FindHandler<IPointerDownHandler>(hit);
  GameObject* clickTarget = FindHandler<IPointerClickHandler>(hit);
  // An element that only clicks still owns the press, so a release elsewhere loses the click.
  data.pointerPress = downTarget ? downTarget : clickTarget;
  state.clickTarget = clickTarget;
  state.dragTarget = FindHandler<IDragHandler>(hit);
  state.eligibleForClick = true;
  SendTo<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(PointerState& state) {
  PointerEventData& data = state.data;
  const bool moved = data.delta.x != 0 || data.delta.y != 0;
  // A finger held still is most frames of a pour: it is looked up again only when it moves.
  if (moved) data.pointerEnter = Raycast(data.position);
  GameObject* dragTarget = state.dragTarget.Get();
  if (!dragTarget) return;
  if (!data.dragging) {
    if ((data.position - data.pressPosition).Length() < DRAG_THRESHOLD) return;
    data.dragging = true;
    SendTo<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnBeginDrag(data); });
    // A drag that belongs to something else (a list under a button) takes the
    // press away: the button is released and will not click.
    GameObject* press = data.pointerPress.Get();
    if (press && press != dragTarget) {
      SendTo<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      data.pointerPress = nullptr;
      state.eligibleForClick = false;
    }
  }
  if (moved) SendTo<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerState& state, bool canceled) {
  PointerEventData& data = state.data;
  GameObject* hit = Raycast(data.position);
  data.pointerEnter = hit;
  GameObject* press = data.pointerPress.Get();
  SendTo<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickTarget = state.clickTarget.Get();
  if (!canceled && state.eligibleForClick && clickTarget && FindHandler<IPointerClickHandler>(hit) == clickTarget) {
    SendTo<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
  if (data.dragging) {
    if (GameObject* dragTarget = state.dragTarget.Get()) {
      SendTo<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnEndDrag(data); });
    }
  }
}

bool EventSystem::Tap(std::string_view path) {
  GameObject* target = FindInScenes(path);
  if (!target || !target->activeInHierarchy()) {
    LogWarning("EventSystem: tap on \"" + std::string(path) + "\": no active object there");
    return false;
  }
  if (!CanvasGroup::GroupBlocksRaycasts(*target)) {
    LogWarning("EventSystem: tap on \"" + std::string(path) + "\": a canvas group lets pointers through");
    return false;
  }
  GameObject* clickTarget = FindHandler<IPointerClickHandler>(target);
  bool accepts = false;
  if (clickTarget) {
    for (const Ref<Component>& ref : HandlersOn<IPointerClickHandler>(*clickTarget)) {
      accepts = accepts || ref.Get()->As<IPointerClickHandler>()->AcceptsClick();
    }
  }
  if (!accepts) {
    LogWarning("EventSystem: tap on \"" + std::string(path) + "\": nothing there takes a click");
    return false;
  }
  PointerState state;
  PointerEventData& data = state.data;
  data.pointerId = TAP_POINTER_ID;
  data.position = data.pressPosition = CentreOf(*target);
  data.pointerEnter = target;
  GameObject* downTarget = FindHandler<IPointerDownHandler>(target);
  data.pointerPress = downTarget ? downTarget : clickTarget;
  SendTo<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  SendTo<IPointerUpHandler>(data.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  SendTo<IPointerClickHandler>(clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  return true;
}

}  // namespace engine
