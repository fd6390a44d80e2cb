// The rating prompt in the running game: its stars, the store rule, the record.
#include <gtest/gtest.h>

#include "ServicesGame.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/rating/PopupRating.h"

namespace {

constexpr const char* RATING = "Game/Canvas/Popups/Popup Rating";

// Starts a game with the rating prompt fetched but not yet shown, and collects each address the
// game opens instead of passing it to the platform.
class RatingTest : public ::testing::Test {
 protected:
  RatingTest() {
    engine::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    run.Start();
    // The cast gives null when the popup is missing or of another type, which is why the tests
    // check the pointer before using it.
    rating = dynamic_cast<PopupRating*>(run.game.controller().GetPopup(Brimble::POPUP_RATING, true));
  }
  // The opener holds this fixture, so it is taken away before the members it writes to are
  // destroyed.
  ~RatingTest() override { engine::Application::SetUrlOpener(nullptr); }

  // Each active star adds 1 and each inactive one 0.
  int LitStars() const {
    int lit = 0;
    for (const auto& star : rating->listStars) lit += star->activeSelf();
    return lit;
  }

  services_test::ServicesGame run;
  std::vector<std::string> opened;
  PopupRating* rating = nullptr;
};

TEST_F(RatingTest, ItOpensWithFiveStarsAndALiveSubmitButton) {
  ASSERT_NE(rating, nullptr);
  // Switched off first, so the check below proves that Show turns the button on.
  rating->submitButton->SetInteractable(false);
  rating->Show(true);
  run.game.Frames(1);
  EXPECT_EQ(LitStars(), 5);
  EXPECT_TRUE(rating->submitButton->interactable());
  ASSERT_TRUE(run.game.Tap(std::string(RATING) + "/Panel/Stars/Star2"));
  EXPECT_EQ(LitStars(), 2);
  EXPECT_EQ(rating->totalStars, 2);
  EXPECT_EQ(run.Named("second_analytics", "button_click").size(), 2u) << "one rate_star on opening, one tapped";
}

TEST_F(RatingTest, FourStarsAndMoreSendThePlayerToTheStore) {
  struct Case {
    int stars;
    bool toStore;
  };
  // 3 and 4 stand on the two sides of the store rule; 1 and 5 are its ends.
  const Case cases[] = {{1, false}, {3, false}, {4, true}, {5, true}};
  ASSERT_NE(rating, nullptr);
  for (const Case& c : cases) {
    // The list is compared whole, so an address left from the case before would fail this one.
    opened.clear();
    // Every showing is a fresh copy of the screen.
    rating = dynamic_cast<PopupRating*>(run.game.controller().GetPopup(Brimble::POPUP_RATING, true));
    rating->Show(true);
    run.game.Frames(1);
    ASSERT_TRUE(run.game.Tap(std::string(RATING) + "/Panel/Stars/Star" + std::to_string(c.stars)));
    ASSERT_TRUE(run.game.Tap(std::string(RATING) + "/Panel/Submit")) << c.stars;
    EXPECT_EQ(opened, c.toStore ? std::vector<std::string>{"market://details?id=com.quarvel.brimble"}
                                : std::vector<std::string>{})
        << c.stars;
    EXPECT_EQ(UserData::Instance().lastStarRating, c.stars);
    run.game.Frames(30);
    engine::GameObject* thanks = rating->gameObject()->Find("Thanks");
    ASSERT_NE(thanks, nullptr);
    EXPECT_TRUE(thanks->activeSelf()) << c.stars << ": the thanks follow the submit";
    rating->OKHandler();
    run.game.Seconds(1);
  }
  // Dropping the instance makes the next call read the saved record; 5 is the rating of the last
  // case.
  UserData::ResetInstance();
  EXPECT_EQ(UserData::Instance().lastStarRating, 5) << "the rating is saved with the record";
}

TEST_F(RatingTest, OkClosesThePrompt) {
  ASSERT_NE(rating, nullptr);
  rating->Show(true);
  run.game.Frames(1);
  ASSERT_TRUE(run.game.Tap(std::string(RATING) + "/Panel/Submit"));
  run.game.Frames(20);
  ASSERT_TRUE(run.game.Tap(std::string(RATING) + "/Thanks/OK"));
  run.game.Seconds(1);
  // Passing false asks for the popup without making one, so null means it is really gone.
  EXPECT_EQ(run.game.controller().GetPopup(Brimble::POPUP_RATING, false), nullptr) << "faded out and gone";
  std::vector<services_test::Report> clicks = run.Named("analytics", "button_click");
  ASSERT_GE(clicks.size(), 2u);
  // Counted from the end, so earlier clicks do not matter but the order of these two does. The
  // size check above keeps the subtraction from going below zero.
  EXPECT_EQ(clicks[clicks.size() - 2]["parameters"]["ui_name"], "rate_submit");
  EXPECT_EQ(clicks.back()["parameters"]["ui_name"], "rate_ok");
}

}  // namespace
