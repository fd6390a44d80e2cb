/*
 * A check for conditions that must hold, which does not depend on NDEBUG and so stays on in
 * release builds.
 */
#pragma once
// Programmer mistakes: a message that says what was done wrong, then abort.
#include <cstdio>
#include <cstdlib>

// The do/while makes it a single statement that fits an if without braces. The condition runs
// once; the message must be a C string.
#define ENGINE_ASSERT(condition, message)                                                                 \
  do {                                                                                                    \
    if (!(condition)) {                                                                                   \
      std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", __FILE__, __LINE__, #condition, message); \
      std::abort();                                                                                       \
    }                                                                                                     \
  } while (false)
