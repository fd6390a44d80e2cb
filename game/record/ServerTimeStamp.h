#pragma once
// The time stamp of a world-time answer.
#include <optional>
#include <string>

// The stamp in the answer's member `param`: a number, or a text read as one
// (0 when it is not); nothing when the answer is no object with that member.
std::optional<double> ReadServerTimeStamp(const std::string& body, const std::string& param);
