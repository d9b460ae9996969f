/*
 * Brings replays kept under the older layout into the profile's own place, board by board. The
 * import works out one target path for each rules hash, derives the old path from that target's
 * file name, and hands both to the save step. That step reads both files through a reader that
 * owns what it loaded, and writes only when the source is valid and beats what stands at the
 * target. No result goes back to the caller.
 */
#include "Game/Pawn/Actor/ZvkPawnReplayImport.h"

#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Profile/Public/ZvkGhostAppearance.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <cmath>

namespace
{
// A replay read from a file, freed with it.
struct FZvkReadReplay
{
    zvk_replay Replay{};
    bool bRead = false;

    explicit FZvkReadReplay(const std::string& Path)
    {
        // A missing file skips the read and leaves bRead false. The destructor still runs then, so
        // Replay starts out zeroed.
        char Error[256] = {0};
        bRead = hv::ZvkFileExists(Path) && zvk_replay_read(&Replay, Path.c_str(), Error, sizeof Error);
    }
    ~FZvkReadReplay() { zvk_replay_free(&Replay); }
    // A copy would hold the same replay, and both destructors would free it.
    FZvkReadReplay(const FZvkReadReplay&) = delete;
    FZvkReadReplay& operator=(const FZvkReadReplay&) = delete;

    bool IsValidRun(const zvk_course* Course, const zvk_rules& Rules) const
    {
        char Error[256] = {0};
        // The finite test turns away an infinite time, which would pass the test against 0.
        return bRead && std::isfinite(Replay.run_time) && Replay.run_time > 0.0f && zvk_replay_check(&Replay, Course, &Rules, Error, sizeof Error);
    }
};
}

std::string ZvkLegacyPersonalReplayPath(const std::string& TargetPath)
{
    return hv::ZvkJoinPath(hv::ZvkJoinPath(hv::ZvkProjectSavedDir(), "Replays"), hv::ZvkPathFileName(TargetPath));
}

void ZvkSavePersonalReplay(const std::string& SourcePath, const std::string& TargetPath, uint32_t MapHash, const zvk_course* Course,
                           const zvk_rules& Rules)
{
    if (!Course || hv::ZvkMakeAbsolutePath(SourcePath, "/") == hv::ZvkMakeAbsolutePath(TargetPath, "/"))
        return;
    const FZvkReadReplay Source(SourcePath);
    if (!Source.bRead || Source.Replay.map_hash != MapHash || Source.Replay.rules_hash != zvk_rules_hash(&Rules) || !Source.IsValidRun(Course, Rules))
        return;
    const FZvkReadReplay Target(TargetPath);
    // An equal time keeps the target: 30.0 s against 30.0 s writes nothing, while a target of 30.5
    // s is replaced. A target that cannot be read, belongs to another board or fails the check
    // does not stand, however fast it claims to be.
    const bool bTargetStands = Target.bRead && Target.Replay.map_hash == MapHash && Target.Replay.rules_hash == Source.Replay.rules_hash &&
                               Target.Replay.run_time <= Source.Replay.run_time && Target.IsValidRun(Course, Rules);
    if (bTargetStands)
        return;
    const FZvkGhostAppearance Appearance = ZvkLoadGhostAppearance(SourcePath);
    std::string Error;
    ZvkWritePersonalReplayFile(Source.Replay, Appearance, TargetPath, Error);
}

void ZvkImportLegacyPersonalReplays(uint32_t MapHash, const zvk_course* Course, const zvk_rules& Rules)
{
    const auto ImportFor = [&](const zvk_rules& BoardRules) {
        const std::string Target = ZvkRecordGhostReplayPath(MapHash, zvk_rules_hash(&BoardRules), false);
        ZvkSavePersonalReplay(ZvkLegacyPersonalReplayPath(Target), Target, MapHash, Course, BoardRules);
    };
    ImportFor(Rules);
    for (int32_t Revision = 1; Revision <= 3; ++Revision)
    {
        // Each pass starts from the board's own rules, so one revision never builds on another.
        zvk_rules Revised = Rules;
        zvk_rules_set_revision(&Revised, Revision);
        if (zvk_rules_hash(&Revised) != zvk_rules_hash(&Rules))
            ImportFor(Revised);
    }
}
