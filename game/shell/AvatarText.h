#pragma once
// Avatars travel between records and screens as text: the Base64 form of the
// picture encoded as JPEG at the encoder's default quality.
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Texture;
}

// The avatar text of a picture; empty for a picture without pixels.
std::string AvatarTextOf(const engine::Texture& picture);
// The picture an avatar text carries (JPEG or PNG bytes), or nullptr with a
// log line naming `where` when the text is not Base64 or not a picture.
std::shared_ptr<engine::Texture> AvatarPictureOf(std::string_view text, std::string_view where);
