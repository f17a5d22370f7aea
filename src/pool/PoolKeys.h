#pragma once

namespace blockshot {

// The pool keys shared by everything that takes objects from the pool or hands them back.
namespace PoolKeys {
inline constexpr int Bullet = 1001;
inline constexpr int Enemy = 1002;
inline constexpr int CrumpleZone = 1003;
inline constexpr int PlayerDeath = 1004;
inline constexpr int ScreenRow = 1005;  // attribute rows and suit cells; never handed back
inline constexpr int Item = 1006;
inline constexpr int Sound = 1007;
inline constexpr int Excellent = 1008;
inline constexpr int Boom = 1009;
}  // namespace PoolKeys

}  // namespace blockshot
