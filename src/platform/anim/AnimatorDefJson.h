#pragma once
#include "platform/anim/Animator.h"

namespace engine {

class PropsReader;

// Reads an Animator's template properties (the schema is in Animator.h), offsets in design
// units. Sprites are looked up through the reader; every mistake fails through it naming the key.
AnimatorDef ParseAnimatorDef(const PropsReader& reader);

}  // namespace engine
