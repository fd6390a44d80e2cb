/*
 * Keeps the open scopes as a stack linked through previous_: construction pushes and destruction
 * pops, so scopes must close in reverse order of opening, and a report raises only the innermost
 * scope's count.
 */
#include "engine/ui/ContentErrors.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

ContentErrorScope*& Innermost() {
  static ContentErrorScope* scope = nullptr;
  return scope;
}

}  // namespace

ContentErrorScope::ContentErrorScope() : previous_(Innermost()) { Innermost() = this; }

ContentErrorScope::~ContentErrorScope() { Innermost() = previous_; }

ContentErrorScope* ContentErrorScope::Current() { return Innermost(); }

void ReportContentError(std::string_view context, std::string_view what) {
  std::string line = context.empty() ? std::string(what) : std::string(context) + ": " + std::string(what);
  LogError(line);
  if (ContentErrorScope* scope = Innermost()) ++scope->errors_;
}

}  // namespace engine
