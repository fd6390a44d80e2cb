#pragma once
// The analytics service: events with named parameters, and user properties.
// Main thread only; answers come in a later frame, on the main thread.
#include <functional>
#include <span>
#include <string_view>

#include "sdk/clients/analytics/AnalyticsParameter.h"

namespace sdk {

enum class DependencyStatus { Available, Unavailable };

class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;

  // Checks that the service has what it needs to run.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> onChecked) = 0;
  // Parameters keep their order.
  virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) = 0;
  virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
};

}  // namespace sdk
