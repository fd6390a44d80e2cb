#include "engine/ui/EventSystem.h"

#include <memory>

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
  auto* behaviour = dynamic_cast<Behaviour*>(&component);
  return !behaviour || behaviour->isActiveAndEnabled();
}

// The handlers of one kind on an object that would take an event now.
template <class Handler>
std::vector<Ref<Component>> HandlersOn(const GameObject& object) {
  std::vector<Ref<Component>> found;
  for (Component* component : object.components()) {
    if (dynamic_cast<Handler*>(component) && TakesEvents(*component)) found.emplace_back(component);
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
    call(*dynamic_cast<Handler*>(component));
  }
}

bool TakesPointer(const GameObject& object, Vec2 point) {
  bool hit = false;
  for (Graphic* graphic : object.GetComponents<Graphic>()) {
    if (graphic->isActiveAndEnabled() && graphic->raycastTarget() && graphic->HitTest(point)) {
      hit = true;
      break;
    }
  }
  return hit && RectMask2D::IsVisibleAt(object, point) && CanvasGroup::GroupBlocksRaycasts(object);
}

// Reverse draw order: later children (and their subtrees) before earlier
// ones, children before their parent.
GameObject* TopmostIn(GameObject& object, Vec2 point) {
  if (!object.activeInHierarchy() || object.IsDestroyed()) return nullptr;
  std::vector<GameObject*> children = object.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    if (GameObject* hit = TopmostIn(**it, point)) return hit;
  }
  return TakesPointer(object, point) ? &object : nullptr;
}

GameObject* FindInScenes(std::string_view path) {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  SceneManager& scenes = world->scenes();
  if (GameObject* found = scenes.activeScene().Find(path)) return found;
  return scenes.dontDestroyOnLoadScene().Find(path);
}

Vec2 CentreOf(const GameObject& object) {
  if (const auto* rect = dynamic_cast<const RectTransform*>(object.transform())) {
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
    std::vector<PointerSample> samples;
    if (system->source_) samples = system->source_();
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
    if (GameObject* hit = TopmostIn(*(*it)->gameObject(), screenPoint)) return hit;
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
      case PointerPhase::Began: Press(state); break;
      case PointerPhase::Moved:
      case PointerPhase::Stationary: Move(state); break;
      case PointerPhase::Ended:
      case PointerPhase::Canceled: Release(state, sample.phase == PointerPhase::Canceled); break;
    }
    if (sample.phase == PointerPhase::Ended || sample.phase == PointerPhase::Canceled) pointers_.erase(it);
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
  data.pointerEnter = Raycast(data.position);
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
  if (data.delta.x != 0 || data.delta.y != 0) {
    SendTo<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
  }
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
      accepts = accepts || dynamic_cast<IPointerClickHandler*>(ref.Get())->AcceptsClick();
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
