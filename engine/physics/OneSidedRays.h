#pragma once
// Box2D's own ray casts treat chain loops as two-sided, while its contacts
// let bodies in from the open side. Ray casts that walk the broad phase ask
// this to let rays through from the open side too.
#include <box2d/box2d.h>

namespace engine {

// Whether a ray going along `direction` that meets child `childIndex` of
// `fixture` comes from the open side of a chain edge (so it passes).
inline bool PassesChainFromOpenSide(const b2Fixture& fixture, int32 childIndex, b2Vec2 direction) {
  if (fixture.GetType() != b2Shape::e_chain) return false;
  b2EdgeShape edge;
  static_cast<const b2ChainShape*>(fixture.GetShape())->GetChildEdge(&edge, childIndex);
  b2Vec2 along = b2Mul(fixture.GetBody()->GetTransform().q, edge.m_vertex2 - edge.m_vertex1);
  b2Vec2 solidSide(along.y, -along.x);
  return b2Dot(solidSide, direction) >= 0;
}

}  // namespace engine
