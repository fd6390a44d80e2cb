#pragma once
// The phone's own application layer as the game reaches it: short messages
// (toasts) and sharing. `currentActivity` is the native layer the app hands
// over; without one nothing is shown.
#include <string>
#include <string_view>

namespace sdk {
class NativeLayer;
}

class QuarvelUtils {
 public:
  static inline std::string toastString;
  static inline sdk::NativeLayer* currentActivity = nullptr;

  static void showToastOnUiThread(std::string_view toastContent);
  // Hands the text to the platform's sharing.
  static void Share(std::string_view text);
};
