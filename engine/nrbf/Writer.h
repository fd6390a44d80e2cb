#pragma once
// Writes a Graph as .NET's BinaryFormatter does: the header, each library
// once before its first use, the root, then every referenced object as a
// record of its own in breadth-first order, then MessageEnd. Ids follow
// .NET's counter, so a graph read from a .NET stream is written back byte for
// byte. The first object of a class carries its layout; later ones reuse it
// (ClassWithId). Runs of empty slots in one-dimensional arrays become the
// null-run records.
#include <string>

#include "engine/nrbf/Value.h"

namespace engine::nrbf {

// The graph's root must be set. Values must fit their declared types (a
// Primitive member holds a Primitive of that type); a mismatch is a
// programmer mistake and asserts.
std::string Write(const Graph& graph);

}  // namespace engine::nrbf
