/*
 * Checks the two text views of the object tree: Explain, which tells why a path leads to no active
 * object, and Print, which lists active objects by full path. The fixture builds one small scene
 * in its constructor, and the tests compare whole strings, so wording, quoting and order are all
 * part of what is fixed here. Paths that Print gives out must be accepted by Find and Explain,
 * also where siblings share a name.
 */
#include "engine/platform/ObjectTree.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::ObjectTree;

// Game/Canvas/Popups with a shown menu (its Start button takes clicks) and a
// hidden level grid; a kept object from an earlier scene.
class ObjectTreeTest : public ::testing::Test {
 protected:
  // Members are initialised before the constructor body runs, so world_ already exists when
  // Create, which is handed no world, is called.
  ObjectTreeTest() {
    GameObject* game = GameObject::Create("Game");
    GameObject* popups = GameObject::Create("Popups", GameObject::Create("Canvas", game));
    GameObject* menu = GameObject::Create("Popup Main Menu", popups);
    GameObject::Create("Start", menu);
    GameObject::Create("Title", menu);
    // Hidden so that the tests can tell an inactive object from one that does not exist.
    GameObject::Create("Popup Levels", popups)->SetActive(false);
    GameObject* kept = GameObject::Create("Sound Manager");
    world_.scenes().DontDestroyOnLoad(kept);
  }

  static bool IsStart(const GameObject& object) { return object.name() == "Start"; }

  engine::World world_;
};

TEST_F(ObjectTreeTest, AMissNamesTheDeepestPartThatExistsAndItsActiveChildren) {
  // The path is followed from the left and the first part that fails decides the message. "Popup
  // Levels/Grid" stops at the inactive parent, so the absent Grid is not mentioned. A miss in the
  // first part has its own wording, as there is no parent to name.
  const std::pair<const char*, const char*> misses[] = {
      {"Game/Canvas/Popups/Nope",
       "\"Game/Canvas/Popups\" has no child \"Nope\"; its active children: \"Popup Main Menu\""},
      {"Game/Canvas/Popups/Popup Main Menu/Stat",
       "\"Game/Canvas/Popups/Popup Main Menu\" has no child \"Stat\"; its active children: \"Start\", \"Title\""},
      {"Game/Canvas/Popups/Popup Levels/Grid", "\"Game/Canvas/Popups/Popup Levels\" is inactive"},
      {"Gmae/Canvas", "no object \"Gmae\" at the top of the scene; its active objects: \"Game\", \"Sound Manager\""},
      {"Game/Canvas/Popups/Popup Main Menu/Start/Label",
       "\"Game/Canvas/Popups/Popup Main Menu/Start\" has no child \"Label\"; its active children: none"},
  };
  for (auto [path, problem] : misses) EXPECT_EQ(ObjectTree::Explain(path), problem);
  // An empty string means that the path leads to an active object.
  EXPECT_EQ(ObjectTree::Explain("Game/Canvas/Popups/Popup Main Menu/Start"), "");
  EXPECT_EQ(ObjectTree::Explain("Sound Manager"), "") << "objects kept across loads are found too";
}

TEST_F(ObjectTreeTest, PrintsTheActiveObjectsWithTheirPathsAndClicks) {
  // A parent comes before its children and siblings keep the order of their creation. The hidden
  // level grid is left out, and the predicate alone decides which lines get the click mark.
  EXPECT_EQ(ObjectTree::Print("", IsStart),
            "Game\n"
            "Game/Canvas\n"
            "Game/Canvas/Popups\n"
            "Game/Canvas/Popups/Popup Main Menu\n"
            "Game/Canvas/Popups/Popup Main Menu/Start [click]\n"
            "Game/Canvas/Popups/Popup Main Menu/Title\n"
            "Sound Manager\n");
  // Starting lower down still prints paths from the top, so a line can be used as it stands.
  EXPECT_EQ(ObjectTree::Print("Game/Canvas/Popups/Popup Main Menu", IsStart),
            "Game/Canvas/Popups/Popup Main Menu\n"
            "Game/Canvas/Popups/Popup Main Menu/Start [click]\n"
            "Game/Canvas/Popups/Popup Main Menu/Title\n");
  EXPECT_EQ(ObjectTree::Print("Game/Canvas/Popups/Popup Levels", IsStart), "");
}

// The water's hundred columns are all "Trigger": the tree numbers children
// named alike, and each printed path leads back to its own object.
TEST_F(ObjectTreeTest, ChildrenNamedAlikeArePrintedAndFoundByTheirPlace) {
  GameObject* water = GameObject::Create("Water");
  std::vector<GameObject*> triggers;
  for (int i = 0; i < 3; ++i) triggers.push_back(GameObject::Create("Trigger", water));
  // Hiding the middle one shows that numbers count inactive siblings too: the printed ones are 0
  // and 2, not 0 and 1.
  triggers[1]->SetActive(false);
  // Its own name ends in a bracketed number. No sibling shares that name, so it is printed without
  // a further number.
  GameObject* bracketed = GameObject::Create("Mesh[1]", water);
  EXPECT_EQ(ObjectTree::Print("Water", IsStart),
            "Water\n"
            "Water/Trigger[0]\n"
            "Water/Trigger[2]\n"
            "Water/Mesh[1]\n");
  EXPECT_EQ(world_.scenes().activeScene().Find("Water/Trigger[2]"), triggers[2]);
  EXPECT_EQ(world_.scenes().activeScene().Find("Water/Trigger"), triggers[0]) << "a plain name: the first";
  EXPECT_EQ(world_.scenes().activeScene().Find("Water/Mesh[1]"), bracketed) << "a whole name wins";
  EXPECT_EQ(ObjectTree::Explain("Water/Trigger[2]"), "");
  EXPECT_EQ(ObjectTree::Explain("Water/Trigger[1]"), "\"Water/Trigger[1]\" is inactive");
  // Three triggers have the numbers 0 to 2, so 3 is a miss and not a hidden object. The
  // suggestions carry the numbers needed to reach them.
  EXPECT_EQ(ObjectTree::Explain("Water/Trigger[3]"),
            "\"Water\" has no child \"Trigger[3]\"; its active children: \"Trigger[0]\", \"Trigger[2]\", \"Mesh[1]\"");
}

}  // namespace
