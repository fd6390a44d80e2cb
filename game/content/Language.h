#pragma once
// The languages of the texts; a language's value is its column in the
// language table.
#include "engine/platform/SystemLanguage.h"

enum class Language { US = 1, China = 2, German = 3, French = 4, Portuguese = 5, Russia = 6, Spanish = 7, Max = 8 };

// Only plain Chinese reads the Chinese column; its simplified and traditional
// forms, like every language without a column, read US.
Language LanguageForDevice(engine::SystemLanguage device);
