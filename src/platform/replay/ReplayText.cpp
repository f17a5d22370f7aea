#include "platform/replay/ReplayText.h"

namespace engine {

namespace {
constexpr const char* kPointerWords[] = {"down", "move", "up"};
constexpr PointerKind kPointerKinds[] = {PointerKind::Down, PointerKind::Move, PointerKind::Up};
constexpr const char* kAdWords[] = {"load", "fail", "earn", "close"};
constexpr AdDecision kAdDecisions[] = {AdDecision::Load, AdDecision::Fail, AdDecision::Earn, AdDecision::Close};
}  // namespace

const char* ReplayText::PointerWord(PointerKind kind) {
    for (int i = 0; i < 3; ++i) {
        if (kPointerKinds[i] == kind) return kPointerWords[i];
    }
    return "?";
}

std::optional<PointerKind> ReplayText::PointerKindOf(std::string_view word) {
    for (int i = 0; i < 3; ++i) {
        if (word == kPointerWords[i]) return kPointerKinds[i];
    }
    return std::nullopt;
}

const char* ReplayText::AdWord(AdDecision decision) {
    for (int i = 0; i < 4; ++i) {
        if (kAdDecisions[i] == decision) return kAdWords[i];
    }
    return "?";
}

std::optional<AdDecision> ReplayText::AdDecisionOf(std::string_view word) {
    for (int i = 0; i < 4; ++i) {
        if (word == kAdWords[i]) return kAdDecisions[i];
    }
    return std::nullopt;
}

}  // namespace engine
