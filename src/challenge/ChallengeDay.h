#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/Device.h"

namespace blockshot {

// The day a daily challenge belongs to, always a UTC date: everyone on Earth plays the same
// run on the same day, whatever their clock's time zone says.
class ChallengeDay {
public:
    static engine::Date TodayUtc();
    static engine::Date DayBefore(engine::Date day);
    // "2026-12-25"; none for anything else (a real calendar day, years 2000 to 9999).
    static std::optional<engine::Date> Parse(std::string_view text);
    static std::string Text(engine::Date day);
    // The seed of the day's run: the same for everyone, different from day to day.
    static std::uint32_t Seed(engine::Date day);
};

}  // namespace blockshot
