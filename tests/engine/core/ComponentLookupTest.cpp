// Component lookups by class, base and interface: the answers a class has
// learned once must hold for every object of that class, and only for it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using engine::Behaviour;
using engine::Component;
using engine::GameObject;
using engine::Transform;
using engine::World;

namespace {

// Unrelated to Component by inheritance, so a lookup has to cross from the component to this part
// of the same object, and the resulting address can differ from the component's own.
struct Clickable {
  virtual ~Clickable() = default;
  virtual int ClickValue() const = 0;
};

// Holds data, so a test can tell whether a copy took over the state of this part.
struct Draggable {
  virtual ~Draggable() = default;
  int drags = 0;
};

// Clickable first: its part sits right after the behaviour.
class Tap : public Behaviour, public Clickable {
  ENGINE_COMPONENT(Tap)

 public:
  int ClickValue() const override { return 1; }
};

// Draggable first: the clickable part sits at another offset than in Tap.
class Slider : public Behaviour, public Draggable, public Clickable {
  ENGINE_COMPONENT(Slider)

 public:
  int ClickValue() const override { return 2; }
};

// Implements neither interface and is no Behaviour, which makes it the component that lookups must
// pass over.
class Label : public Component {
  ENGINE_COMPONENT(Label)
};

class MarkedTransform : public Transform {
  ENGINE_COMPONENT(MarkedTransform)
};

TEST(ComponentLookup, InterfacesAndBasesPointIntoTheirOwnComponent) {
  World world;
  GameObject* first = GameObject::Create("first");
  // Label goes in first so that a lookup by interface has to skip it, and Slider comes before Tap
  // so that the first Clickable on this object is the Slider.
  auto* label = first->AddComponent<Label>();
  auto* slider = first->AddComponent<Slider>();
  auto* tap = first->AddComponent<Tap>();
  GameObject* second = GameObject::Create("second");
  auto* secondTap = second->AddComponent<Tap>();
  second->AddComponent<Label>();

  // Asked again, the answers come from what each class learned the first time.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // The cast on the expected side moves the pointer to Slider's Clickable part, which is the
    // address the lookup must return.
    EXPECT_EQ(first->GetComponent<Clickable>(), static_cast<Clickable*>(slider));
    EXPECT_EQ(first->GetComponent<Clickable>()->ClickValue(), 2);
    EXPECT_EQ(first->GetComponents<Clickable>(),
              (std::vector<Clickable*>{static_cast<Clickable*>(slider), static_cast<Clickable*>(tap)}));
    EXPECT_EQ(first->GetComponent<Draggable>(), static_cast<Draggable*>(slider));
    EXPECT_EQ(first->GetComponent<Behaviour>(), slider);
    // The transform that every object here starts with comes first, then the added components in
    // the order they were added.
    EXPECT_EQ(first->GetComponents<Component>(), (std::vector<Component*>{first->transform(), label, slider, tap}));
    // Tap keeps its Clickable part at another offset than Slider, so an offset remembered for the
    // wrong class would give a wrong address or a ClickValue other than 1.
    EXPECT_EQ(second->GetComponent<Clickable>(), static_cast<Clickable*>(secondTap));
    EXPECT_EQ(second->GetComponent<Clickable>()->ClickValue(), 1);
    // The first object has a Draggable, yet this one has neither that nor a Slider: answers must
    // not leak between objects.
    EXPECT_EQ(second->GetComponent<Draggable>(), nullptr);
    EXPECT_EQ(second->GetComponent<Slider>(), nullptr);
    EXPECT_EQ(label->As<Behaviour>(), nullptr);
    EXPECT_EQ(static_cast<const Component*>(tap)->As<Clickable>(), static_cast<const Clickable*>(tap));
  }
}

TEST(ComponentLookup, CopiesAndLooseComponentsAnswerForThemselves) {
  World world;
  GameObject* original = GameObject::Create("original");
  original->AddComponent<Slider>();
  ASSERT_NE(original->GetComponent<Draggable>(), nullptr);
  // Set before the copy is made, so the 3 read from the copy shows that interface data is copied
  // along.
  original->GetComponent<Draggable>()->drags = 3;

  GameObject* copy = GameObject::Instantiate(*original);
  auto* copiedSlider = copy->GetComponent<Slider>();
  ASSERT_NE(copiedSlider, nullptr);
  EXPECT_NE(copiedSlider, original->GetComponent<Slider>());
  EXPECT_EQ(copy->GetComponent<Draggable>(), static_cast<Draggable*>(copiedSlider));
  EXPECT_EQ(copy->GetComponent<Draggable>()->drags, 3);
  EXPECT_EQ(copy->GetComponent<Clickable>(), static_cast<Clickable*>(copiedSlider));

  // Belongs to no GameObject: As answers from the component itself, with no owner needed.
  auto loose = std::make_unique<Slider>();
  EXPECT_EQ(loose->As<Clickable>(), static_cast<Clickable*>(loose.get()));
  EXPECT_EQ(loose->As<Label>(), nullptr);
}

TEST(ComponentLookup, AReplacedTransformIsFoundAsItsOwnClass) {
  World world;
  GameObject* object = GameObject::Create("object");
  // Asked while the object still has its plain Transform, so a "no" is learned for that class
  // before MarkedTransform turns up.
  EXPECT_EQ(object->transform()->As<MarkedTransform>(), nullptr);
  // Adding a class derived from Transform replaces the object's transform instead of adding a
  // second one.
  auto* marked = object->AddComponent<MarkedTransform>();
  EXPECT_EQ(object->transform()->As<MarkedTransform>(), marked);
  EXPECT_EQ(object->GetComponent<Transform>(), marked);
  // The "yes" learned for MarkedTransform must not spread to a plain Transform.
  EXPECT_EQ(GameObject::Create("plain")->transform()->As<MarkedTransform>(), nullptr);
}

}  // namespace
