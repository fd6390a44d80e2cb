/*
 * Keeps one process-wide screen size, which starts at the defaults and is replaced as a whole by
 * SetSize.
 */
#include "engine/platform/Screen.h"

#include "engine/base/Assert.h"

namespace engine {
namespace {

struct ScreenSize {
  int width = Screen::DEFAULT_WIDTH;
  int height = Screen::DEFAULT_HEIGHT;
};

// A function-local static exists from its first use, whatever the initialization order.
ScreenSize& Size() {
  static ScreenSize size;
  return size;
}

}  // namespace

int Screen::width() { return Size().width; }
int Screen::height() { return Size().height; }

void Screen::SetSize(int width, int height) {
  ENGINE_ASSERT(width >= 1 && height >= 1, "Screen size must be at least 1x1 pixels");
  Size() = {width, height};
}

}  // namespace engine
