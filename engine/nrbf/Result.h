#pragma once
// What reading a stream or binding a record gives back: the value, or what
// went wrong and where. Nothing in engine/nrbf throws.
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

#include "engine/base/Assert.h"

namespace engine::nrbf {

struct Error {
  static constexpr std::size_t NO_OFFSET = static_cast<std::size_t>(-1);
  std::string message;
  std::size_t offset = NO_OFFSET;  // byte offset in the stream, when it is about one

  std::string ToString() const {
    return offset == NO_OFFSET ? message : message + " at offset " + std::to_string(offset);
  }
};

template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() {
    ENGINE_ASSERT(ok(), "value() of a failed result");
    return std::get<0>(state_);
  }
  const Error& error() const {
    ENGINE_ASSERT(!ok(), "error() of a successful result");
    return std::get<1>(state_);
  }

 private:
  std::variant<T, Error> state_;
};

}  // namespace engine::nrbf
