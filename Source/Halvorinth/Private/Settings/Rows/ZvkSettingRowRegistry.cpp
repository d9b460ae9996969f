/*
 * Stores and ranks the searchable settings rows, times the flash of a highlighted row, and holds
 * the text and number arithmetic that rows use. AddOrUpdate keeps page and title unique and hands
 * out the ordinals by which Search breaks ties. Search splits the query and adds up
 * ZvkScoreSettingRow for each word. StartFlash and FlashOpacity share one row pointer and one
 * start time, so a single row flashes at a time. The scoring, naming, number and slider functions
 * keep no state between calls.
 */
#include "Game/Settings/Public/ZvkSettingRows.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Text/ZvkNumericExpression.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Only Text is lowered here. A word with capitals would never match, so callers must pass it in
// lower case.
bool Contains(std::string_view Text, std::string_view LowerWord)
{
    return hv::ZvkLowerAscii(Text).find(LowerWord) != std::string::npos;
}

bool IsBlank(char C)
{
    return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

// Returns a view into the caller's characters, which must outlive the result.
std::string_view Trimmed(std::string_view Text)
{
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

// Expects both arguments in lower case. Words end at spaces only, so a hyphenated pair counts as
// one word.
bool SomeWordStartsWith(std::string_view Lower, std::string_view Word)
{
    size_t Start = 0;
    while (Start <= Lower.size())
    {
        // Without another space find gives npos, which is capped to the length so that the last
        // word is still checked. Start then moves past the end and the loop stops.
        const size_t End = std::min(Lower.find(' ', Start), Lower.size());
        const std::string_view Piece = Trimmed(Lower.substr(Start, End - Start));
        if (!Piece.empty() && Piece.substr(0, Word.size()) == Word)
            return true;
        Start = End + 1;
    }
    return false;
}

// Compares the whole word, so typing only "aud" earns nothing here. The word must already be in
// lower case.
bool IsPageWord(std::string_view PageId, std::string_view Word)
{
    using hv::ZvkEqualsIgnoreCase;
    if ((ZvkEqualsIgnoreCase(PageId, "audio") || ZvkEqualsIgnoreCase(PageId, "sounds")) && Word == "audio")
        return true;
    if (ZvkEqualsIgnoreCase(PageId, "sounds") && (Word == "event" || Word == "sounds"))
        return true;
    return ZvkEqualsIgnoreCase(PageId, "hud-speedo") && (Word == "race" || Word == "hud");
}
}

// Null means that all conditions hold, as with an empty list. Otherwise the pointer refers into
// Conditions and is valid only as long as that list is. Predicates after the first false one are
// not run.
const FZvkShownCondition* ZvkFirstFailingCondition(const std::vector<FZvkShownCondition>& Conditions)
{
    for (const FZvkShownCondition& Each : Conditions)
        if (Each.Predicate && !Each.Predicate())
            return &Each;
    return nullptr;
}

// The rules run from best to worst and the first match returns, so a word found in both title and
// hint counts once. Word must be in lower case, as Search passes it. A 0 makes Search drop the
// row.
int32_t ZvkScoreSettingRow(const FZvkSettingRowInfo& Row, std::string_view Word)
{
    // An empty word is a prefix of every title and would otherwise score 50.
    if (Word.empty())
        return 0;
    const std::string Label = hv::ZvkLowerAscii(Row.Label);
    const std::string Name = hv::ZvkLowerAscii(Row.RowName);
    const bool bNamed = !Row.RowName.empty();
    if (Label.starts_with(Word))
        return 50;
    if (bNamed && Name == Word)
        return 45;
    if (SomeWordStartsWith(Label, Word))
        return 40;
    if (Label.find(Word) != std::string::npos)
        return 30;
    if (bNamed && Name.starts_with(Word))
        return 25;
    if (bNamed && Name.find(Word) != std::string::npos)
        return 20;
    if (Contains(Row.Keywords, Word))
        return 15;
    if (Contains(Row.Hint, Word))
        return 10;
    return IsPageWord(Row.PageId, Word) ? 5 : 0;
}

// An update replaces the whole record, widget and conditions included, and keeps only the ordinal,
// so a row built again stays in its place among equal hits.
void FZvkSettingRowRegistry::AddOrUpdate(FZvkSettingRowInfo Row)
{
    for (FZvkSettingRowInfo& Each : Rows)
        if (hv::ZvkEqualsIgnoreCase(Each.PageId, Row.PageId) && hv::ZvkEqualsIgnoreCase(Each.Label, Row.Label))
        {
            Row.Ordinal = Each.Ordinal;
            Each = std::move(Row);
            return;
        }
    Row.Ordinal = NextOrdinal++;
    Rows.push_back(std::move(Row));
}

// The pointer refers to the stored record, which a later AddOrUpdate can overwrite. Use it at once
// rather than keeping it.
const FZvkSettingRowInfo* FZvkSettingRowRegistry::Find(std::string_view PageId, std::string_view Label) const
{
    for (const FZvkSettingRowInfo& Each : Rows)
        if (hv::ZvkEqualsIgnoreCase(Each.PageId, PageId) && hv::ZvkEqualsIgnoreCase(Each.Label, Label))
            return &Each;
    return nullptr;
}

std::vector<FZvkSettingRowInfo> FZvkSettingRowRegistry::Search(std::string_view Query, int32_t MaxCount) const
{
    std::vector<std::string> Words;
    const std::string Lower = hv::ZvkLowerAscii(Query);
    std::string Word;
    // The added blank ends the last word, so no extra step is needed after the loop.
    for (const char C : Lower + ' ')
        if (IsBlank(C))
        {
            if (!Word.empty())
                Words.push_back(std::move(Word));
            // Also puts the string back into a known state after the move above.
            Word.clear();
        }
        else
            Word += C;
    if (Words.empty())
        return {};

    struct FHit
    {
        const FZvkSettingRowInfo* Row;
        int32_t Total;
    };
    std::vector<FHit> Hits;
    for (const FZvkSettingRowInfo& Row : Rows)
    {
        if (Row.bHiddenFromSearch)
            continue;
        int32_t Total = 0;
        bool bAll = true;
        for (const std::string& Each : Words)
        {
            const int32_t Score = ZvkScoreSettingRow(Row, Each);
            // One word without a match rejects the row, however well the others scored.
            if (Score == 0)
            {
                bAll = false;
                break;
            }
            Total += Score;
        }
        if (bAll)
            Hits.push_back({&Row, Total});
    }
    std::stable_sort(Hits.begin(), Hits.end(), [](const FHit& A, const FHit& B) {
        return A.Total != B.Total ? A.Total > B.Total : A.Row->Ordinal < B.Row->Ordinal;
    });
    // Zero or a negative count means no limit. Checking the sign first keeps a negative count from
    // being cast to a huge size.
    if (MaxCount > 0 && Hits.size() > static_cast<size_t>(MaxCount))
        Hits.resize(static_cast<size_t>(MaxCount));
    // The hits point into the registry only during this call; the caller gets copies that later
    // updates don't touch.
    std::vector<FZvkSettingRowInfo> Out;
    for (const FHit& Each : Hits)
        Out.push_back(*Each.Row);
    return Out;
}

void FZvkSettingRowRegistry::StartFlash(const hv::Widget* Row, double Now)
{
    FlashRow = Row;
    FlashStart = Now;
}

float FZvkSettingRowRegistry::FlashOpacity(const hv::Widget* Row, double Now, bool bReducedMotion) const
{
    // Measured from the start, so that the first instant is exactly bright.
    const double Elapsed = Now - FlashStart;
    // Null is turned away first, since it could equal an unset FlashRow. A time before the start
    // counts as no flash.
    if (!Row || Row != FlashRow || Elapsed >= FlashSeconds || Elapsed < 0.0)
        return 0.0f;
    if (bReducedMotion)
        return 1.0f;
    // 2.5 cycles a second makes each 0.4 s long, bright in its first half. At 0.45 s the phase is
    // 1.125, its fraction 0.125, so the row is bright again.
    const double Phase = Elapsed * 2.5;
    return Phase - std::floor(Phase) < 0.5 ? 1.0f : 0.35f;
}

// Works byte by byte, so every byte of a non-ASCII character is dropped. Titles that differ only
// in such characters or in the case of a word's first letter give the same name.
std::string ZvkSettingsGroupName(std::string_view Title)
{
    std::string Name;
    bool bWordStart = true;
    for (const char C : Title)
    {
        if (IsBlank(C))
        {
            bWordStart = true;
            continue;
        }
        const bool bKept = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9');
        if (bKept)
            Name += bWordStart && C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C;
        // Only the word's own first character is raised, kept or not.
        bWordStart = false;
    }
    return Name;
}

// Finds the fewest digits, 0 to 3, at which the shown step is whole to within 0.001. That
// tolerance absorbs binary rounding: 0.05 is tried as 0.05, 0.5 and 5, which gives 2.
int32_t FZvkScaledNumber::DecimalsFor(double Step, double Scale)
{
    const double Shown = Step * Scale;
    double Factor = 1.0;
    for (int32_t Digits = 0; Digits <= 3; ++Digits, Factor *= 10.0)
        if (std::fabs(Factor * Shown - std::floor(Factor * Shown + 0.5)) <= 0.001)
            return Digits;
    return 2;
}

std::string FZvkScaledNumber::ToText(double Value) const
{
    char Text[64];
    std::snprintf(Text, sizeof(Text), "%.*f", Decimals, Value * Scale);
    return Text + Unit;
}

// Reads text in shown units and returns a stored value, or nothing when it can't be read. The
// range is not checked here.
std::optional<double> FZvkScaledNumber::FromText(const std::string& Text, double Existing) const
{
    std::string_view Typed = Text;
    // The length check must come first, because the subtraction would wrap around for text shorter
    // than the unit. The unit goes before the blanks, so "40 %" ends as "40".
    if (!Unit.empty() && Typed.size() >= Unit.size() && hv::ZvkEqualsIgnoreCase(Typed.substr(Typed.size() - Unit.size()), Unit))
        Typed.remove_suffix(Unit.size());
    Typed = Trimmed(Typed);
    double Reference = Existing * Scale;
    if (bInteger)
        Reference = std::trunc(Reference);
    double Read = 0.0;
    std::string Problem;
    // A zero Scale is refused because the result is divided by it below.
    if (Typed.empty() || Scale == 0.0f || !hv::EvaluateNumericExpression(Typed, Reference, Read, Problem) || !std::isfinite(Read))
        return std::nullopt;
    const double Stored = Read / Scale;
    return bInteger ? std::floor(Stored + 0.5) : Stored;
}

// The grid starts at Min, not at 0: from 25 in steps of 10 the points are 25, 35, 45. Clamping
// comes last, and a Step of 0 or less leaves only the clamping.
double ZvkSnapSliderValue(double Value, double Min, double Max, double Step)
{
    double Snapped = Value;
    if (Step > 0.0)
        Snapped = Min + std::floor((Value - Min) / Step + 0.5) * Step;
    return std::max(std::min(Snapped, Max), Min);
}
