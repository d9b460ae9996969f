/*
 * Answers a request for the replay behind a board's record from the replays on disk. The board's
 * rules must be the scene's current ones or hash to a known combination; then the first stored
 * replay that passes the ghost check is handed out, and its path is remembered.
 */
#include "PawnGhost/ZvkPawnRecordGhost.h"

#include "Framework/ZvkModule.h"
#include "Records/ZvkRecordGhostChecks.h"
#include "ZvkFileSystem.h"

namespace
{
// Whether this build still races a board of that rules hash.
bool IsRacedRulesHash(uint32_t Hash)
{
    // Tries up to 3 x 4 x 4 x 16 = 768 combinations, the low four bits of Switches being the four
    // flags.
    for (int32_t Revision = 1; Revision <= 3; ++Revision)
        for (const char* Style : {"CPM", "LEGACY", "FLUX", "SLICK"})
            for (const char* Set : {"", "RL", "PG", "RLPG"})
                for (int Switches = 0; Switches < 16; ++Switches)
                    if (ZvkRulesHashFor(Revision, Style, Set, (Switches & 1) != 0, (Switches & 2) != 0, (Switches & 4) != 0,
                                        (Switches & 8) != 0) == Hash)
                        return true;
    return false;
}
}

bool FZvkPawnRecordGhost::AnswerRecordGhostRequest(const FZvkBoardKey& Board, const std::string&, double RecordSeconds,
                                                   std::vector<uint8_t>& OutBytes)
{
    // Cleared first, so every refusal leaves both empty.
    OutBytes.clear();
    LastAnsweredReplayPath.clear();
    const bool bCurrentRules = Scene.Rules != nullptr && zvk_rules_hash(Scene.Rules) == Board.RulesHash;
    if (!bCurrentRules && !IsRacedRulesHash(Board.RulesHash))
        return false;
    // The online replay goes first; if it can't be read or fails its check, the offline one is
    // tried.
    for (const bool bOnline : {true, false})
    {
        const std::string Path = ReplayPathFor(Board.MapHash, Board.RulesHash, bOnline);
        std::vector<uint8_t> Bytes;
        if (ZvkReadFile(Path, ZvkMostGhostReplayBytes, Bytes) != EZvkFileRead::Read)
            continue;
        std::string Error;
        if (!ZvkCheckReplayAgainstGhost(Bytes, Board, RecordSeconds, Error))
            continue;
        OutBytes = std::move(Bytes);
        LastAnsweredReplayPath = Path;
        return true;
    }
    return false;
}
