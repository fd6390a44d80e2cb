#pragma once
// The bot of a PvP match: a name and avatar from the shipped tables, win and
// loss counters scaled from the player's, and a recorded pour per level (how
// long it waits before pouring and how long it holds).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class EnemyData {
 public:
  static constexpr std::string_view BOT_PREFIX = "Bot ";

  // A fresh random bot from the name table; no levels and no record yet.
  EnemyData();

  // Keeps the levels and draws a new recorded pour for them, each looked up
  // in UserData.currentCategory.
  void InitBotData(const std::vector<std::int32_t>& levelIds);
  void SetListLevelID(const std::vector<std::int32_t>& levelIds) { listLevelID = levelIds; }
  // Reads the text form back into listRecord. False, with a log line and
  // listRecord unchanged, when a piece is not a number.
  bool SetRecords(const std::string& r);
  static bool CheckIsBot(std::string_view id) { return id.starts_with(BOT_PREFIX); }

  // A bot's avatar is rebuilt from its name on every read.
  std::string avatarBase64() const;
  void SetAvatarBase64(std::string text) { _avatarBase64 = std::move(text); }
  // "delay_hold_delay_hold…", one pair per level.
  const std::string& Record() const { return record; }

  std::string id;
  std::string userName;
  std::string displayName;
  std::string _avatarBase64;
  std::int32_t pvpWon = 0;
  std::int32_t pvpLost = 0;
  std::int32_t passed = 0;
  bool isBot = false;
  std::vector<std::int32_t> listLevelID;
  std::vector<float> listRecord;

 private:
  std::string record;
};
