/*
 * Answers the console program's board questions from the local profile alone. ReadCourse turns a
 * map file into the id and hash that single out a course's runs. AnswerBoardQuery sorts the
 * question by name and has BuildQuery settle the course, style, set and rules in one
 * FZvkBoardQuery, which BestSplits, PersonalBest and the top and rank answers then read. Those
 * steps rely on BuildQuery having succeeded. No state is kept between calls, so each answer
 * reflects the profile as it is at that moment.
 */
#include "board_queries.h"

#include "Game/Console/Public/ZvkInfoTexts.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Pawn/Public/ZvkOwnBoardRow.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk.h"

#include <vector>

namespace zvkconsole
{
namespace
{
// 64 MiB, the size limit ReadCourse gives the file reader.
constexpr int64_t LargestCourse = 64 * 1024 * 1024;

// The set in force for the race: the player's preference after the course has had its say.
// BuildQuery uses it both as the starting value and to tell whether the board asked for is the one
// being raced.
std::string RacedSet(const FRace& Race)
{
    return ZvkCourseEffectiveLoadout(Race.Course.Id, Race.Profile.GetPreferences().movementWeapons);
}

// The board the words name on the course raced; the program has no
// server board, so every board is the profile's own.
bool BuildQuery(const FRace& Race, const std::string& Arguments, FZvkBoardQuery& OutQuery, std::string& OutMessage)
{
    OutQuery = {};
    if (Race.Course.Id.empty())
    {
        OutMessage = ZvkBoardsNeedACourse;
        return false;
    }
    OutQuery.CourseId = Race.Course.Id;
    // Style and set start as those of the race, so a question without words is about the board
    // being raced.
    OutQuery.Style = Race.Style;
    OutQuery.Set = RacedSet(Race);
    if (!ZvkReadBoardWords(Arguments, OutQuery.Style, OutQuery.Set, OutMessage))
        return false;
    // The words may have named another set, so it is resolved against the course again. This has
    // to come before the label, the hash and the rows, which all depend on it.
    OutQuery.Set = ZvkCourseEffectiveLoadout(OutQuery.CourseId, OutQuery.Set);
    OutQuery.Label = ZvkBoardQueryLabel(OutQuery.CourseId, OutQuery.Style, OutQuery.Set);
    OutQuery.bCurrentBoard = hv::ZvkEqualsIgnoreCase(OutQuery.Style, Race.Style) && hv::ZvkEqualsIgnoreCase(OutQuery.Set, RacedSet(Race));
    // Must be filled before the rows are fetched, since ZvkOfflineBoardRows is handed the whole
    // query.
    OutQuery.RulesHash = ZvkCourseRulesHash(OutQuery.CourseId, OutQuery.Style, OutQuery.Set);
    OutQuery.Rows = ZvkOfflineBoardRows(Race.Profile, OutQuery, Race.Course.MapHash);
    // Stands in for a lobby connection in the own-row test, which also looks at the player's name
    // and the row's identity key.
    const FZvkNullLobbyClient Offline;
    const std::string Player = Race.Profile.GetPreferences().player;
    OutQuery.OwnIndex = ZvkFindOwnRow(OutQuery.Rows, [&](const FZvkRunRecord& Row)
                                      { return ZvkIsOwnBoardRow(Offline, Player, Row.player, Row.IdentityKey); });
    return true;
}

// The stored best splits with those of the board's runs, as the game seeds
// them when the course loads.
std::vector<double> BestSplits(const FRace& Race, const FZvkBoardQuery& Query)
{
    std::vector<double> Best =
        Race.Profile.FindBestSplits(Query.CourseId, Query.Style, Race.Course.MapHash, Query.RulesHash, Query.Set, false);
    // Goes through every run on the board and not just the first, merging as it goes. With no
    // runs, the stored splits come back unchanged.
    for (const FZvkRunRecord& Row :
         Race.Profile.GetBoardRunsByOrigin(false, Query.CourseId, Query.Style, Race.Course.MapHash, Query.RulesHash, Query.Set, false))
        Best = ZvkMergeBestSplits(Best, Row.splits);
    return Best;
}

// The fastest run on the board raced, as the game holds it, else the
// profile's best under the board's rules.
double PersonalBest(const FRace& Race, const FZvkBoardQuery& Query)
{
    // A value of 0 or less means no time has been found yet.
    double Seconds = -1.0;
    // The front row is taken as the fastest. Its time passes through float, so it can differ from
    // the stored double in the last digits.
    if (Query.bCurrentBoard)
        if (const std::vector<FZvkRunRecord> Rows = Race.Profile.GetBoardRunsByOrigin(
                false, Query.CourseId, Query.Style, Race.Course.MapHash, Query.RulesHash, Query.Set, false);
            !Rows.empty())
            Seconds = static_cast<float>(Rows.front().seconds);
    // Reached for a board other than the one raced, for an empty board, and for a front row
    // without a positive time.
    if (Seconds <= 0.0)
        Seconds = Race.Profile.GetBestSecondsForRules(Query.CourseId, Query.Style, Query.RulesHash, Query.Set);
    return Seconds;
}

// The same sentence serves as the printed line and as the summary shown on screen.
FZvkQueryAnswer OneLine(const std::string& Line)
{
    return {{Line}, Line};
}
}

bool ReadCourse(const std::string& Path, FCourse& OutCourse, std::string& OutError)
{
    std::vector<uint8_t> Bytes;
    // A missing, unreadable or oversized file all end here with the same sentence.
    if (hv::ZvkReadFile(Path, LargestCourse, Bytes) != hv::EZvkFileRead::Read)
    {
        OutError = "the course file cannot be read";
        return false;
    }
    const std::string Text(Bytes.begin(), Bytes.end());
    std::string Name = hv::ZvkPathFileName(Path);
    // Cuts the last extension only: "a.b.map" becomes "a.b". A name whose sole dot comes first,
    // such as ".map", is kept whole and not emptied.
    if (const size_t Dot = Name.rfind('.'); Dot != std::string::npos && Dot > 0)
        Name.resize(Dot);
    OutCourse.Id = ZvkNormalizeCourseId(Name);
    // The hash takes a C string, so bytes after a first zero do not count.
    OutCourse.MapHash = zvk_map_text_hash(Text.c_str());
    if (OutCourse.Id.empty())
    {
        OutError = "the course file's name is not a course id";
        return false;
    }
    return true;
}

// True means the name was recognised, even when the answer is a refusal. On false OutAnswer is
// untouched.
bool AnswerBoardQuery(const std::string& Name, const std::string& Rest, const FRace& Race, FZvkQueryAnswer& OutAnswer)
{
    FZvkBoardQuery Query;
    std::string Message;
    // Handled ahead of the rest because it needs no course.
    if (Name == "players")
    {
        // The pretended server has nobody on it.
        OutAnswer = Race.bOnline ? FZvkQueryAnswer{ZvkFormatStatusBoard("", 0, {}), ZvkFormatPlayersLine({})} : OneLine(ZvkPlayersOffline);
        return true;
    }
    // The order of this chain matters. Unknown names drop out before BuildQuery runs, and
    // BuildQuery runs inside a condition: on failure its message becomes the answer, on success
    // the later branches use the query it filled.
    if (Name == "splits" && !Rest.empty())
        OutAnswer = OneLine(ZvkSplitsTakeNothing);
    else if (Name != "top" && Name != "rank" && Name != "pb" && Name != "splits")
        return false;
    else if (!BuildQuery(Race, Name == "splits" ? std::string() : Rest, Query, Message))
        OutAnswer = OneLine(Message);
    else if (Name == "splits")
        OutAnswer = ZvkSplitsAnswer(Query.Label, BestSplits(Race, Query), {});
    else if (Name == "pb")
        OutAnswer = ZvkPersonalBestAnswer(Query.Label, PersonalBest(Race, Query), false);
    else
        OutAnswer = ZvkTopAnswer(Query.Label, Query, Name == "rank");
    return true;
}
}
