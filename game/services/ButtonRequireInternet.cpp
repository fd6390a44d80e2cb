/*
 * A click stops the running check, aborts its request and starts a new sequence that waits for the
 * answer without blocking the game, then runs one of the two action lists. The sequence and Drop
 * share `req`, so the sequence must be stopped before the request is released. Destruction also
 * goes through Drop.
 */
#include "game/services/ButtonRequireInternet.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/io/WebRequest.h"
#include "engine/ui/Button.h"

namespace {

constexpr float PING_TIMEOUT_SECONDS = 5;

std::string& DefaultPingUri() {
  static std::string address;
  return address;
}

void RunAll(const std::vector<ButtonRequireInternet::Action>& actions) {
  for (const auto& action : actions) {
    // Calling an empty std::function throws, so unset entries are skipped.
    if (action) action();
  }
}

}  // namespace

void ButtonRequireInternet::SetDefaultPingUri(std::string address) { DefaultPingUri() = std::move(address); }

// `button`, `req` and `check` stay empty; the copy's own Awake finds its button.
ButtonRequireInternet::ButtonRequireInternet(const ButtonRequireInternet& other)
    : Behaviour(other),
      ping_uri(other.ping_uri),
      onSuccess(other.onSuccess),
      onFailure(other.onFailure),
      DEBUG_SUCCESS(other.DEBUG_SUCCESS) {}

ButtonRequireInternet::~ButtonRequireInternet() { Drop(); }

void ButtonRequireInternet::Configure(const engine::Properties& properties) {
  ping_uri = properties.String("ping_uri", ping_uri);
  DEBUG_SUCCESS = properties.Bool("DEBUG_SUCCESS", DEBUG_SUCCESS);
}

void ButtonRequireInternet::Awake() {
  button = GetComponent<engine::Button>();
  if (!button) {
    engine::LogError("ButtonRequireInternet on " + gameObject()->HierarchyPath() + " has no button to sit on");
    return;
  }
  button->onClick.AddListener([this] { Invoked(); });
}

void ButtonRequireInternet::OnDestroy() { Drop(); }

void ButtonRequireInternet::Drop() {
  if (req) req->Abort();
  req.reset();
}

void ButtonRequireInternet::Invoked() {
  // Stopped first, because its wait condition dereferences `req`, which Drop resets.
  StopSequence(check);
  Drop();
  check = StartSequence(Check());
}

engine::Sequence ButtonRequireInternet::Check() {
  // Read on each check, so a changed address applies from the next click.
  const std::string address = ping_uri.empty() ? DefaultPingUri() : ping_uri;
  bool online = false;
  if (!address.empty()) {
    req = engine::WebRequest::Head(address);
    req->SetTimeout(PING_TIMEOUT_SECONDS);
    req->Send();
    co_await engine::Until([this] { return req->isDone(); });
    // An answer of any status means the network is there.
    online = req->result() != engine::WebRequest::Result::ConnectionError;
    req.reset();
  }
  // DEBUG_SUCCESS overrides only the outcome; the request is still sent and awaited.
  RunAll(online || DEBUG_SUCCESS ? onSuccess : onFailure);
}
