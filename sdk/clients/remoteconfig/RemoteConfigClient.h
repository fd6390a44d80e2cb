#pragma once
// Remote configuration: values by key, with defaults registered by the game.
// Fetched values wait until they are activated; the active values outlive the
// run. Main thread only; fetch results come in a later frame.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

enum class FetchStatus { Success, Pending, Failure };
enum class FetchFailureReason { None, Error, Throttled };

struct FetchResult {
  FetchStatus status = FetchStatus::Failure;
  FetchFailureReason failureReason = FetchFailureReason::None;
  // When a throttled fetch may be made again.
  std::chrono::system_clock::time_point throttledUntil;
};

using RemoteConfigDefaults = std::vector<std::pair<std::string, std::variant<double, std::string>>>;

class RemoteConfigClient {
 public:
  virtual ~RemoteConfigClient() = default;

  // Replaces the defaults: the values of keys that have no active value.
  virtual void SetDefaults(RemoteConfigDefaults defaults) = 0;
  // Asks the server for fresh values, never a cached answer. A fetch made
  // while another is on its way ends as Pending.
  virtual void Fetch(std::function<void(const FetchResult&)> onFetched) = 0;
  // Makes the values of the last successful fetch the active ones; false
  // when no fetched values were waiting.
  virtual bool Activate() = 0;
  // The active value of the key, else its default; 0 when there is neither
  // or it is not a number.
  virtual double GetDouble(std::string_view key) const = 0;
  // The same as text; empty when there is neither.
  virtual std::string GetString(std::string_view key) const = 0;
};

}  // namespace sdk
