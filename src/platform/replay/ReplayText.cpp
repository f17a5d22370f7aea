/*
 * Maps pointer kinds and ad decisions to their replay words and back. Each enum has one table, and
 * both directions search it in order, so a new entry serves writing and reading at once.
 */
#include "platform/replay/ReplayText.h"

#include <utility>

namespace engine {

namespace {

constexpr std::pair<PointerKind, const char*> kPointerWords[] = {
    {PointerKind::Down, "down"}, {PointerKind::Move, "move"}, {PointerKind::Up, "up"}};
constexpr std::pair<AdDecision, const char*> kAdWords[] = {
    {AdDecision::Load, "load"}, {AdDecision::Fail, "fail"}, {AdDecision::Earn, "earn"}, {AdDecision::Close, "close"}};

template <class Value, std::size_t N>
const char* WordOf(const std::pair<Value, const char*> (&table)[N], Value value) {
    for (const auto& [v, word] : table) {
        if (v == value) return word;
    }
    // A value without an entry still gives a printable string; "?" is in neither table, so ValueOf
    // turns it down.
    return "?";
}

template <class Value, std::size_t N>
std::optional<Value> ValueOf(const std::pair<Value, const char*> (&table)[N], std::string_view word) {
    // The whole word must match, case included: "down" gives Down, "Down" or "downs" gives
    // nullopt.
    for (const auto& [v, w] : table) {
        if (word == w) return v;
    }
    return std::nullopt;
}

}  // namespace

const char* ReplayText::PointerWord(PointerKind kind) { return WordOf(kPointerWords, kind); }
std::optional<PointerKind> ReplayText::PointerKindOf(std::string_view word) { return ValueOf(kPointerWords, word); }
const char* ReplayText::AdWord(AdDecision decision) { return WordOf(kAdWords, decision); }
std::optional<AdDecision> ReplayText::AdDecisionOf(std::string_view word) { return ValueOf(kAdWords, word); }

}  // namespace engine
