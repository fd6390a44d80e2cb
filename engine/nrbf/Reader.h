#pragma once
// Reads one MS-NRBF stream, as .NET's BinaryFormatter writes it, into a Graph.
// Reading stops at MessageEnd; bytes after it are ignored (Graph::streamSize
// tells where the stream ended). Damaged, truncated or hostile input gives an
// error naming what was wrong and its offset; allocations stay proportional
// to the input, so a length larger than the bytes left is an error.
#include <string_view>

#include "engine/nrbf/Decoder.h"
#include "engine/nrbf/Result.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

Result<Graph> Read(std::string_view bytes);

}  // namespace engine::nrbf
