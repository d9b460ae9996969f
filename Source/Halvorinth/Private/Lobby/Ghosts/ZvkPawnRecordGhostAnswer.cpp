/*
 * Finds the replay file that matches the player's record when the server asks for it, and the
 * appearance to send along. AnswerRecordGhostRequest leaves the file's path in
 * LastAnsweredReplayPath, which GetUploadedGhostAppearance reads, so the two must be called in
 * that order. If the matching replay is missing, the player is told once.
 */
#include "Game/Lobby/Public/ZvkPawnRecordGhost.h"

#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkRecordGhostChecks.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

namespace
{
// Whether this build still races a board of that rules hash.
bool IsRacedRulesHash(uint32_t Hash)
{
    // Tries up to 3 x 4 x 4 x 16 = 768 rule sets. Each bit of Switches is one flag: 5 turns on the
    // first and the third.
    for (int32_t Revision = 1; Revision <= 3; ++Revision)
        for (const char* Style : {"CPM", "LEGACY", "FLUX", "SLICK"})
            for (const char* Set : {"", "RL", "PG", "RLPG"})
                for (int Switches = 0; Switches < 16; ++Switches)
                    if (ZvkRulesHashFor(Revision, Style, Set, (Switches & 1) != 0, (Switches & 2) != 0, (Switches & 4) != 0,
                                        (Switches & 8) != 0) == Hash)
                        return true;
    return false;
}

// A replay of the board slower than the record: the record's own replay is
// not this one.
bool IsSlowerReplayOfBoard(const std::vector<uint8_t>& Bytes, const FZvkBoardKey& Board, double RecordSeconds)
{
    FZvkReplayHeaderInfo Header;
    std::string Error;
    // RunTime is in milliseconds, with 8 allowed for rounding: for a record of 42.5 seconds only a
    // replay above 42,508 counts as slower.
    return ZvkCheckReplayHeader(Bytes, Header, Error) && Header.MapHash == Board.MapHash && Header.RulesHash == Board.RulesHash &&
           Header.RunTime > RecordSeconds * 1000.0 + 8.0;
}
}

bool FZvkPawnRecordGhost::AnswerRecordGhostRequest(const FZvkBoardKey& Board, const std::string&, double RecordSeconds,
                                                   std::vector<uint8_t>& OutBytes)
{
    // Cleared first, so a refused request leaves neither bytes nor the path of an earlier answer.
    OutBytes.clear();
    LastAnsweredReplayPath.clear();
    // The current rules are tried first, which spares the long search in the usual case.
    const bool bCurrentRules = Scene.Rules != nullptr && zvk_rules_hash(Scene.Rules) == Board.RulesHash;
    if (!bCurrentRules && !IsRacedRulesHash(Board.RulesHash))
        return false;
    bool bMissing = false;
    // The online replay goes first, and the first file that passes the check is sent.
    for (const bool bOnline : {true, false})
    {
        const std::string Path = ReplayPathFor(Board.MapHash, Board.RulesHash, bOnline);
        std::vector<uint8_t> Bytes;
        const hv::EZvkFileRead Read = hv::ZvkReadFile(Path, ZvkMostGhostReplayBytes, Bytes);
        // A file that exists but cannot be read does not count as missing, so it brings no notice.
        if (Read == hv::EZvkFileRead::Missing && !bOnline)
            bMissing = true;
        if (Read != hv::EZvkFileRead::Read)
            continue;
        std::string Error;
        if (!ZvkCheckReplayAgainstGhost(Bytes, Board, RecordSeconds, Error))
        {
            bMissing = bMissing || IsSlowerReplayOfBoard(Bytes, Board, RecordSeconds);
            continue;
        }
        OutBytes = std::move(Bytes);
        LastAnsweredReplayPath = Path;
        return true;
    }
    // The notice tells the player to load the map, so it is held back when the course is not here.
    const bool bCourseHere = HasCourseFile ? HasCourseFile(Board) : !ZvkCourseVariantPath(Board.Course, Board.MapHash, "").empty();
    if (bMissing && !bMissingReplayNoticeShown && PrintNotice && bCourseHere)
    {
        // The flag is not kept per board: after one notice, other boards stay quiet.
        bMissingReplayNoticeShown = true;
        const std::string Title =
            ZvkFormatBoardTitle(ZvkCourseDisplayName(Board.Course), ZvkReplaceStyleNamesForDisplay(Board.Mode), Board.Loadout);
        PrintNotice("Your record on " + Title +
                    " has no ghost for others to race: its matching replay is missing from your player profile. If you set it with an earlier "
                    "build, copy that build's Halvorinth\\Replays folder into this one, load that map, then rejoin.");
    }
    return false;
}

FZvkGhostAppearance FZvkPawnRecordGhost::GetUploadedGhostAppearance(const FZvkBoardKey& Board, const std::vector<uint8_t>& Bytes) const
{
    // Without an answered path, the offline replay's path for the board is used.
    const std::string Path = LastAnsweredReplayPath.empty() ? ReplayPathFor(Board.MapHash, Board.RulesHash, false) : LastAnsweredReplayPath;
    return ZvkLoadGhostAppearanceForBytes(Path, Bytes);
}
