#pragma once
#include <nlohmann/json_fwd.hpp>

#include "platform/anim/Animator.h"

namespace engine {

class LoadContext;

// Reads an Animator's template properties (the schema is in Animator.h). Sprites are looked
// up through the context; every mistake fails through ctx.Fail naming the key.
AnimatorDef ParseAnimatorDef(const nlohmann::json& props, LoadContext& ctx);

}  // namespace engine
