#include <cstdio>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

int main() {
  engine::Log(engine::Application::ProductName() + " v" + engine::Application::Version());
  return 0;
}
