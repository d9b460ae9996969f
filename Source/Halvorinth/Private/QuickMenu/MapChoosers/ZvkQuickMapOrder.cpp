/*
 * Orders the entries of a map list and works out a course's author from its credit line. Sorting
 * goes through one comparison that takes a mode: by key either way, or by the number in the key
 * either way. Key comparison is natural, so "Map 2" comes before "Map 10", and the entry's Id
 * settles equal keys.
 */
#include "Game/QuickMenu/Public/ZvkQuickMenu.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <optional>

namespace
{
bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// The key's number: from its first digit, at most 15 characters, up to the first non-digit.
std::optional<int64_t> KeyNumber(std::string_view Key)
{
    const size_t First = Key.find_first_of("0123456789");
    if (First == std::string_view::npos)
        return std::nullopt;
    // Fifteen digits stay below 10^15, so the value cannot overflow an int64_t. "Map 12b" gives
    // 12.
    int64_t Value = 0;
    for (size_t At = First; At < Key.size() && At < First + 15 && IsDigit(Key[At]); ++At)
        Value = Value * 10 + (Key[At] - '0');
    return Value;
}

// Negative, zero or positive; runs of digits compare as numbers.
int NaturalCompare(std::string_view A, std::string_view B)
{
    size_t I = 0;
    size_t J = 0;
    while (I < A.size() && J < B.size())
    {
        if (IsDigit(A[I]) && IsDigit(B[J]))
        {
            size_t EndA = I;
            size_t EndB = J;
            while (EndA < A.size() && IsDigit(A[EndA]))
                ++EndA;
            while (EndB < B.size() && IsDigit(B[EndB]))
                ++EndB;
            // Runs are compared as text, not converted, so their length has no limit. With leading
            // zeros gone the longer run is the larger number, and equal lengths compare digit by
            // digit: "007" equals "7".
            std::string_view RunA = A.substr(I, EndA - I);
            std::string_view RunB = B.substr(J, EndB - J);
            // Stopping at one character keeps "000" as "0" instead of emptying it.
            while (RunA.size() > 1 && RunA[0] == '0')
                RunA.remove_prefix(1);
            while (RunB.size() > 1 && RunB[0] == '0')
                RunB.remove_prefix(1);
            if (RunA.size() != RunB.size())
                return RunA.size() < RunB.size() ? -1 : 1;
            if (const int Order = RunA.compare(RunB); Order != 0)
                return Order;
            I = EndA;
            J = EndB;
            continue;
        }
        const auto X = static_cast<unsigned char>(A[I]);
        const auto Y = static_cast<unsigned char>(B[J]);
        if (X != Y)
            return X < Y ? -1 : 1;
        ++I;
        ++J;
    }
    const size_t LeftA = A.size() - I;
    const size_t LeftB = B.size() - J;
    if (LeftA != LeftB)
        return LeftA < LeftB ? -1 : 1;
    return 0;
}

int EntryCompare(const FZvkMapEntry& A, const FZvkMapEntry& B)
{
    if (const int Order = NaturalCompare(A.SortKey, B.SortKey); Order != 0)
        return Order;
    return A.Id.compare(B.Id);
}
}

std::string ZvkCourseAuthor(std::string_view CourseId)
{
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(CourseId);
    if (!Course)
        return "Unknown";
    const std::string Credit = ZvkTrimSpaces(Course->Credit);
    if (Credit.empty())
        return !Course->BuiltInMapPath.empty() || !Course->LocalMapPath.empty() ? "Halvorinth" : "Unknown";
    if (!hv::ZvkStartsWithIgnoreCase(Credit, "map by "))
        return "Unknown";
    // Seven is the length of "map by ". "Map by X (v2)" becomes "X", while "Map by  (v2)" leaves
    // nothing and so gives "Unknown".
    std::string Rest = Credit.substr(7);
    if (const size_t Note = Rest.find(" ("); Note != std::string::npos)
        Rest.resize(Note);
    Rest = ZvkTrimSpaces(Rest);
    return Rest.empty() ? "Unknown" : Rest;
}

bool ZvkMapEntryLess(const FZvkMapEntry& A, const FZvkMapEntry& B, int32_t Mode)
{
    if (Mode == 2 || Mode == 3)
    {
        const std::optional<int64_t> NumberA = KeyNumber(A.SortKey);
        const std::optional<int64_t> NumberB = KeyNumber(B.SortKey);
        // Two keys without a number count as equal here and fall through to the key comparison.
        if (NumberA != NumberB)
        {
            // Entries without a number go last in both directions.
            if (!NumberA || !NumberB)
                return NumberA.has_value();
            return Mode == 2 ? *NumberA < *NumberB : *NumberA > *NumberB;
        }
        return EntryCompare(A, B) < 0;
    }
    const int Order = EntryCompare(A, B);
    // Both directions are strict, so equal entries are never less than each other, as
    // std::stable_sort requires.
    return Mode == 1 ? Order > 0 : Order < 0;
}

void ZvkSortMapEntries(std::vector<FZvkMapEntry>& Entries, int32_t Mode)
{
    std::stable_sort(Entries.begin(), Entries.end(), [Mode](const FZvkMapEntry& A, const FZvkMapEntry& B) { return ZvkMapEntryLess(A, B, Mode); });
}
