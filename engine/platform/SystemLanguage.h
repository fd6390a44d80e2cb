#pragma once
// The device's language as the operating system reports it. Chinese has three
// values: plain Chinese when no script or region is given, and the simplified
// and traditional forms when the locale names one.
#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage {
  Unknown,
  Arabic,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

// "French", "ChineseSimplified".
std::string_view LanguageName(SystemLanguage language);

// A POSIX or BCP 47 locale ("fr_FR.UTF-8", "pt-BR", "zh_TW", "zh-Hans", "zh");
// Unknown for "C", "POSIX" and languages not listed above.
SystemLanguage LanguageFromLocale(std::string_view locale);

// A language name (any letter case) or a locale; nothing when it is neither.
std::optional<SystemLanguage> ParseLanguage(std::string_view text);

}  // namespace engine
