#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace hv
{
struct FZvkCivilTime
{
    int32_t Year = 1970;
    int32_t Month = 1;  // 1 to 12
    int32_t Day = 1;    // 1 to 31
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;
    int32_t Millisecond = 0;
};

// A point in UTC time, nanoseconds since 1970-01-01 00:00:00. Texts never
// depend on the process locale or time zone.
class FZvkDateTime
{
public:
    FZvkDateTime() = default;

    static FZvkDateTime UtcNow();
    static FZvkDateTime FromUnixNanoseconds(int64_t Nanoseconds);
    // False for a date or time that does not exist.
    static bool FromCivil(const FZvkCivilTime& Civil, FZvkDateTime& OutTime);

    int64_t UnixNanoseconds() const { return Nanoseconds; }
    FZvkCivilTime ToCivil() const;

    // %Y year, %m month, %d day, %H hour, %M minute, %S second (two digits
    // each but the year), %s milliseconds (three digits), %% a percent sign.
    std::string Format(std::string_view Pattern) const;

    // "%Y-%m-%dT%H:%M:%S.%sZ".
    std::string ToIso8601() const;
    // Reads that form; the fraction and the Z are optional, fractions below
    // a millisecond are dropped.
    static bool ParseIso8601(std::string_view Text, FZvkDateTime& OutTime);

    friend auto operator<=>(const FZvkDateTime&, const FZvkDateTime&) = default;

private:
    int64_t Nanoseconds = 0;
};
}  // namespace hv
