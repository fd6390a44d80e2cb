// The player's card shows the avatar text's picture, or the name's initial
// on a blank picture, or the guest picture for a name without a letter.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/io/Base64.h"
#include "engine/io/Image.h"
#include "engine/io/Resources.h"
#include "engine/sprite/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/helpers/Numbers.h"
#include "game/pvp/PlayerPVP.h"
#include "game/pvp/PopupPvP.h"
#include "game/record/UserData.h"
#include "game/shell/AvatarText.h"
#include "testing/game/MatchFixture.h"

namespace {

// Checks which picture and initial a player's card shows for pairs of display name and avatar
// text. Two helpers make avatar texts by encoding an image as JPEG and then as Base64. For each
// pair the test fills the user record, starts a game, opens a match and looks at the card's
// texture and name label; the record is filled before the start so that the match opened
// afterwards reads it.
std::string JpegText(const engine::ImageData& picture) { return engine::Base64Encode(engine::EncodeJpeg(picture)); }

// Two halves of different colours: no flat picture.
engine::ImageData TwoTone() {
  engine::ImageData image = engine::ImageData::Filled(32, 32, 200, 40, 40, 255);
  // 32 * 16 * 4 = 2048 bytes cover the first 16 of the 32 rows at four bytes a pixel; offset 2 is
  // the third channel, raised here from 40 to 220.
  for (int i = 0; i < 32 * 16 * 4; i += 4) image.pixels[static_cast<std::size_t>(i) + 2] = 220;
  return image;
}

}  // namespace

TEST(MatchAvatar, TheCardShowsThePictureTheInitialOrTheGuest) {
  enum class Shows { Picture, Initial, Guest };
  struct Case {
    const char* name;
    std::string avatar;
    Shows shows;
    const char* letter;
  };
  // The flat JPEG is a valid picture, yet it must give the initial just as broken Base64 and
  // Base64 of other bytes do.
  const Case cases[] = {
      {"user42", "", Shows::Initial, "u"},
      {"42user", "", Shows::Guest, ""},
      {"Zoe", JpegText(TwoTone()), Shows::Picture, ""},
      {"Zoe", JpegText(engine::ImageData::Filled(32, 32, 90, 90, 200, 255)), Shows::Initial, "Z"},
      {"Mia", "not base64 at all!", Shows::Initial, "M"},
      {"Mia", engine::Base64Encode(std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'j', 'p', 'g'}), Shows::Initial, "M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.avatar.substr(0, 12));
    MyUtils::SeedRandom(3);
    match_fixture::MatchGame run;
    UserData::Instance().displayName = c.name;
    UserData::Instance().avatarBase64 = c.avatar;
    run.Start();
    PopupPvP* match = run.OpenMatch();
    ASSERT_NE(match, nullptr);
    run.game.Frames(1);
    const PlayerPVP* card = match->player.Get();
    ASSERT_NE(card, nullptr);
    const engine::Texture* shown = card->flagImage->texture().get();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(card->nameText->gameObject()->activeSelf(), c.shows == Shows::Initial);
    if (c.shows == Shows::Initial) {
      EXPECT_EQ(card->nameText->text(), c.letter);
    }
    const auto guest = engine::Resources::Load<engine::Texture>("flag/avatar_guest");
    // Compares addresses, so it relies on Resources giving the same texture object for the same
    // path.
    EXPECT_EQ(shown == guest.get(), c.shows == Shows::Guest);
    if (c.shows == Shows::Picture) {
      EXPECT_EQ(shown->width(), 32);
      // Rows 2 and 29 lie in different halves whichever end the rows are counted from.
      EXPECT_NE(shown->GetPixel(2, 2), shown->GetPixel(2, 29)) << "both halves are drawn";
    }
  }
}
