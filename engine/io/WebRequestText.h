#pragma once
// Text helpers that WebRequest's two transports share (curl on the desktop,
// fetch in the browser).
#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/io/WebRequest.h"

namespace engine::web_request_text {

inline const char* MethodName(WebRequest::Method method) {
  switch (method) {
    case WebRequest::Method::Get: return "GET";
    case WebRequest::Method::Head: return "HEAD";
    case WebRequest::Method::Post: return "POST";
  }
  return "?";
}

// Header names and schemes compare in any letter case.
inline bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace engine::web_request_text
