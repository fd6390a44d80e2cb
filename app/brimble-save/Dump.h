#pragma once
// Any NRBF stream as JSON: the root's id and every object reachable from it,
// in the order the stream lists them. Strings and primitive arrays are shown
// where they are used; class objects and arrays of references are listed once
// and referred to as {"$ref": id}; runs of empty array slots as {"nulls": n}.
#include "engine/io/JsonLibrary.h"
#include "engine/nrbf/Value.h"

nlohmann::ordered_json DumpGraph(const engine::nrbf::Graph& graph);
