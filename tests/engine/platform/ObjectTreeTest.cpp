/*
 * Checks the text that ObjectTree returns for a path: the reason it cannot be reached, and the
 * listing of active objects from that path down. The fixture builds one small scene in its
 * constructor and the tests only read it. ObjectTree is called statically and is never handed the
 * world, so it finds the objects by itself. Expected strings are compared whole, which makes
 * wording, quotes and sibling order part of the contract.
 */
#include "engine/platform/ObjectTree.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::ObjectTree;

// Game/Canvas/Popups with a shown menu (its Start button takes clicks) and a
// hidden level grid; a kept object from an earlier scene.
class ObjectTreeTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so world_ already exists when the first object
  // is created.
  ObjectTreeTest() {
    GameObject* game = GameObject::Create("Game");
    GameObject* popups = GameObject::Create("Popups", GameObject::Create("Canvas", game));
    GameObject* menu = GameObject::Create("Popup Main Menu", popups);
    GameObject::Create("Start", menu);
    GameObject::Create("Title", menu);
    GameObject::Create("Popup Levels", popups)->SetActive(false);
    GameObject* kept = GameObject::Create("Sound Manager");
    world_.scenes().DontDestroyOnLoad(kept);
  }

  static bool IsStart(const GameObject& object) { return object.name() == "Start"; }

  engine::World world_;
};

TEST_F(ObjectTreeTest, AMissNamesTheDeepestPartThatExistsAndItsActiveChildren) {
  // The Popup Levels row asks for a child that does not exist, yet expects "is inactive": an
  // inactive parent is reported before its children are searched.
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
  // An empty string means the path leads to an active object, so there is nothing to explain.
  EXPECT_EQ(ObjectTree::Explain("Game/Canvas/Popups/Popup Main Menu/Start"), "");
  EXPECT_EQ(ObjectTree::Explain("Sound Manager"), "") << "objects kept across loads are found too";
}

TEST_F(ObjectTreeTest, PrintsTheActiveObjectsWithTheirPathsAndClicks) {
  EXPECT_EQ(ObjectTree::Print("", IsStart),
            "Game\n"
            "Game/Canvas\n"
            "Game/Canvas/Popups\n"
            "Game/Canvas/Popups/Popup Main Menu\n"
            "Game/Canvas/Popups/Popup Main Menu/Start [click]\n"
            "Game/Canvas/Popups/Popup Main Menu/Title\n"
            "Sound Manager\n");
  EXPECT_EQ(ObjectTree::Print("Game/Canvas/Popups/Popup Main Menu", IsStart),
            "Game/Canvas/Popups/Popup Main Menu\n"
            "Game/Canvas/Popups/Popup Main Menu/Start [click]\n"
            "Game/Canvas/Popups/Popup Main Menu/Title\n");
  // An inactive starting object prints nothing, not even its own line.
  EXPECT_EQ(ObjectTree::Print("Game/Canvas/Popups/Popup Levels", IsStart), "");
}

}  // namespace
