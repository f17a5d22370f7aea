#pragma once
#include <optional>
#include <string_view>

namespace engine {

// Where content sits inside its rect: text in a label, children in a layout group.
enum class Alignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// 0 left, 0.5 centre, 1 right.
float HorizontalFraction(Alignment alignment);
// Measured from the top: 0 upper, 0.5 middle, 1 lower.
float VerticalFractionFromTop(Alignment alignment);

// Template names: "upperLeft" (or "UpperLeft"), ..., and the short forms "left", "center",
// "right" (middle row), "top"/"bottom" (centre column). None for anything else.
std::optional<Alignment> ParseAlignment(std::string_view name);

}  // namespace engine
