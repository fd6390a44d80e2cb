/*
 * Checks that JSON template files become trees of game objects with configured components, and
 * that bad files are reported and build nothing. A fixture writes a controller and a popup
 * template into a temporary folder, points the resource roots there and clears the static caches,
 * so that each test loads its own files. The tests then instantiate templates and look at the
 * resulting objects or at the captured log. Problems fall in two groups: malformed content makes
 * Instantiate return null, while an unused component setting or a missing required child is logged
 * and the tree still builds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/JsonProperties.h"
#include "engine/anim/RequireChild.h"
#include "engine/anim/Template.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/Json.h"
#include "engine/io/JsonLibrary.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "testing/TestSupport.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::WriteFile;

namespace {

// A screen component as the game writes them: settings in Configure, its
// elements looked up by path when it wakes.
class HintPanel : public Behaviour {
  // Templates refer to this class by the type string "HintPanel", which works once the fixture has
  // registered it.
  ENGINE_COMPONENT(HintPanel)

 public:
  float delay = 0;
  std::vector<std::string> captions;
  Vec3 offset;
  // Stays null when the template has no Stage/Hint child; tests read it to see whether the lookup
  // succeeded.
  Button* hintButton = nullptr;
  // Counts wake-ups, so a test can tell "not yet" (0) from "exactly once" (1).
  int awakeCount = 0;

  void Configure(const Properties& p) override {
    // The current value serves as the fallback, so a template without "delay" keeps the 0 set
    // above.
    delay = p.Float("delay", delay);
    captions = p.Strings("captions");
    // The fallback's z of 7 shows how short lists are filled: the popup gives [1, 2] and the
    // result is (1, 2, 7).
    offset = p.Child("layout")->Vector3("offset", {0, 0, 7});
  }
  void Awake() override {
    ++awakeCount;
    // The path is relative to this component's object. A missing child is logged and leaves null,
    // and the object stays built.
    hintButton = RequireChild<Button>(*this, "Stage/Hint");
  }
};

// The 0.25 length is what the popup's Animator must report for "Fade Out", which proves that its
// controller path was followed to this file.
constexpr const char* TEMPLATE_CONTROLLER = R"({
  "clips": [ { "name": "Fade Out", "length": 0.25 } ],
  "states": [ { "name": "Idle" }, { "name": "Fade Out" } ] })";

// Covers the main template features in one tree: objects with "rect" and one with "transform", an
// inactive child, a disabled component, and nested settings. The HintPanel on the root depends on
// the Stage/Hint path, so renaming either object here breaks its lookup.
constexpr const char* POPUP = R"({
  "name": "Popup Hint", "tag": "Popup", "layer": 5,
  "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
  "components": [
    { "type": "CanvasGroup", "alpha": 0.5 },
    { "type": "Animator", "controller": "Animations/Popup.controller" },
    { "type": "HintPanel", "delay": 1.25, "captions": ["a", "b"], "layout": { "offset": [1, 2] } }
  ],
  "children": [
    { "name": "Stage", "rect": { "anchoredPosition": [10, 20], "sizeDelta": [300, 200], "pivot": [0, 1] },
      "children": [
        { "name": "Hint", "rect": {},
          "components": [ { "type": "Image", "color": "#FF000080" },
                          { "type": "Button", "interactable": false } ] },
        { "name": "Gauge", "active": false, "rect": {},
          "components": [ { "type": "Image", "imageType": "filled", "fillMethod": "vertical", "fillAmount": 0.3 },
                          { "type": "Text", "text": "x2", "fontSize": 30, "alignment": "middleCenter",
                            "enabled": false } ] }
      ] },
    { "name": "Decor", "transform": { "position": [1, 2, 3], "rotation": 45, "scale": [2, 2] } }
  ] })";

// A tree of objects nested `levels` JSON levels deep: objects at the odd
// levels, their "children" lists at the even ones.
std::string TreeNestedTo(int levels) {
  std::string text;
  // Steps by two because each pass writes an object and, if a deeper level follows, the list
  // inside it. With levels = 3 the result is an object, its list, and one child without a list;
  // with 2 the list stays empty.
  for (int level = 1; level <= levels; level += 2) {
    text += R"({"name": "n")";
    if (level < levels) text += R"(, "children": [)";
  }
  // Closes from the deepest level outwards, so odd levels get a brace and even ones a bracket,
  // mirroring the opening order.
  for (int level = levels; level >= 1; --level) text += level % 2 ? "}" : "]";
  return text;
}

// A depth of 3 gives [[[]]].
std::string NestedList(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Yields the given number of zeros, so 3 gives [0,0,0]; the first is written up front, and counts
// below 1 still give [0].
std::string LongList(int items) {
  std::string text = "[0";
  for (int i = 1; i < items; ++i) text += ",0";
  return text + "]";
}

// Member order matters: the World exists before the constructor body runs, and the destructor body
// clears the caches before the World and then the folder are destroyed.
struct TemplateTest : ::testing::Test {
  testing_support::TempDir assets;
  World world;

  TemplateTest() {
    RegisterUiComponents();
    RegisterAnimComponents();
    ComponentRegistry::Register<HintPanel>();
    Resources::SetRoots({assets.path()});
    // The caches are static and may still hold entries from an earlier test under the same
    // resource paths, so they are emptied before any load.
    Template::ClearCache();
    AnimatorController::ClearCache();
    WriteFile(assets / "Animations/Popup.controller.json", TEMPLATE_CONTROLLER);
    WriteFile(assets / "Popups/Popup Hint.json", POPUP);
  }
  ~TemplateTest() override {
    Template::ClearCache();
    AnimatorController::ClearCache();
    Resources::SetRoots({"assets"});
  }

  // Gives the full path of a template file in the form the log messages are expected to contain.
  std::string FileOf(const char* name) { return (assets / "Popups" / (std::string(name) + ".json")).string(); }
  // Counts the top-level objects of the active scene; comparing it before and after a failed build
  // reveals leftovers.
  int RootCount() { return world.scenes().activeScene().rootCount(); }
};

TEST_F(TemplateTest, BuildsTheTreeWithItsComponentsAndSettings) {
  GameObject* layer = GameObject::Create("PopupLayer");
  GameObject* popup = Template::Instantiate("Popups/Popup Hint", layer);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->parent(), layer);
  EXPECT_EQ(popup->name(), "Popup Hint");
  EXPECT_EQ(popup->tag(), "Popup");
  EXPECT_EQ(popup->layer(), 5);
  EXPECT_TRUE(popup->activeInHierarchy());

  // An object described with "rect" gets a RectTransform; Decor, described with "transform", must
  // get a plain Transform, which the null cast below confirms.
  auto* rect = dynamic_cast<RectTransform*>(popup->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->anchorMax(), (Vec2{1, 1}));
  EXPECT_EQ(rect->sizeDelta(), (Vec2{0, 0}));
  auto* stage = dynamic_cast<RectTransform*>(popup->Find("Stage")->transform());
  EXPECT_EQ(stage->anchoredPosition(), (Vec2{10, 20}));
  EXPECT_EQ(stage->pivot(), (Vec2{0, 1}));
  Transform* decor = popup->Find("Decor")->transform();
  EXPECT_EQ(dynamic_cast<RectTransform*>(decor), nullptr);
  EXPECT_EQ(decor->localPosition(), (Vec3{1, 2, 3}));
  EXPECT_FLOAT_EQ(decor->localRotation(), 45);
  // The file gives two scale numbers, so z falls back to 1, not 0.
  EXPECT_EQ(decor->localScale(), (Vec3{2, 2, 1}));

  EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(popup->GetComponent<Animator>()->GetClipLength("Fade Out"), 0.25f);
  auto* panel = popup->GetComponent<HintPanel>();
  EXPECT_FLOAT_EQ(panel->delay, 1.25f);
  EXPECT_EQ(panel->captions, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(panel->offset, (Vec3{1, 2, 7}));
  EXPECT_EQ(panel->awakeCount, 1);
  // Holding the right pointer means the children already existed when Awake ran its lookup.
  EXPECT_EQ(panel->hintButton, popup->Find<Button>("Stage/Hint"));

  Image* hint = popup->Find<Image>("Stage/Hint");
  // The last two hex digits of #FF000080 are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
  EXPECT_NEAR(hint->color().a, 128 / 255.0f, 1e-6);
  EXPECT_FALSE(popup->Find<Button>("Stage/Hint")->interactable());
  GameObject* gauge = popup->Find("Stage/Gauge");
  EXPECT_FALSE(gauge->activeSelf());
  Image* fill = gauge->GetComponent<Image>();
  EXPECT_EQ(fill->type(), Image::Type::Filled);
  EXPECT_EQ(fill->fillMethod(), Image::FillMethod::Vertical);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
  Text* text = gauge->GetComponent<Text>();
  EXPECT_EQ(text->text(), "x2");
  EXPECT_EQ(text->fontSize(), 30);
  EXPECT_EQ(text->alignment(), TextAnchor::MiddleCenter);
  EXPECT_FALSE(text->enabled());
  // Asked on a grandchild, not on the root, to show that the source file can be found from deep
  // inside the tree.
  EXPECT_EQ(TemplateSourceOf(*gauge), FileOf("Popup Hint"));
}

TEST_F(TemplateTest, EachInstanceIsItsOwnTreeFromOneParsedFile) {
  auto parsed = Template::Load("Popups/Popup Hint");
  // The same pointer from a second Load shows that the parsed template is shared between
  // instances.
  EXPECT_EQ(Template::Load("Popups/Popup Hint"), parsed);
  GameObject* first = parsed->Instantiate();
  GameObject* second = parsed->Instantiate();
  ASSERT_TRUE(first && second);
  // Renaming a child of one instance must leave the other untouched. The button pointer was
  // resolved at wake-up, so it still matches the button under its new path.
  first->Find("Stage")->SetName("Changed");
  EXPECT_NE(second->Find("Stage"), nullptr);
  EXPECT_EQ(first->GetComponent<HintPanel>()->hintButton, first->Find<Button>("Changed/Hint"));
  EXPECT_EQ(second->GetComponent<HintPanel>()->hintButton, second->Find<Button>("Stage/Hint"));
  EXPECT_NE(first->Find<Button>("Changed/Hint"), second->Find<Button>("Stage/Hint"));
}

// An inactive root defers Awake until SetActive(true), so the component is present with a count of
// 0 before and 1 after.
TEST_F(TemplateTest, AnInactiveRootWakesWhenShown) {
  WriteFile(assets / "Popups/Sleeper.json", R"({"name": "Sleeper", "active": false,
    "components": [{"type": "HintPanel"}],
    "children": [{"name": "Stage", "children": [{"name": "Hint", "components": [{"type": "Button"}]}]}]})");
  GameObject* sleeper = Template::Instantiate("Popups/Sleeper");
  ASSERT_NE(sleeper, nullptr);
  EXPECT_FALSE(sleeper->activeSelf());
  EXPECT_EQ(sleeper->GetComponent<HintPanel>()->awakeCount, 0);
  sleeper->SetActive(true);
  EXPECT_EQ(sleeper->GetComponent<HintPanel>()->awakeCount, 1);
}

// Each file holds one mistake. The log must name the file, and where an object is at fault also
// its path in the tree, such as UnknownType/Stage. A misspelt key on the object itself is refused
// here, unlike a misspelt component setting, which only draws a warning.
TEST_F(TemplateTest, BadContentIsLoggedWithFileAndPathAndBuildsNothing) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::string> logged;
  } cases[] = {
      {"NotJson", R"({"name": "NotJson", "children": [ )", {"not valid JSON"}},
      {"UnknownType",
       R"({"name": "UnknownType", "children": [{"name": "Stage", "components": [{"type": "Imagee"}]}]})",
       {"UnknownType/Stage: components[0]", "unknown component type \"Imagee\""}},
      {"MissingPath",
       R"({"name": "MissingPath", "rect": {}, "components": [{"type": "ScrollRect", "content": "Viewport/Content"}]})",
       {"MissingPath: ScrollRect", "no UI element at child path \"Viewport/Content\""}},
      {"WrongType",
       R"({"name": "WrongType", "children": [{"name": "Bar", "rect": {}, "components": [{"type": "Image", "fillAmount": "full"}]}]})",
       {"WrongType/Bar: Image", "fillAmount: expected a number, found \"full\""}},
      {"WrongRect",
       R"({"name": "WrongRect", "rect": {"sizeDelta": [1, 2, 3]}})",
       {"WrongRect: rect", "sizeDelta: expected [x, y]"}},
      {"BadName",
       R"({"name": "BadName", "children": [{"name": "Bar", "components": [{"type": "Image", "fillMethod": "diagonal"}]}]})",
       {"BadName/Bar: Image", "fillMethod \"diagonal\" is not one of"}},
      {"Misspelt", R"({"name": "Misspelt", "childs": []})", {"Misspelt", "unknown key \"childs\""}},
      {"BadLayer", R"({"name": "BadLayer", "layer": 40})", {"layer 40 is outside 0-31"}},
      {"NoController",
       R"({"name": "NoController", "components": [{"type": "Animator", "controller": "Animations/None"}]})",
       {"NoController: Animator", "controller \"Animations/None\" did not load"}},
  };
  for (const Case& c : cases) {
    WriteFile(assets / "Popups" / (std::string(c.name) + ".json"), c.text);
    LogCapture capture;
    // Taken before the attempt, because the count must be unchanged after it: an object created
    // before the error was found would show up as an extra root.
    const int roots = RootCount();
    EXPECT_EQ(Template::Instantiate(std::string("Popups/") + c.name), nullptr) << c.name;
    EXPECT_EQ(RootCount(), roots) << c.name << ": a partial tree was left behind";
    EXPECT_TRUE(capture.Contains(FileOf(c.name))) << c.name << ": the file is not named";
    for (const std::string& fragment : c.logged) {
      EXPECT_TRUE(capture.Contains(fragment)) << c.name << ": missing \"" << fragment << "\" in\n"
                                              << (capture.lines().empty() ? "" : capture.lines()[0]);
    }
  }
  // With no file to name, the message quotes the requested resource path.
  LogCapture capture;
  EXPECT_EQ(Template::Instantiate("Popups/Nowhere"), nullptr);
  EXPECT_TRUE(capture.Contains("Template \"Popups/Nowhere\": not found"));
}

TEST_F(TemplateTest, NestingIsRefusedPastItsLimitWithTheFileNamed) {
  // The limit counts JSON levels, not objects. An even limit such as 64 means 32 nested objects,
  // the innermost with an empty child list; one level more adds an object inside that list.
  WriteFile(assets / "Popups/AtLimit.json", TreeNestedTo(engine::MAX_JSON_NESTING));
  WriteFile(assets / "Popups/PastLimit.json", TreeNestedTo(engine::MAX_JSON_NESTING + 1));
  LogCapture capture;
  EXPECT_NE(Template::Instantiate("Popups/AtLimit"), nullptr);
  // The message after << is evaluated only when the check fails, so lines()[0] is not reached on
  // an empty log.
  EXPECT_TRUE(capture.lines().empty()) << capture.lines()[0];
  EXPECT_EQ(Template::Instantiate("Popups/PastLimit"), nullptr);
  // The 64 is written out, so this text has to change together with MAX_JSON_NESTING.
  EXPECT_TRUE(capture.Contains(FileOf("PastLimit") + ": nested deeper than 64 levels"));
}

TEST_F(TemplateTest, HostileFilesBuildNothingAndMessagesStayShort) {
  // An unfinished template that stops where the fillAmount value belongs. The cases append a value
  // and then "}]}" to close the component, the list and the object.
  const std::string image = R"({"name": "Bar", "components": [{"type": "Image", "fillAmount": )";
  const std::pair<std::string, std::string> hostile[] = {
      {"DeepTree", TreeNestedTo(20000)},  // 10,000 objects, each the child of the one before
      {"DeepChild", R"({"name": "DeepChild", "children": [)" + NestedList(100000) + "]}"},
      {"DeepSetting", image + NestedList(100000) + "}]}"},
      {"LongSetting", image + LongList(100000) + "}]}"},
      {"LongText", image + "\"" + std::string(1 << 20, 'x') + "\"}]}"},
      {"ListAsChild", R"({"name": "ListAsChild", "children": [)" + LongList(100000) + "]}"},
  };
  for (const auto& [name, text] : hostile) {
    WriteFile(assets / "Popups" / (name + ".json"), text);
    LogCapture capture;
    EXPECT_EQ(Template::Instantiate("Popups/" + name), nullptr) << name;
    EXPECT_TRUE(capture.Contains(FileOf(name.c_str()))) << name << ": the file is not named";
    // The bound covers the whole line, file path included, although one of the values is over a
    // million characters long.
    for (const std::string& line : capture.lines()) EXPECT_LT(line.size(), 400u) << name << ": " << line;
  }
}

TEST(JsonPreview, CutsLongValuesAndKeepsShortOnes) {
  using nlohmann::json;
  EXPECT_EQ(JsonPreview(json::parse(R"({"a": [1, 2.5, "x"], "b": null})")), R"({"a":[1,2.5,"x"],"b":null})");
  // The limit counts characters of the JSON text: "[0,0,0,0,0" is ten, and the ellipsis comes on
  // top of it.
  EXPECT_EQ(JsonPreview(json::parse(LongList(1000)), 10), "[0,0,0,0,0…");
  // The opening quote counts too, which leaves room for five letters, and no closing quote is
  // added after the cut.
  EXPECT_EQ(JsonPreview(json(std::string(100, 'y')), 6), "\"yyyyy…");
  EXPECT_EQ(JsonPreview(json::parse(NestedList(100000)), 5), "[[[[[…");
}

TEST_F(TemplateTest, UnusedSettingsAreWarnedAboutButBuild) {
  WriteFile(assets / "Popups/Typo.json", R"({"name": "Typo", "components": [{"type": "CanvasGroup", "alpah": 0.5}]})");
  LogCapture capture;
  GameObject* typo = Template::Instantiate("Popups/Typo");
  ASSERT_NE(typo, nullptr);
  // The setting is quoted as misspelt in the file, after the object and component that hold it, so
  // the author can find it.
  EXPECT_TRUE(capture.Contains("Typo: CanvasGroup: setting \"alpah\" is not used"));
}

// A child that a component requires but cannot find is not a template error: the object is built,
// the pointer stays null and the log names the missing path.
TEST_F(TemplateTest, AMissingElementIsNamedAndTheRestBuilds) {
  WriteFile(assets / "Popups/MissingRequired.json",
            R"({"name": "MissingRequired", "components": [{"type": "HintPanel"}]})");
  LogCapture capture;
  GameObject* popup = Template::Instantiate("Popups/MissingRequired");
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetComponent<HintPanel>()->hintButton, nullptr);
  EXPECT_TRUE(capture.Contains(FileOf("MissingRequired") +
                               ": MissingRequired: HintPanel: needs the child \"Stage/Hint\", which is missing"));
}

TEST_F(TemplateTest, RequiredChildrenMissingLaterNameTheTemplate) {
  GameObject* popup = Template::Instantiate("Popups/Popup Hint");
  ASSERT_NE(popup, nullptr);
  // The button must be gone before the copy is made, so that the copy's own lookup fails.
  GameObject::DestroyImmediate(popup->Find("Stage/Hint"));
  // Starts after the template was built, so the message can only come from the steps below.
  LogCapture capture;
  GameObject* copy = GameObject::Instantiate(*popup);  // wakes again, looks its elements up
  EXPECT_EQ(copy->GetComponent<HintPanel>()->hintButton, nullptr);
  // The copy was made from a live object, not through Template, yet the message must still begin
  // with the template's file.
  EXPECT_TRUE(capture.Contains(FileOf("Popup Hint") + ": Popup Hint: HintPanel: needs the child \"Stage/Hint\""));
}

}  // namespace
