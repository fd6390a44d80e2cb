/*
 * Makes up a PvP opponent and its pours. The constructor picks a name and counters, then
 * InitBotData turns each level's perfect time into a wait and a hold, kept both as floats and as
 * text joined by underscores. SetRecords reads such text back into the floats.
 */
#include "game/pvp/EnemyData.h"

#include <charconv>
#include <memory>

#include "engine/base/Log.h"
#include "game/content/DataManager.h"
#include "game/content/LevelData.h"
#include "game/helpers/Numbers.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"

namespace {

// The shortest text that reads back as the same float.
std::string FloatText(float value) {
  // Ample room for the shortest form of a float; the "0" fallback keeps the joined text readable
  // by SetRecords.
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The bot holds its perfect time in 97 draws of 100, half a second too long
// in 1 and up to a tenth of a second short in 2.
float DrawHold(float perfect) {
  const float r = MyUtils::Rand(0.0f, 1.0f);
  // The narrow band is tested first because the next test would also catch it. With a perfect time
  // of 2, a draw of 0.005 holds 2.5, and 0.02 holds between 1.9 and 2.
  if (r < 0.01f) return perfect + 0.5f;
  if (r < 0.03f) return perfect - MyUtils::Rand(0.0f, 0.1f);
  return perfect;
}

}  // namespace

EnemyData::EnemyData() {
  DataManager& data = DataManager::Instance();
  const int index = MyUtils::Rand(0, data.GetNumBot());
  displayName = data.GetBotName(index);
  _avatarBase64 = Brimble::GetBotAvatarBase64(displayName);
  // The prefix is what CheckIsBot looks for, and so what makes avatarBase64 rebuild the picture
  // from the name.
  id = std::string(BOT_PREFIX) + displayName;
  userName = displayName;
  const UserData& user = UserData::Instance();
  // Whole-number division: 250 wins give an upper bound of 2, and fewer than 100 give 0.
  pvpWon = MyUtils::Rand(0, user.pvpWon / 100);
  pvpLost = MyUtils::Rand(0, user.pvpLost / 10);
  passed = 1;
}

void EnemyData::InitBotData(const std::vector<std::int32_t>& levelIds) {
  listLevelID = levelIds;
  listRecord.clear();
  record.clear();
  const int category = UserData::Instance().currentCategory;
  for (std::size_t k = 0; k < listLevelID.size(); ++k) {
    std::shared_ptr<const LevelData> level = DataManager::Instance().GetDataLevel(category, listLevelID[k]);
    // A level that cannot be found counts as 0 but still adds its pair, so level k stays at
    // indices 2k and 2k + 1.
    const float perfect = level ? level->minPerfetTime : 0;
    const float delay = 3 * perfect;
    const float hold = DrawHold(perfect);
    listRecord.push_back(delay);
    listRecord.push_back(hold);
    if (k > 0) record += "_";
    // Perfect times 2 and 1.5, both held exactly, give "6_2_4.5_1.5".
    record += FloatText(delay) + "_" + FloatText(hold);
  }
  isBot = true;
}

bool EnemyData::SetRecords(const std::string& r) {
  std::vector<float> parsed;
  std::string_view rest = r;
  while (true) {
    const std::size_t cut = rest.find('_');
    std::string_view piece = rest.substr(0, cut);
    float value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // The whole piece must be a number: "1.5x" fails, and so do an empty text and a trailing
    // underscore, which leave an empty piece.
    if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) {
      engine::LogWarning("EnemyData: recorded pour \"" + r + "\" has \"" + std::string(piece) +
                         "\", which is no number");
      return false;
    }
    parsed.push_back(value);
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  // Replaced only once every piece has parsed; the text behind Record() is not touched.
  listRecord = std::move(parsed);
  return true;
}

std::string EnemyData::avatarBase64() const {
  return CheckIsBot(id) ? Brimble::GetBotAvatarBase64(displayName) : _avatarBase64;
}
