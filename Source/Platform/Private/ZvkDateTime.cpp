/*
 * Converts between UTC nanoseconds since 1970-01-01, calendar fields and text. Calendar fields are
 * checked, turned into a day count and scaled up to nanoseconds; the way back splits the count
 * into days, time of day and fraction. Formatting goes through the calendar fields, and parsing
 * fills them and relies on the same range check before a time is produced. Divisions that may meet
 * times before 1970 round down, so the remainders stay non-negative.
 */
#include "Platform/Public/Services/ZvkDateTime.h"

#include "Platform/Public/Services/ZvkClock.h"

namespace hv
{
namespace
{
constexpr int64_t NanosecondsPerSecond = 1000000000;
constexpr int64_t SecondsPerDay = 86400;

// Plain division rounds towards zero, so one is subtracted when there is a remainder and the signs
// differ: -1 / 86400 gives 0, but the floor is -1, the day before the epoch.
int64_t FloorDiv(int64_t Value, int64_t Divisor)
{
    return Value / Divisor - ((Value % Divisor != 0) && ((Value < 0) != (Divisor < 0)));
}

// Days since 1970-01-01 in the proleptic Gregorian calendar, counted in
// 400-year eras of 146097 days whose years start on 1 March.
int64_t DaysFromCivil(int64_t Year, int64_t Month, int64_t Day)
{
    // January and February belong to the year that began the March before, which puts the leap day
    // last in its year.
    Year -= Month <= 2;
    const int64_t Era = FloorDiv(Year, 400);
    const int64_t YearOfEra = Year - Era * 400;
    // Days before the month, with March as month 0: April gives (153 * 1 + 2) / 5 = 31, the length
    // of March.
    const int64_t DayOfYear = (153 * (Month + (Month > 2 ? -3 : 9)) + 2) / 5 + Day - 1;
    const int64_t DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
    // 719468 is the day number of 1970-01-01 counted from 1 March of year 0, so that date gives 0.
    return Era * 146097 + DayOfEra - 719468;
}

void CivilFromDays(int64_t Days, int32_t& OutYear, int32_t& OutMonth, int32_t& OutDay)
{
    Days += 719468;
    const int64_t Era = FloorDiv(Days, 146097);
    const int64_t DayOfEra = Days - Era * 146097;
    // The corrections take out leap days before dividing by 365. Day 1460 is the 29 February that
    // ends year 3; without them it would land in year 4.
    const int64_t YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
    const int64_t DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
    // Inverts the month formula: day 306 gives 1532 / 153 = 10, which is January, and the day of
    // the month comes out as 1.
    const int64_t MonthIndex = (5 * DayOfYear + 2) / 153;
    OutDay = static_cast<int32_t>(DayOfYear - (153 * MonthIndex + 2) / 5 + 1);
    OutMonth = static_cast<int32_t>(MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9);
    OutYear = static_cast<int32_t>(YearOfEra + Era * 400 + (OutMonth <= 2));
}

// Month must be 1 to 12, since it indexes the table. FromCivil tests the month before it calls
// this.
int32_t DaysInMonth(int32_t Year, int32_t Month)
{
    static const int32_t Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bLeap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return Month == 2 && bLeap ? 29 : Lengths[Month - 1];
}

// Width is a minimum and leaves out the sign: -5 at width 2 gives -05. Digits are produced lowest
// first, then written in reverse; the do loop makes zero yield one digit.
void AppendDigits(std::string& Text, int64_t Value, int Width)
{
    if (Value < 0)
    {
        Text += '-';
        Value = -Value;
    }
    char Digits[24];
    int Count = 0;
    do
    {
        Digits[Count++] = static_cast<char>('0' + Value % 10);
        Value /= 10;
    } while (Value > 0);
    for (int Pad = Count; Pad < Width; ++Pad)
        Text += '0';
    while (Count > 0)
        Text += Digits[--Count];
}

// Needs exactly Count digits, with no sign or spaces. On failure neither Cursor nor OutValue
// changes.
bool ReadDigits(std::string_view Text, size_t& Cursor, size_t Count, int32_t& OutValue)
{
    if (Cursor + Count > Text.size())
        return false;
    int32_t Value = 0;
    for (size_t Index = 0; Index < Count; ++Index)
    {
        const char C = Text[Cursor + Index];
        if (C < '0' || C > '9')
            return false;
        Value = Value * 10 + (C - '0');
    }
    Cursor += Count;
    OutValue = Value;
    return true;
}

bool Expect(std::string_view Text, size_t& Cursor, char C)
{
    if (Cursor >= Text.size() || Text[Cursor] != C)
        return false;
    ++Cursor;
    return true;
}
}

FZvkDateTime FZvkDateTime::UtcNow()
{
    // The hv:: qualifier is needed: a plain UtcNow() would find this member and call itself
    // without end.
    return hv::UtcNow();
}

FZvkDateTime FZvkDateTime::FromUnixNanoseconds(int64_t Nanoseconds)
{
    FZvkDateTime Time;
    Time.Nanoseconds = Nanoseconds;
    return Time;
}

// Returns false and leaves OutTime alone if a field is out of range. A leap second, written as
// second 60, is refused.
bool FZvkDateTime::FromCivil(const FZvkCivilTime& Civil, FZvkDateTime& OutTime)
{
    // The nanosecond count spans the years 1678 to 2261; stay well inside.
    if (Civil.Year < 1700 || Civil.Year > 2200 || Civil.Month < 1 || Civil.Month > 12 || Civil.Day < 1 ||
        Civil.Day > DaysInMonth(Civil.Year, Civil.Month) || Civil.Hour < 0 || Civil.Hour > 23 || Civil.Minute < 0 ||
        Civil.Minute > 59 || Civil.Second < 0 || Civil.Second > 59 || Civil.Millisecond < 0 || Civil.Millisecond > 999)
        return false;
    const int64_t Seconds = DaysFromCivil(Civil.Year, Civil.Month, Civil.Day) * SecondsPerDay + Civil.Hour * 3600 +
                            Civil.Minute * 60 + Civil.Second;
    OutTime = FromUnixNanoseconds(Seconds * NanosecondsPerSecond + int64_t{Civil.Millisecond} * 1000000);
    return true;
}

FZvkCivilTime FZvkDateTime::ToCivil() const
{
    // One nanosecond before the epoch gives second -1 with fraction 999999999, hence 1969-12-31
    // 23:59:59.999. Anything finer than a millisecond is dropped.
    const int64_t Seconds = FloorDiv(Nanoseconds, NanosecondsPerSecond);
    const int64_t Fraction = Nanoseconds - Seconds * NanosecondsPerSecond;
    const int64_t Days = FloorDiv(Seconds, SecondsPerDay);
    const int64_t InDay = Seconds - Days * SecondsPerDay;
    FZvkCivilTime Civil;
    CivilFromDays(Days, Civil.Year, Civil.Month, Civil.Day);
    Civil.Hour = static_cast<int32_t>(InDay / 3600);
    Civil.Minute = static_cast<int32_t>(InDay / 60 % 60);
    Civil.Second = static_cast<int32_t>(InDay % 60);
    Civil.Millisecond = static_cast<int32_t>(Fraction / 1000000);
    return Civil;
}

std::string FZvkDateTime::Format(std::string_view Pattern) const
{
    const FZvkCivilTime Civil = ToCivil();
    std::string Text;
    for (size_t Index = 0; Index < Pattern.size(); ++Index)
    {
        // A lone % at the end of the pattern is copied as it is; an unknown letter further down
        // keeps its % too.
        if (Pattern[Index] != '%' || Index + 1 == Pattern.size())
        {
            Text += Pattern[Index];
            continue;
        }
        switch (Pattern[++Index])
        {
        case 'Y': AppendDigits(Text, Civil.Year, 4); break;
        case 'm': AppendDigits(Text, Civil.Month, 2); break;
        case 'd': AppendDigits(Text, Civil.Day, 2); break;
        case 'H': AppendDigits(Text, Civil.Hour, 2); break;
        case 'M': AppendDigits(Text, Civil.Minute, 2); break;
        case 'S': AppendDigits(Text, Civil.Second, 2); break;
        case 's': AppendDigits(Text, Civil.Millisecond, 3); break;
        case '%': Text += '%'; break;
        default:
            Text += '%';
            Text += Pattern[Index];
        }
    }
    return Text;
}

std::string FZvkDateTime::ToIso8601() const
{
    return Format("%Y-%m-%dT%H:%M:%S.%sZ");
}

// Expects the layout ToIso8601 writes, though the fraction and the final Z may be missing. Text
// without Z is still read as UTC, and an offset such as +01:00 fails because characters are left
// over.
bool FZvkDateTime::ParseIso8601(std::string_view Text, FZvkDateTime& OutTime)
{
    FZvkCivilTime Civil;
    size_t Cursor = 0;
    if (!ReadDigits(Text, Cursor, 4, Civil.Year) || !Expect(Text, Cursor, '-') || !ReadDigits(Text, Cursor, 2, Civil.Month) ||
        !Expect(Text, Cursor, '-') || !ReadDigits(Text, Cursor, 2, Civil.Day) || !Expect(Text, Cursor, 'T') ||
        !ReadDigits(Text, Cursor, 2, Civil.Hour) || !Expect(Text, Cursor, ':') || !ReadDigits(Text, Cursor, 2, Civil.Minute) ||
        !Expect(Text, Cursor, ':') || !ReadDigits(Text, Cursor, 2, Civil.Second))
        return false;
    if (Cursor < Text.size() && Text[Cursor] == '.')
    {
        ++Cursor;
        size_t Digits = 0;
        int32_t Milliseconds = 0;
        while (Cursor < Text.size() && Text[Cursor] >= '0' && Text[Cursor] <= '9')
        {
            // Digits past the third are read but ignored, so .1239 gives 123 milliseconds.
            if (Digits < 3)
                Milliseconds = Milliseconds * 10 + (Text[Cursor] - '0');
            ++Digits;
            ++Cursor;
        }
        if (Digits == 0)
            return false;
        // Short fractions are scaled up: .5 becomes 500.
        for (size_t Pad = Digits; Pad < 3; ++Pad)
            Milliseconds *= 10;
        Civil.Millisecond = Milliseconds;
    }
    if (Cursor < Text.size() && Text[Cursor] == 'Z')
        ++Cursor;
    return Cursor == Text.size() && FromCivil(Civil, OutTime);
}
}  // namespace hv
