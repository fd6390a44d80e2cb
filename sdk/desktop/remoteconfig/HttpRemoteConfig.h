#pragma once
// Remote configuration from a web address: a fetch is a GET that must answer
// with a JSON object, whose members are the values (texts as they are, other
// values as their JSON text). Activated values are kept in
// "remote_config.json" in the data folder and are active again in the next
// run. Without an address a fetch fails as offline and no request is made.
// Server fetches are at least MIN_FETCH_INTERVAL_SECONDS apart on the
// engine's clock; an earlier one is throttled.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/DelayedCalls.h"
#include "sdk/clients/remoteconfig/RemoteConfigClient.h"

namespace engine {
class WebRequest;
}

namespace sdk {

class HttpRemoteConfig final : public RemoteConfigClient {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;
  static constexpr const char* FILE_NAME = "remote_config.json";
  static constexpr double MIN_FETCH_INTERVAL_SECONDS = 60;
  static constexpr float FETCH_TIMEOUT_SECONDS = 10;
  static constexpr unsigned MAX_ANSWER_BYTES = 1 << 20;

  HttpRemoteConfig(engine::World& world, const std::filesystem::path& dataFolder, std::string configUrl);
  ~HttpRemoteConfig() override;

  void SetDefaults(RemoteConfigDefaults defaults) override;
  void Fetch(std::function<void(const FetchResult&)> onFetched) override;
  bool Activate() override;
  double GetDouble(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;

  // The values of an answer's text; nothing (logged, naming `source`) when
  // it is not a JSON object.
  static std::optional<Values> ReadAnswer(std::string_view text, std::string_view source);

 private:
  void Answer(FetchResult result, std::function<void(const FetchResult&)> onFetched);
  FetchResult Read(const engine::WebRequest& request);
  const std::string* Find(std::string_view key) const;

  std::filesystem::path file_;
  std::string configUrl_;
  Values defaults_;
  Values active_;
  std::optional<Values> fetched_;
  std::shared_ptr<engine::WebRequest> request_;
  std::optional<double> lastServerFetch_;
  engine::DelayedCalls calls_;
};

}  // namespace sdk
