/*
 * Turns questions about boards, personal bests and splits into answers with two forms: the full
 * lines and a one-line summary. Typed words first pick the style and set, the rows are then looked
 * up and the own row found, and the answer functions only format what they are given. The index of
 * the own row ties the steps together, with -1 for none.
 */
#include "Game/Console/Public/ZvkBoardQueries.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkInfoTexts.h"
#include "Game/Console/Public/ZvkLoadoutText.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkParseStyleName.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk.h"

namespace
{
constexpr int32_t TopPlaces = 10;
constexpr const char* StyleOrSetUsage = "Name a style (cpm, vq3, halv or slick; quajk is halv) and a set (rl, pg, rlpg or off).";

// halv and quajk are the game's own name and its nickname for FLUX.
bool ParseQueryStyle(const std::string& Word, std::string& OutStyle)
{
    // OutStyle is written only on success, so a word that is no style leaves the caller's value
    // alone.
    uint32_t Style = 0;
    const std::string Lower = hv::ZvkLowerAscii(Word);
    if (Lower == "halv" || Lower == "quajk")
        Style = ZVK_STYLE_FLUX;
    else if (!ZvkParseStyleName(Word, Style))
        return false;
    OutStyle = zvk_style_name(Style);
    return true;
}

FZvkQueryAnswer OneLine(std::string Line)
{
    // The single line serves as both the full answer and the summary.
    return {{Line}, Line};
}
}

bool ZvkReadBoardWords(std::string_view Arguments, std::string& InOutStyle, std::string& InOutSet, std::string& OutMessage)
{
    // Style and set may come in either order, each at most once, and what is not named keeps the
    // value passed in. With no words at all the result is true and nothing changes.
    bool bStyleNamed = false;
    bool bSetNamed = false;
    for (const std::string& Word : ZvkSplitAtSpace(Arguments))
    {
        // After one style was read, a further style word is tried as a set and normally refused
        // there.
        if (!bStyleNamed && ParseQueryStyle(Word, InOutStyle))
        {
            bStyleNamed = true;
            continue;
        }
        uint32_t Mask = 0;
        if (bSetNamed || !ZvkParseLoadout(Word, Mask))
        {
            // Words before the refused one have already been stored: "cpm xyz" changes the style
            // and still returns false. Use the values only after true.
            OutMessage = StyleOrSetUsage;
            return false;
        }
        bSetNamed = true;
        InOutSet = zvk_loadout_name(Mask);
    }
    return true;
}

std::string ZvkBoardQueryLabel(std::string_view CourseId, std::string_view Style, std::string_view Set)
{
    return ZvkReplaceStyleNamesForDisplay(ZvkFormatBoardTitle(ZvkCourseDisplayName(CourseId), Style, Set));
}

std::vector<FZvkRunRecord> ZvkOfflineBoardRows(const FZvkLocalProfile& Profile, const FZvkBoardQuery& Query, uint32_t MapHash)
{
    return ZvkBestRunPerRacer(Profile.GetBoardRunsByOrigin(false, Query.CourseId, Query.Style, MapHash, Query.RulesHash, Query.Set, false));
}

int32_t ZvkFindOwnRow(const std::vector<FZvkRunRecord>& Rows, const std::function<bool(const FZvkRunRecord&)>& IsOwn)
{
    // The first match wins, which on a board sorted by time is the best own row.
    for (size_t Index = 0; Index < Rows.size(); ++Index)
        if (IsOwn(Rows[Index]))
            return static_cast<int32_t>(Index);
    return -1;
}

FZvkQueryAnswer ZvkTopAnswer(std::string_view Label, const FZvkBoardQuery& Query, bool bPlaceOnly)
{
    if (bPlaceOnly)
        return OneLine(ZvkFormatRankLine(Label, Query.Rows, Query.OwnIndex));
    return {ZvkFormatTopBoard(Label, Query.Rows, Query.OwnIndex, TopPlaces), ZvkFormatTopLine(Label, Query.Rows, Query.OwnIndex)};
}

FZvkQueryAnswer ZvkPersonalBestAnswer(std::string_view Label, double Seconds, bool bOnline)
{
    const std::string Origin = bOnline ? "online" : "offline";
    // Zero and negative times mean no run yet, and NaN fails this comparison too.
    if (Seconds > 0.0)
        return OneLine("Your best on " + std::string(Label) + ": " + ZvkFormatRaceTime(Seconds) + " (" + Origin + ").");
    return OneLine("No time of yours on " + std::string(Label) + " yet (" + Origin + ").");
}

FZvkQueryAnswer ZvkSplitsAnswer(std::string_view Label, const std::vector<double>& BestSplits, const std::vector<double>& RunSplits)
{
    FZvkQueryAnswer Answer;
    Answer.Lines = ZvkFormatSplitsBoard("Best at each checkpoint, " + std::string(Label) + ":", BestSplits);
    if (!RunSplits.empty())
        for (std::string& Line : ZvkFormatSplitsBoard("Your best run's:", RunSplits))
            Answer.Lines.push_back(std::move(Line));
    // front() has a line to return even without splits, because the formatter then gives a single
    // "none yet" line.
    Answer.Summary = Answer.Lines.front();
    return Answer;
}
