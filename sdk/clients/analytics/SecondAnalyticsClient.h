#pragma once
// The second analytics service: custom events that carry one parameter
// text, level progression events, ad events and custom user attributes.
// Main thread only.
#include <string_view>

namespace sdk {

enum class ProgressionStatus { Started, Completed, Failed };
enum class AdEventType { Interstitial, Reward, Banner };

class SecondAnalyticsClient {
 public:
  virtual ~SecondAnalyticsClient() = default;

  // `fields` is the event's one parameter text ("key=value;key=value;"), sent as it is.
  virtual void LogCustomEvent(std::string_view name, std::string_view fields = {}) = 0;
  virtual void LogProgressionEvent(ProgressionStatus status, std::string_view environment, std::string_view level) = 0;
  // `network` is the label of the ad network that served the ad.
  virtual void LogAdEvent(AdEventType type, std::string_view placement, std::string_view adUnitId,
                          std::string_view network) = 0;
  virtual void SetCustomUserAttribute(std::string_view name, std::string_view value) = 0;
};

}  // namespace sdk
