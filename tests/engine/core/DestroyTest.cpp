/*
 * Checks what destroying objects and components does to callbacks, to the scene and to the Ref
 * handles that point at them. Recorder components write their callbacks to a CallLog, and the
 * tests compare that log after stepping the World. Destroy marks its target at once and removes it
 * at the end of the frame, while DestroyImmediate acts inside the call. Handles must turn empty
 * once their object is gone, and stay empty even if its place is used again.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using core_test::CallLog;
using core_test::Only;
using core_test::Recorder;
using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {

TEST(Destroy, ParentAndChildrenDisableThenDestroyAtEndOfFrame) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  GameObject* grandchild = GameObject::Create("grandchild", child);
  for (GameObject* o : {parent, child, grandchild}) o->AddComponent<Recorder>(&log);
  // One full frame gets the start-up callbacks over with; the clear below then leaves just those
  // caused by the destruction.
  world.Step();
  Ref<GameObject> parentRef = parent, grandchildRef = grandchild;
  Ref<Recorder> recorderRef = child->GetComponent<Recorder>();
  log.clear();

  GameObject::Destroy(parent);
  // The mark reaches the whole subtree during the call, although the objects themselves remain
  // until the next Step.
  EXPECT_TRUE(grandchild->IsDestroyed());
  EXPECT_TRUE(parentRef);  // still there until the frame ends
  world.Step();
  // All three objects are disabled before the first one is destroyed, each time from the parent
  // down.
  EXPECT_EQ(log, (CallLog{"parent.OnDisable", "child.OnDisable", "grandchild.OnDisable", "parent.OnDestroy",
                          "child.OnDestroy", "grandchild.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(grandchildRef);
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(parentRef.Get(), nullptr);
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 0);
}

TEST(Destroy, DestroyedDuringUpdateGetsNoMoreCallbacksThatFrame) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  auto* first = GameObject::Create("first")->AddComponent<Recorder>(&log);
  GameObject* deferred = GameObject::Create("deferred");
  deferred->AddComponent<Recorder>(&log);
  GameObject* immediate = GameObject::Create("immediate");
  immediate->AddComponent<Recorder>(&log);
  world.Step();
  // `first` was created first and updates first, so the other two are hit before their own turn in
  // this frame. The references captured here stay valid because the callback runs inside the Step
  // below.
  first->onUpdate = [&](Recorder&) {
    GameObject::Destroy(deferred);
    GameObject::DestroyImmediate(immediate);
  };
  log.clear();
  world.Step();
  // The immediate OnDestroy falls between Update and LateUpdate, the deferred one after
  // LateUpdate. Neither target gets an Update or LateUpdate of its own.
  EXPECT_EQ(Only(log, {"Update", "LateUpdate", "OnDestroy"}),
            (CallLog{"first.Update", "immediate.OnDestroy", "first.LateUpdate", "deferred.OnDestroy"}));
}

TEST(Destroy, SelfDestructionInsideCallbacksIsSafe) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  auto* selfImmediate = GameObject::Create("selfImmediate")->AddComponent<Recorder>(&log);
  auto* selfDeferred = GameObject::Create("selfDeferred")->AddComponent<Recorder>(&log);
  auto* onDestroyChain = GameObject::Create("chain")->AddComponent<Recorder>(&log);
  GameObject* other = GameObject::Create("other");
  other->AddComponent<Recorder>(&log);
  world.Step();
  // The object goes away while its own Update is still on the call stack, so the world must cope
  // with a component that vanishes during its turn.
  selfImmediate->onUpdate = [](Recorder& self) { GameObject::DestroyImmediate(self.gameObject()); };
  selfDeferred->onUpdate = [](Recorder& self) { GameObject::Destroy(self.gameObject()); };
  // Destroying more from OnDestroy still finishes within the same frame.
  onDestroyChain->onDestroy = [&](Recorder&) { GameObject::Destroy(other); };
  onDestroyChain->onUpdate = [](Recorder& self) { GameObject::Destroy(self.gameObject()); };
  world.Step();
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 0);
  // Four objects, four calls: `other` is among them although it was marked while the frame's
  // destruction was already under way.
  EXPECT_EQ(Only(log, {"OnDestroy"}).size(), 4u);
}

TEST(Destroy, DelayCountsScaledTime) {
  World world;
  GameObject* a = GameObject::Create("a");
  Ref<GameObject> ref = a;
  engine::Time::SetTimeScale(0.5f);
  GameObject::Destroy(a, 0.5f);  // 0.5 s of scaled time = 60 frames at half speed
  EXPECT_FALSE(a->IsDestroyed());
  // At half speed each frame counts 1/120 s, so 59 frames make 0.492 s, just short of the delay;
  // the 60th completes it.
  world.Step(59);
  EXPECT_TRUE(ref);
  world.Step();
  EXPECT_FALSE(ref);
}

TEST(Destroy, ComponentAloneIsRemovedAndTransformIsRefused) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  GameObject* a = GameObject::Create("a");
  auto* recorder = a->AddComponent<Recorder>(&log);
  Ref<Recorder> ref = recorder;
  GameObject::Destroy(recorder);
  GameObject::DestroyImmediate(a->transform());  // refused with a log line
  world.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  EXPECT_NE(a->transform(), nullptr);
  // The component was marked before its first frame, so the log goes straight from OnEnable to
  // OnDisable with no Update between. The object and its transform live on.
  EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Ref, StaleHandleNeverReachesANewObject) {
  // Declared outside the block so that it outlives the world its object belonged to.
  Ref<GameObject> fromOldWorld;
  {
    World world;
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> ref = a;
    GameObject::DestroyImmediate(a);
    EXPECT_FALSE(ref);
    GameObject* b = GameObject::Create("b");  // may reuse a's slot
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<GameObject>(b).Get(), b);
    fromOldWorld = b;
  }
  World fresh;
  // The first object of the new world may land in a place the old one used, and the old handle
  // must not take it for its own.
  GameObject::Create("c");
  EXPECT_FALSE(fromOldWorld);
}

TEST(Ref, ConvertsToBaseAndComparesByIdentity) {
  CallLog log;  // outlives the world, whose teardown still logs
  World world;
  auto* recorder = GameObject::Create("a")->AddComponent<Recorder>(&log);
  Ref<Recorder> derived = recorder;
  Ref<engine::Behaviour> base = derived;
  EXPECT_EQ(base.Get(), recorder);
  // One handle was converted from Ref<Recorder>, the other made from the pointer; they are equal
  // because both mean the same component.
  EXPECT_EQ(base, Ref<engine::Behaviour>(recorder));
  EXPECT_FALSE(Ref<Recorder>(nullptr));
  // An empty handle differs from one that points at a live object.
  EXPECT_FALSE(Ref<Recorder>() == derived);
}

}  // namespace
