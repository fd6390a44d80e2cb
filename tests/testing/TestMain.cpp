// The entry point of every test executable. Tests draw off-screen and make
// no sound on the machine they run on; drivers the caller chose win.
#include <gtest/gtest.h>

#include <cstdlib>

// Under the sanitizers: the leak check's scan of dynamic thread-local
// storage reads a bogus block on this glibc once Mesa's drivers are loaded,
// and the check then crashes at exit in a test that passed. Without the
// sanitizers nothing calls this.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
