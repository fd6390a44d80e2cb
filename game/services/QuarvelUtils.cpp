#include "game/services/QuarvelUtils.h"

#include "sdk/clients/native/NativeLayer.h"

void QuarvelUtils::showToastOnUiThread(std::string_view toastContent) {
  toastString = toastContent;
  if (currentActivity) currentActivity->ShowToast(toastString);
}

void QuarvelUtils::Share(std::string_view text) {
  // With nothing to share, the clipboard keeps what the player copied.
  if (text.empty()) return;
  if (currentActivity) currentActivity->Share(text);
}
