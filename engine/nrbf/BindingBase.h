#pragma once
#include <cstddef>
#include <string>

#include "engine/nrbf/Value.h"

namespace engine::nrbf {

// What the stream side needs to know of a binding, whatever its record type.
class BindingBase {
 public:
  explicit BindingBase(std::string className) : className_(std::move(className)) {}
  virtual ~BindingBase() = default;

  const std::string& ClassName() const { return className_; }
  virtual std::size_t FieldCount() const = 0;
  virtual const std::string& FieldName(std::size_t field) const = 0;
  // The layout of the class as written, its classes in `library`.
  virtual ClassLayout MakeLayout(const std::string& library) const = 0;

 private:
  std::string className_;
};

}  // namespace engine::nrbf
