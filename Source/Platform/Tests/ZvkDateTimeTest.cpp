/*
 * Converts between nanoseconds since 1970, civil UTC fields and text, in both directions. Known
 * instants are written as ISO 8601 and parsed back to the same time, and malformed text must be
 * refused without touching the result.
 */
#include "Platform/Public/Services/ZvkDateTime.h"

#include <gtest/gtest.h>

namespace
{
// Nanoseconds in a second, 64 bits wide so that products with it are too.
constexpr int64_t Second = 1000000000;
}

TEST(DateTime, CivilTimesOfKnownInstants)
{
    struct FCase
    {
        int64_t UnixSeconds;
        int32_t Milliseconds;
        const char* Iso;
    };
    // Day counts worked by hand: 2000-02-29 is day 10957 + 31 + 28 since
    // 1970; 2100 is no leap year.
    const FCase Cases[] = {
        {0, 0, "1970-01-01T00:00:00.000Z"},
        {951782400, 0, "2000-02-29T00:00:00.000Z"},
        {951868799, 999, "2000-02-29T23:59:59.999Z"},
        {4102444800, 0, "2100-01-01T00:00:00.000Z"},
        {-1, 0, "1969-12-31T23:59:59.000Z"},
        {1709210096, 42, "2024-02-29T12:34:56.042Z"},
    };
    for (const FCase& Case : Cases)
    {
        // The millisecond product is worked out in 32 bits; the largest here, 999 * 1000000, still
        // fits.
        const hv::FZvkDateTime Time = hv::FZvkDateTime::FromUnixNanoseconds(Case.UnixSeconds * Second + Case.Milliseconds * 1000000);
        EXPECT_EQ(Time.ToIso8601(), Case.Iso);
        hv::FZvkDateTime Parsed;
        ASSERT_TRUE(hv::FZvkDateTime::ParseIso8601(Case.Iso, Parsed)) << Case.Iso;
        EXPECT_EQ(Parsed, Time) << Case.Iso;
    }
    // Times before 1970 round down, not toward zero, so one nanosecond earlier is the last
    // millisecond of 1969.
    EXPECT_EQ(hv::FZvkDateTime::FromUnixNanoseconds(-1).ToIso8601(), "1969-12-31T23:59:59.999Z");
}

TEST(DateTime, FormatPatterns)
{
    const hv::FZvkDateTime Time = hv::FZvkDateTime::FromUnixNanoseconds(1709210096 * Second + 7000000);
    EXPECT_EQ(Time.Format("%Y%m%d-%H%M%S"), "20240229-123456");
    // Here %s is the milliseconds padded to three digits, and an unknown %q is left as it stands.
    EXPECT_EQ(Time.Format("%s ms, 100%% %q"), "007 ms, 100% %q");
}

TEST(DateTime, ParsingRefusesWhatIsNoTime)
{
    // The starting value of 5 shows below that a refused text leaves the result alone.
    hv::FZvkDateTime Parsed = hv::FZvkDateTime::FromUnixNanoseconds(5);
    for (const char* Text : {"", "2023-02-29T00:00:00Z", "2024-13-01T00:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01 00:00:00",
                             "2024-01-01T00:00:00.Z", "2024-01-01T00:00:00Zjunk", "24-01-01T00:00:00Z"})
    {
        EXPECT_FALSE(hv::FZvkDateTime::ParseIso8601(Text, Parsed)) << Text;
    }
    EXPECT_EQ(Parsed.UnixNanoseconds(), 5);

    ASSERT_TRUE(hv::FZvkDateTime::ParseIso8601("2024-01-01T00:00:00.5", Parsed));
    EXPECT_EQ(Parsed.ToCivil().Millisecond, 500);
    // Digits beyond the milliseconds do not round the field: .123456 gives 123.
    ASSERT_TRUE(hv::FZvkDateTime::ParseIso8601("2024-01-01T00:00:00.123456Z", Parsed));
    EXPECT_EQ(Parsed.ToCivil().Millisecond, 123);
}

TEST(DateTime, NowIsUtc)
{
    const hv::FZvkDateTime Now = hv::FZvkDateTime::UtcNow();
    EXPECT_GT(Now.ToCivil().Year, 2023);
    EXPECT_EQ(Now.ToCivil().Year, hv::FZvkDateTime::FromUnixNanoseconds(time(nullptr) * Second).ToCivil().Year);
}
