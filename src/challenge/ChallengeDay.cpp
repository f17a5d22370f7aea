#include "challenge/ChallengeDay.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace blockshot {

namespace {

std::chrono::year_month_day ToYmd(engine::Date day) {
    return std::chrono::year_month_day(std::chrono::year(day.year), std::chrono::month(static_cast<unsigned>(day.month)),
                                       std::chrono::day(static_cast<unsigned>(day.day)));
}

engine::Date FromYmd(std::chrono::year_month_day ymd) {
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

bool Digits(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

engine::Date ChallengeDay::TodayUtc() {
    return FromYmd(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
}

engine::Date ChallengeDay::DayBefore(engine::Date day) {
    return FromYmd(std::chrono::sys_days(ToYmd(day)) - std::chrono::days(1));
}

std::optional<engine::Date> ChallengeDay::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    engine::Date day;
    if (!Digits(text.substr(0, 4), day.year) || !Digits(text.substr(5, 2), day.month) || !Digits(text.substr(8, 2), day.day)) {
        return std::nullopt;
    }
    if (day.year < 2000 || !ToYmd(day).ok()) return std::nullopt;
    return day;
}

std::string ChallengeDay::Text(engine::Date day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

std::uint32_t ChallengeDay::Seed(engine::Date day) {
    // FNV-1a over the day's text, so neighbouring days get unrelated seeds.
    std::uint32_t hash = 2166136261u;
    for (const char c : Text(day)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace blockshot
