#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace sdk {

// One named value of an analytics event: a text or a number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t, double> value;
};

}  // namespace sdk
