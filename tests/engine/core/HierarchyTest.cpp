/*
 * Checks the object tree: path lookup, sibling order, reparenting, component queries, cloning,
 * transform spaces and creating components by name. Objects are made with GameObject::Create while
 * a World is alive, and they land in its active scene unless given a parent. Nearly all checks
 * read the tree straight after a change, with no frame stepped, because these operations take
 * effect at once. Where waking or disabling matters, a Recorder writes the callbacks to a log
 * declared before the World, so that it outlives the teardown.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "testing/TestSupport.h"

using core_test::CallLog;
using core_test::Recorder;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vec3;
using engine::World;

namespace {

// Compares each axis with a tolerance of 1e-4, since poses that pass through a rotation pick up
// floating-point rounding and would fail an exact comparison.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Hierarchy, FindWalksChildNamesRelativeToTheObject) {
  World world;
  GameObject* popup = GameObject::Create("Popup Ingame");
  GameObject* stage = GameObject::Create("Stage", popup);
  GameObject* hint = GameObject::Create("Hint", stage);
  GameObject::Create("Hint", stage);  // a later namesake is not found
  EXPECT_EQ(popup->Find("Stage/Hint"), hint);
  EXPECT_EQ(stage->Find("Hint"), hint);
  EXPECT_EQ(popup->Find("Stage/Missing"), nullptr);
  // Find matches one name per path segment and does not search deeper: Hint is a grandchild of
  // popup, so the bare name fails. An empty path or an empty segment matches nothing. Scene::Find
  // differs in that its first segment names a root object.
  EXPECT_EQ(popup->Find("Hint"), nullptr);
  EXPECT_EQ(popup->Find(""), nullptr);
  EXPECT_EQ(popup->Find("Stage//Hint"), nullptr);
  EXPECT_EQ(world.scenes().activeScene().Find("Popup Ingame/Stage/Hint"), hint);
  EXPECT_EQ(hint->HierarchyPath(), "Popup Ingame/Stage/Hint");
}

TEST(Hierarchy, SiblingOrderAndReparenting) {
  World world;
  GameObject* parent = GameObject::Create("parent");
  GameObject* a = GameObject::Create("a", parent);
  GameObject* b = GameObject::Create("b", parent);
  GameObject* c = GameObject::Create("c", parent);
  // Indices are positions after the move. From a, b, c the steps give b, c, a, then a, b, c, then
  // a, c, b, which leaves b at index 2.
  a->SetAsLastSibling();
  EXPECT_EQ(parent->children(), (std::vector<GameObject*>{b, c, a}));
  a->SetSiblingIndex(0);
  EXPECT_EQ(parent->children(), (std::vector<GameObject*>{a, b, c}));
  c->SetSiblingIndex(1);
  EXPECT_EQ(parent->children(), (std::vector<GameObject*>{a, c, b}));
  EXPECT_EQ(b->SiblingIndex(), 2);

  // Moving b under a leaves a and c as direct children of parent, yet b still counts as a child of
  // parent because IsChildOf looks at all ancestors. A null parent turns b into a scene root, next
  // to parent, hence two roots.
  b->SetParent(a);
  EXPECT_EQ(parent->childCount(), 2);
  EXPECT_EQ(a->GetChild(0), b);
  EXPECT_TRUE(b->IsChildOf(parent));
  b->SetParent(nullptr);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_EQ(world.scenes().activeScene().rootCount(), 2);
}

// Reparenting works out again whether the object is active in the hierarchy, and calls OnDisable
// or OnEnable when that changes. The second OnEnable comes without a second Awake, since waking
// happens once per behaviour.
TEST(Hierarchy, ReparentingUnderAnInactiveParentDisables) {
  CallLog log;
  World world;
  GameObject* hiddenParent = GameObject::Create("hidden");
  hiddenParent->SetActive(false);
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Recorder>(&log);
  a->SetParent(hiddenParent);
  EXPECT_FALSE(a->activeInHierarchy());
  a->SetParent(nullptr);
  EXPECT_EQ(log, (CallLog{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable"}));
}

TEST(Hierarchy, GetComponentsAcrossTheTree) {
  CallLog log;
  World world;
  GameObject* root = GameObject::Create("root");
  GameObject* shown = GameObject::Create("shown", root);
  GameObject* hidden = GameObject::Create("hidden", root);
  auto* shownRecorder = shown->AddComponent<Recorder>(&log);
  auto* hiddenRecorder = hidden->AddComponent<Recorder>(&log);
  hidden->SetActive(false);
  // GetComponent looks at the object alone. The searches through children skip inactive objects
  // unless true is passed, which is why hiddenRecorder appears in just one result.
  // GetComponentInParent starts at the object itself, so shown finds its own Transform, while leaf
  // has to climb to shown for the Recorder.
  EXPECT_EQ(root->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), shownRecorder);
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{shownRecorder}));
  EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true), (std::vector<Recorder*>{shownRecorder, hiddenRecorder}));
  EXPECT_EQ(shown->GetComponentInParent<Transform>(), shown->transform());
  EXPECT_EQ(GameObject::Create("leaf", shown)->GetComponentInParent<Recorder>(), shownRecorder);
  // The one component is the Transform that an object has from its creation.
  EXPECT_EQ(root->GetComponents<engine::Component>().size(), 1u);
  EXPECT_EQ(shownRecorder->GetComponent<Transform>(), shown->transform());
}

// The copied Recorder keeps the log pointer, so copies write to the same log, and names are copied
// unchanged, so their entries read "child". Clearing the log after the setup leaves only what
// Instantiate causes. The copy of off stays inactive and its Recorder does not wake.
TEST(Hierarchy, InstantiateCopiesTheTreeAndWakesOnlyActiveCopies) {
  CallLog log;
  World world;
  GameObject* original = GameObject::Create("popup");
  original->SetTag("MainCaro");
  original->SetLayer(11);
  original->transform()->SetLocalPosition({1, 2, 3});
  GameObject* child = GameObject::Create("child", original);
  child->AddComponent<Recorder>(&log);
  GameObject* off = GameObject::Create("off", original);
  off->SetActive(false);
  off->AddComponent<Recorder>(&log);
  log.clear();

  GameObject* holder = GameObject::Create("holder");
  GameObject* copy = GameObject::Instantiate(*original, holder);
  EXPECT_EQ(copy->parent(), holder);
  EXPECT_EQ(copy->tag(), "MainCaro");
  EXPECT_EQ(copy->layer(), 11);
  EXPECT_EQ(copy->transform()->localPosition(), (Vec3{1, 2, 3}));
  ASSERT_NE(copy->Find("child"), nullptr);
  EXPECT_NE(copy->Find("child")->GetComponent<Recorder>(), child->GetComponent<Recorder>());
  EXPECT_FALSE(copy->Find("off")->activeSelf());
  EXPECT_EQ(log, (CallLog{"child.Awake", "child.OnEnable"}));

  // A clone of an inactive original starts inactive and runs no callbacks. Activating it wakes
  // child but not off, whose own active flag is still false.
  original->SetActive(false);
  log.clear();
  GameObject* sleeping = GameObject::Instantiate(*original);
  EXPECT_FALSE(sleeping->activeSelf());
  EXPECT_TRUE(log.empty());
  sleeping->SetActive(true);
  EXPECT_EQ(log, (CallLog{"child.Awake", "child.OnEnable"}));

  // Instantiating a component clones the whole object that owns it, and returns the matching
  // component on the clone.
  auto* recorderCopy = GameObject::Instantiate(*child->GetComponent<Recorder>(), holder);
  EXPECT_EQ(recorderCopy->gameObject()->name(), "child");
  EXPECT_NE(recorderCopy, child->GetComponent<Recorder>());
}

TEST(Transform, WorldAndLocalSpacesRoundTrip) {
  World world;
  GameObject* parent = GameObject::Create("parent");
  parent->transform()->SetLocalPosition({10, 0, 1});
  parent->transform()->SetLocalRotation(90);
  parent->transform()->SetLocalScale({2, 2, 1});
  GameObject* child = GameObject::Create("child", parent);
  child->transform()->SetLocalPosition({1, 0, 0});
  // A local point is scaled, then rotated, then moved: (1,0,0) becomes (2,0,0), then (0,2,0) after
  // 90 degrees, then (10,2,1). SetPosition undoes this in reverse: (12,0,1) less the parent's
  // position is (2,0,0), rotated back (0,-2,0), and divided by the scale (0,-1,0).
  ExpectNear(child->transform()->position(), {10, 2, 1});
  EXPECT_FLOAT_EQ(child->transform()->rotation(), 90);
  ExpectNear(child->transform()->lossyScale(), {2, 2, 1});
  ExpectNear(parent->transform()->InverseTransformPoint({10, 2, 1}), {1, 0, 0});
  child->transform()->SetPosition({12, 0, 1});
  ExpectNear(child->transform()->localPosition(), {0, -1, 0});

  // Keeping the world pose across a reparent, or keeping the local one.
  child->SetParent(nullptr);
  // Without a second argument SetParent keeps the world pose, so the rotation and scale that came
  // from the parent are now the child's own local values.
  ExpectNear(child->transform()->localPosition(), {12, 0, 1});
  EXPECT_FLOAT_EQ(child->transform()->localRotation(), 90);
  ExpectNear(child->transform()->localScale(), {2, 2, 1});
  // Passing false keeps the local numbers instead, so the child moves in the world: local (12,0,1)
  // under this parent is (10,24,2).
  child->SetParent(parent, false);
  ExpectNear(child->transform()->localPosition(), {12, 0, 1});
}

class TaggedTransform : public Transform {
  ENGINE_COMPONENT(TaggedTransform)
};

// An object holds exactly one transform, so adding a subclass replaces the existing one and takes
// over its pose, and the component count stays at 1. The old transform is destroyed, which is why
// it is watched through a Ref that turns false. Adding the same type again is refused with a null
// result and a log message.
TEST(Transform, ASubclassReplacesThePlainTransformKeepingThePose) {
  World world;
  testing_support::LogCapture capture;
  GameObject* a = GameObject::Create("a");
  a->transform()->SetLocalPosition({4, 5, 0});
  Ref<Transform> old = a->transform();
  auto* tagged = a->AddComponent<TaggedTransform>();
  EXPECT_EQ(a->transform(), tagged);
  EXPECT_EQ(tagged->localPosition(), (Vec3{4, 5, 0}));
  EXPECT_FALSE(old);
  EXPECT_EQ(a->components().size(), 1u);
  EXPECT_EQ(a->AddComponent<TaggedTransform>(), nullptr);
  EXPECT_TRUE(capture.Contains("a: already has a TaggedTransform"));
}

TEST(ComponentRegistry, CreatesRegisteredTypesByName) {
  World world;
  engine::RegisterCoreComponents();
  engine::ComponentRegistry::Register<Recorder>();
  EXPECT_TRUE(engine::ComponentRegistry::IsRegistered("Transform"));
  EXPECT_FALSE(engine::ComponentRegistry::IsRegistered("Nothing"));
  EXPECT_EQ(engine::ComponentRegistry::Create("Nothing"), nullptr);
  // A component made by name belongs to the caller until AddComponent takes it over, and attaching
  // keeps the same instance. The Recorder is built without a log here, and its Note skips logging
  // when the pointer is null.
  std::unique_ptr<engine::Component> made = engine::ComponentRegistry::Create("Recorder");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->TypeName(), "Recorder");
  GameObject* a = GameObject::Create("a");
  engine::Component* attached = a->AddComponent(std::move(made));
  EXPECT_EQ(a->GetComponent<Recorder>(), attached);
}

}  // namespace
