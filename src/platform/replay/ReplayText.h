#pragma once
#include <optional>
#include <string_view>

#include "platform/ads/AdDecision.h"
#include "platform/ui/InputEvent.h"

namespace engine {

// The words of the replay text, shared by the writer and the reader so the two cannot drift.
class ReplayText {
public:
    static constexpr const char* kMagic = "blockshot replay";

    static const char* PointerWord(PointerKind kind);
    static std::optional<PointerKind> PointerKindOf(std::string_view word);
    static const char* AdWord(AdDecision decision);
    static std::optional<AdDecision> AdDecisionOf(std::string_view word);
};

}  // namespace engine
