#pragma once
// What a behaviour derives from, beside Behaviour, to hear of the triggers
// its object or its rigidbody's object overlaps: the physics sends the
// messages to every enabled behaviour there that is a TriggerReceiver.
namespace engine {

class Collider2D;

class TriggerReceiver {
 public:
  virtual ~TriggerReceiver() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
  virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
  virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

}  // namespace engine
