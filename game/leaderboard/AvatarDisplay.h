#pragma once
// Shows a user's avatar: the picture its Base64 text carries, or, for a
// missing or one-colour picture, the name's first letter on that picture
// (the guest picture when the name starts with no letter).
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace MyUtils {

inline constexpr const char* GUEST_AVATAR = "flag/avatar_guest";

void ShowAvatar(const std::string& base64, engine::Image* avatar, const std::string& name, engine::Text* nameText);

}  // namespace MyUtils
