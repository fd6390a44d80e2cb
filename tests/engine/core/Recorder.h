#pragma once
// A behaviour that writes each lifecycle call it receives into a shared log,
// as "<object>.<Callback>", so tests can compare whole call orders.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace core_test {

using CallLog = std::vector<std::string>;

class Recorder : public engine::Behaviour {
  ENGINE_COMPONENT(Recorder)

 public:
  explicit Recorder(CallLog* log = nullptr) : log_(log) {}

  // Runs inside the named callback, after it has been logged.
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onEnable, onDisable, onDestroy;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", onEnable); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void FixedUpdate() override { Note("FixedUpdate", {}); }
  void LateUpdate() override { Note("LateUpdate", {}); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }
  void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(1)" : "Focus(0)", {}); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause(1)" : "Pause(0)", {}); }
  void OnApplicationQuit() override { Note("Quit", {}); }

 private:
  void Note(const char* what, const std::function<void(Recorder&)>& then) {
    if (log_) log_->push_back(gameObject()->name() + "." + what);
    if (then) then(*this);
  }
  CallLog* log_;
};

// The entries of `log` that end with one of the given callback names.
inline CallLog Only(const CallLog& log, std::initializer_list<std::string> callbacks) {
  CallLog kept;
  for (const std::string& entry : log)
    for (const std::string& callback : callbacks)
      if (entry.size() > callback.size() &&
          entry.compare(entry.size() - callback.size(), callback.size(), callback) == 0 &&
          entry[entry.size() - callback.size() - 1] == '.')
        kept.push_back(entry);
  return kept;
}

}  // namespace core_test
