#pragma once
// What the phone's own application layer does for the game: app-open ads,
// short on-screen messages and sharing. Main thread only.
#include <string_view>

namespace sdk {

class NativeLayer {
 public:
  virtual ~NativeLayer() = default;

  // Loads an app-open ad and shows it once it has loaded.
  virtual void ShowAppOpenAds() = 0;
  // A short message over the game that goes away by itself.
  virtual void ShowToast(std::string_view text) = 0;
  virtual void Share(std::string_view text) = 0;
};

}  // namespace sdk
