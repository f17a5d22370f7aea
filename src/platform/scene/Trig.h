#pragma once

namespace engine {

struct SinCos {
    float sin = 0.0f;
    float cos = 1.0f;
};

// The sine and cosine of an angle in degrees, the same on every build.
//
// The C library's sin and cos are only promised to be close, and glibc (desktop) and musl
// (browser) round some angles differently; a bullet fanned out by a few degrees would then fly
// a last bit apart and, frames later, hit another block. This one uses nothing but adds,
// multiplies, one division and floor, which IEEE arithmetic rounds alike everywhere, and it is
// exact at every quarter turn.
SinCos SinCosDegrees(float degrees);

}  // namespace engine
