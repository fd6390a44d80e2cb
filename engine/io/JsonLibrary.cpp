/*
 * Instantiates the templates the header declares extern; the empty macro argument drops the extern
 * keyword.
 */
#include "engine/io/JsonLibrary.h"

namespace nlohmann::detail {

BRIMBLE_JSON_PARSING(, string_input)
BRIMBLE_JSON_PARSING(, char_input)
template class json_sax_dom_parser<json>;
template class json_sax_dom_callback_parser<json>;
template class serializer<json>;
template class serializer<ordered_json>;

}  // namespace nlohmann::detail
