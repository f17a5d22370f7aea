#pragma once
// The sets of blend loops this build may hold, each null where the build or the processor
// has not got what it needs (see PixelBlend.h).
#include "platform/app/render/PixelBlend.h"

namespace engine {

const BlendRows* ScalarBlendRows();
const BlendRows* Sse2BlendRows();
const BlendRows* Avx2BlendRows();

}  // namespace engine
