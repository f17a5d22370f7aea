#include "platform/ui/Alignment.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine {

float HorizontalFraction(Alignment alignment) {
    switch (static_cast<int>(alignment) % 3) {
        case 0: return 0.0f;
        case 1: return 0.5f;
        default: return 1.0f;
    }
}

float VerticalFractionFromTop(Alignment alignment) {
    switch (static_cast<int>(alignment) / 3) {
        case 0: return 0.0f;
        case 1: return 0.5f;
        default: return 1.0f;
    }
}

std::optional<Alignment> ParseAlignment(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Alignment>, 14> kNames{{
        {"upperleft", Alignment::UpperLeft},     {"uppercenter", Alignment::UpperCenter},
        {"upperright", Alignment::UpperRight},   {"middleleft", Alignment::MiddleLeft},
        {"middlecenter", Alignment::MiddleCenter}, {"middleright", Alignment::MiddleRight},
        {"lowerleft", Alignment::LowerLeft},     {"lowercenter", Alignment::LowerCenter},
        {"lowerright", Alignment::LowerRight},   {"left", Alignment::MiddleLeft},
        {"center", Alignment::MiddleCenter},     {"right", Alignment::MiddleRight},
        {"top", Alignment::UpperCenter},         {"bottom", Alignment::LowerCenter},
    }};
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [key, value] : kNames) {
        if (key == lower) return value;
    }
    return std::nullopt;
}

}  // namespace engine
