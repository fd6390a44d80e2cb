#pragma once
// Content errors found while a template is being built. The template loader
// opens a scope around building and waking the tree; components (and
// RequireChild) report into the innermost open scope as well as the log, so a
// broken template builds nothing. Outside a scope a report is only logged.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Properties.h"

namespace engine {

class ContentErrorScope {
 public:
  ContentErrorScope();
  ~ContentErrorScope();
  ContentErrorScope(const ContentErrorScope&) = delete;
  ContentErrorScope& operator=(const ContentErrorScope&) = delete;

  int errorCount() const { return errors_; }
  static ContentErrorScope* Current();

 private:
  friend void ReportContentError(std::string_view context, std::string_view what);
  ContentErrorScope* previous_;
  int errors_ = 0;
};

// Logs "<context>: <what>" as an error and counts it in the open scope.
void ReportContentError(std::string_view context, std::string_view what);
inline void ReportContentError(const Properties& where, std::string_view what) {
  ReportContentError(where.Context(), what);
}

// A setting written as one of a few names ("filled", "radial"); a missing key
// gives the fallback, an unknown name is reported and gives the fallback.
template <class E>
E EnumProperty(const Properties& properties, std::string_view key,
               std::initializer_list<std::pair<std::string_view, E>> names, E fallback) {
  if (!properties.Has(key)) return fallback;
  std::string value = properties.String(key);
  for (const auto& [name, e] : names) {
    if (name == value) return e;
  }
  std::string known;
  for (const auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.first);
  ReportContentError(properties, std::string(key) + " \"" + value + "\" is not one of: " + known);
  return fallback;
}

}  // namespace engine
