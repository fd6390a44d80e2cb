/*
 * Converts between SystemLanguage values, their names and locale strings, by linear search over
 * one table. LanguageFromLocale splits a locale into a language code and the rest, settles Chinese
 * and a few alternative codes itself and looks the others up. ParseLanguage tries the names first
 * and falls back on it. Text is compared in lower case, so the case of the input does not matter.
 */
#include "engine/platform/SystemLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <string>

namespace engine {
namespace {

struct LanguageEntry {
  SystemLanguage language;
  std::string_view name;
  std::string_view code;  // ISO 639-1
};

// An empty code marks a row that no locale finds through the table: the two Chinese forms come
// from ChineseVariant instead. The views point at string literals, so a name handed out by
// LanguageName stays valid.
constexpr std::array<LanguageEntry, 31> LANGUAGES{{
    {SystemLanguage::Unknown, "Unknown", ""},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Czech, "Czech", "cs"},
    {SystemLanguage::Danish, "Danish", "da"},
    {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Finnish, "Finnish", "fi"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},
    {SystemLanguage::Greek, "Greek", "el"},
    {SystemLanguage::Hebrew, "Hebrew", "he"},
    {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Hungarian, "Hungarian", "hu"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Norwegian, "Norwegian", "no"},
    {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Romanian, "Romanian", "ro"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Swedish, "Swedish", "sv"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
}};

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, which non-ASCII bytes can be when char is signed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Compares whole parts between separators: "hant-hk" is tried as "hant", then as "hk", while
// "hansx" does not match "hans". An empty rest has no parts and gives false.
bool HasPart(std::string_view rest, std::initializer_list<std::string_view> parts) {
  while (!rest.empty()) {
    std::size_t end = rest.find_first_of("_-");
    std::string_view part = rest.substr(0, end);
    if (std::find(parts.begin(), parts.end(), part) != parts.end()) return true;
    // Without the npos case, end + 1 would wrap to 0 and the loop would see the same text for
    // ever.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return false;
}

// rest is what follows "zh": a script and/or a region, lower case.
SystemLanguage ChineseVariant(std::string_view rest) {
  // Simplified is tried first, so "hans-hk" is simplified although "hk" alone means traditional.
  if (HasPart(rest, {"hans", "cn", "sg"})) return SystemLanguage::ChineseSimplified;
  if (HasPart(rest, {"hant", "tw", "hk", "mo"})) return SystemLanguage::ChineseTraditional;
  return SystemLanguage::Chinese;
}

}  // namespace

std::string_view LanguageName(SystemLanguage language) {
  for (const auto& entry : LANGUAGES) {
    if (entry.language == language) return entry.name;
  }
  return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
  // Drop the encoding and modifier of POSIX locales ("de_DE.UTF-8@euro").
  locale = locale.substr(0, locale.find_first_of(".@"));
  // This string has to outlive text, code and rest, which are views into it.
  std::string lower = Lower(locale);
  std::string_view text = lower;
  // "pt-BR" gives the code "pt" and the rest "br"; the rest is used for Chinese only, so "pt" and
  // "pt-BR" end up the same.
  std::size_t split = text.find_first_of("_-");
  std::string_view code = text.substr(0, split);
  std::string_view rest = split == std::string_view::npos ? std::string_view() : text.substr(split + 1);
  if (code.empty()) return SystemLanguage::Unknown;
  if (code == "zh") return ChineseVariant(rest);
  // The two written forms of Norwegian have codes of their own, while the table holds only "no".
  if (code == "nb" || code == "nn") return SystemLanguage::Norwegian;
  if (code == "iw") return SystemLanguage::Hebrew;  // the code older systems still report
  if (code == "in") return SystemLanguage::Indonesian;
  for (const auto& entry : LANGUAGES) {
    // Rows without a code are passed over. "C" and "POSIX" match no row and end as Unknown.
    if (!entry.code.empty() && entry.code == code) return entry.language;
  }
  return SystemLanguage::Unknown;
}

// The name "Unknown" is itself in the table, so it parses to SystemLanguage::Unknown, while text
// that is neither a name nor a known locale gives nullopt.
std::optional<SystemLanguage> ParseLanguage(std::string_view text) {
  std::string lower = Lower(text);
  for (const auto& entry : LANGUAGES) {
    if (Lower(entry.name) == lower) return entry.language;
  }
  // The names of the game's text columns are taken too.
  if (lower == "us") return SystemLanguage::English;
  if (lower == "china") return SystemLanguage::Chinese;
  if (lower == "russia") return SystemLanguage::Russian;
  SystemLanguage fromLocale = LanguageFromLocale(text);
  // Here Unknown can only mean that no language was recognised, since the name was already matched
  // above.
  if (fromLocale == SystemLanguage::Unknown) return std::nullopt;
  return fromLocale;
}

}  // namespace engine
