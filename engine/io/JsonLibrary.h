#pragma once
// nlohmann/json, with its parser and writer compiled once (JsonLibrary.cpp)
// rather than in every file that reads or writes JSON, where they cost seconds
// of a sanitized Debug build. Include this instead of <nlohmann/json.hpp>.
#include <nlohmann/json.hpp>
#include <string>

namespace nlohmann::detail {

using string_input = iterator_input_adapter<std::string::const_iterator>;
using char_input = iterator_input_adapter<const char*>;

#define BRIMBLE_JSON_PARSING(KEYWORD, INPUT)                                                 \
  KEYWORD template class lexer<json, INPUT>;                                                 \
  KEYWORD template class parser<json, INPUT>;                                                \
  KEYWORD template bool parser<json, INPUT>::sax_parse_internal(json_sax_dom_parser<json>*); \
  KEYWORD template bool parser<json, INPUT>::sax_parse_internal(json_sax_dom_callback_parser<json>*);

// Parsing std::string and char ranges (string_view, literals).
BRIMBLE_JSON_PARSING(extern, string_input)
BRIMBLE_JSON_PARSING(extern, char_input)
extern template class json_sax_dom_parser<json>;
extern template class json_sax_dom_callback_parser<json>;
extern template class serializer<json>;
extern template class serializer<ordered_json>;

}  // namespace nlohmann::detail
