#pragma once
// The liquid surface inside the shape; the pour moves it up as the shape
// fills. Its spring-chain surface lives on this object.
#include "engine/core/Behaviour.h"

class Water : public engine::Behaviour {
  ENGINE_COMPONENT(Water)
};
