#pragma once
// Sits on a button that needs the network: every click checks the
// connection with one HEAD request and then runs onSuccess or onFailure. A
// new click calls off the check before it. The address is `ping_uri`, or the
// world-time service's address from the settings when that is empty; without
// either no request leaves the machine and the check fails.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class WebRequest;
}  // namespace engine

class ButtonRequireInternet : public engine::Behaviour {
  ENGINE_COMPONENT(ButtonRequireInternet)

 public:
  using Action = std::function<void()>;

  // The address a check uses when its own is empty.
  static void SetDefaultPingUri(std::string address);

  ButtonRequireInternet() = default;
  // A copy has no check on its way.
  ButtonRequireInternet(const ButtonRequireInternet& other);
  ~ButtonRequireInternet() override;

  // Keys: ping_uri, DEBUG_SUCCESS.
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void OnDestroy() override;

  void Invoked();

  std::string ping_uri;
  std::vector<Action> onSuccess;
  std::vector<Action> onFailure;
  bool DEBUG_SUCCESS = false;
  engine::Ref<engine::Button> button;
  std::shared_ptr<engine::WebRequest> req;

 private:
  engine::Sequence Check();
  void Drop();

  engine::SequenceHandle check;
};
