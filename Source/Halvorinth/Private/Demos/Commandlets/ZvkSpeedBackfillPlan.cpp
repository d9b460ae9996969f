/*
 * Matches complete demos to local history rows and works out which missing speed figures each row
 * can take. Rows are collected from the histories first, then each of the owner's eligible demos
 * is matched by key and time, loaded and measured. Proposals are made only after the last demo, so
 * that all measurements of one row can be compared. Rows are edited through pointers into the JSON
 * objects that the plan holds, and the history's change count tells the applying step which files
 * to write.
 */
#include "Game/Demos/Commandlets/ZvkSpeedBackfill.h"

#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace
{
constexpr const char* HistoryNames[] = {"times.json", "loadout_times.json", "download_times.json"};
constexpr double SameTime = 1e-6;
// Distances get this tolerance, while speeds are compared exactly. A stored 1200.00 agrees with a
// measured 1200.04 but conflicts with 1200.06.
constexpr double SameDistance = 0.05;

struct FZvkBackfillRow
{
    // An index, because the plan's vector of histories grows while rows are collected and a
    // pointer into it could dangle.
    size_t History = 0;
    // Points into the history's runs array, kept alive by the shared object in the plan. Adding or
    // removing array elements would invalidate it; adding keys to the row does not.
    hv::FZvkJson* Row = nullptr;
    std::string Key;
    double Seconds = 0.0;
};

struct FZvkBackfillMeasure
{
    std::string DemoPath;
    FZvkRunSpeedStats Stats;
};

std::optional<uint32_t> HashOf(const hv::FZvkJson& Row, const char* Key)
{
    const auto Found = Row.find(Key);
    if (Found == Row.end() || !Found->is_number())
        return std::nullopt;
    const double Value = Found->get<double>();
    // The range test must precede the cast, since converting an out-of-range double to uint32_t is
    // undefined. 255.0 passes, while 12.5 and -1 give no hash.
    if (!std::isfinite(Value) || std::floor(Value) != Value || Value < 0.0 || Value > 4294967295.0)
        return std::nullopt;
    return static_cast<uint32_t>(Value);
}

std::string KeyText(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash, const std::string& Player)
{
    // The text takes 19 characters and a terminator: three bars and two hashes of eight digits.
    // Hashes 255 and 42 give "|000000ff|0000002a|".
    char Hashes[24];
    std::snprintf(Hashes, sizeof Hashes, "|%08x|%08x|", MapHash, RulesHash);
    return Course + "|" + Mode + Hashes + Player;
}

bool IsHexDigits(const std::string& Text, size_t Length)
{
    // The cast matters because isxdigit is undefined for negative char values other than EOF.
    return Text.size() == Length && std::all_of(Text.begin(), Text.end(), [](char C) { return std::isxdigit(static_cast<unsigned char>(C)) != 0; });
}

double SecondsOf(const hv::FZvkJson& Row)
{
    const auto Found = Row.find("seconds");
    // NAN stands for a missing or non-numeric time; callers test it with isfinite.
    return Found != Row.end() && Found->is_number() ? Found->get<double>() : NAN;
}

std::string IdOf(const hv::FZvkJson& Row)
{
    const auto Found = Row.find("id");
    return Found != Row.end() && Found->is_string() ? Found->get<std::string>() : std::string();
}

// Step 2: every history read whole, its rows that may take figures.
bool ReadHistories(const std::string& ProfileFolder, FZvkBackfillPlan& Plan, std::vector<FZvkBackfillRow>& OutRows, std::string& OutError)
{
    for (const char* Name : HistoryNames)
    {
        const std::string Path = hv::ZvkJoinPath(ProfileFolder, Name);
        std::shared_ptr<hv::FZvkJson> Object;
        std::string Digest;
        bool bMalformed = false;
        if (!ZvkReadProfileJson(Path, ZvkBackfillHistoryLimit, Object, Digest, bMalformed, OutError))
            return false;
        if (bMalformed)
        {
            OutError = "Malformed history left unchanged: " + Path;
            return false;
        }
        // A read that succeeds without an object is no error, so a profile may lack some of the
        // histories.
        if (!Object)
            continue;
        const auto Runs = Object->find("runs");
        if (Runs == Object->end() || !Runs->is_array())
        {
            OutError = "History has no runs array: " + Path;
            return false;
        }
        Plan.Histories.push_back(FZvkBackfillHistory{Path, Digest, Object, 0});
        for (hv::FZvkJson& Row : *Runs)
        {
            if (!Row.is_object())
                continue;
            const auto Imported = Row.find("importedBest");
            // Rows flagged as imported bests are never offered for matching, even when their key
            // is complete.
            const bool bImported = Imported != Row.end() && Imported->is_boolean() && Imported->get<bool>();
            const std::string Key = ZvkBackfillRowKey(Row);
            if (bImported || Key.empty() || IdOf(Row).empty() || !std::isfinite(SecondsOf(Row)))
                continue;
            OutRows.push_back(FZvkBackfillRow{Plan.Histories.size() - 1, &Row, Key, SecondsOf(Row)});
        }
    }
    return true;
}

bool HasAllFigures(const hv::FZvkJson& Row)
{
    // Looks only at whether the keys are present, so a row with all three is left alone whatever
    // their values.
    return Row.contains("maxSpeed") && Row.contains("avgSpeed") && Row.contains("distance");
}

// Step 4 for one row: the measurements agree with each other and with the
// figures the row has; then only the missing ones are added.
void ProposeFigures(FZvkBackfillPlan& Plan, const FZvkBackfillRow& Row, const std::vector<FZvkBackfillMeasure>& Measures)
{
    const FZvkRunSpeedStats& First = Measures.front().Stats;
    bool bAgree = std::all_of(Measures.begin(), Measures.end(), [&](const FZvkBackfillMeasure& M) {
        return M.Stats.MaxSpeed == First.MaxSpeed && M.Stats.AvgSpeed == First.AvgSpeed && M.Stats.Distance == First.Distance;
    });
    hv::FZvkJson& Object = *Row.Row;
    const FZvkRunSpeedStats Has = ZvkReadRunSpeedStats(Object, Row.Seconds, EZvkSpeedKeys::Camel);
    // A figure that is present but reads back negative counts as a conflict too. One conflict
    // rejects the whole row, so no figures are added beside a value that disagrees.
    if (Object.contains("maxSpeed"))
        bAgree = bAgree && Has.MaxSpeed >= 0.0 && Has.MaxSpeed == First.MaxSpeed;
    if (Object.contains("avgSpeed"))
        bAgree = bAgree && Has.AvgSpeed >= 0.0 && Has.AvgSpeed == First.AvgSpeed;
    if (Object.contains("distance"))
        bAgree = bAgree && Has.Distance >= 0.0 && std::fabs(Has.Distance - First.Distance) <= SameDistance;
    if (!bAgree)
    {
        Plan.Notes.push_back("Conflicting statistics; skipped history row " + IdOf(Object));
        return;
    }
    // Runs only after all checks, as the row is edited in place. A distance within tolerance keeps
    // its stored value.
    for (const auto& [Key, Value] : {std::pair{"maxSpeed", First.MaxSpeed}, std::pair{"avgSpeed", First.AvgSpeed}, std::pair{"distance", First.Distance}})
        if (!Object.contains(Key))
            Object[Key] = Value;
    FZvkBackfillHistory& History = Plan.Histories[Row.History];
    ++History.ChangedRows;
    Plan.Changes.push_back(FZvkBackfillChange{History.Path, IdOf(Object), Measures.front().DemoPath, First, Row.Seconds});
}
}

// The same key builder serves rows and demos, so their texts can be compared directly. Course
// "c1", mode "m1", hashes 255 and 42 and player "p1" give "c1|m1|000000ff|0000002a|p1".
std::string ZvkBackfillRowKey(const hv::FZvkJson& Row)
{
    if (!Row.is_object())
        return {};
    for (const char* Text : {"course", "mode", "player"})
        if (!Row.contains(Text) || !Row[Text].is_string())
            return {};
    const std::optional<uint32_t> MapHash = HashOf(Row, "mapHash");
    const std::optional<uint32_t> RulesHash = HashOf(Row, "rulesHash");
    const double Seconds = SecondsOf(Row);
    if (!MapHash || !RulesHash || !std::isfinite(Seconds) || Seconds <= 0.0)
        return {};
    return KeyText(Row["course"].get<std::string>(), Row["mode"].get<std::string>(), *MapHash, *RulesHash, Row["player"].get<std::string>());
}

bool ZvkBackfillPlanHistory(const std::string& ProfileFolder, const std::string& DemoFolder, const std::string& OwnerHash, FZvkBackfillPlan& OutPlan,
                            std::string& OutError)
{
    OutPlan = FZvkBackfillPlan{};
    OutError.clear();
    if (!hv::ZvkIsAbsolutePath(ProfileFolder) || !hv::ZvkIsAbsolutePath(DemoFolder) || !IsHexDigits(OwnerHash, 64))
    {
        OutError = "Absolute local profile/demo folders and a 64-hex owner hash are required.";
        return false;
    }
    std::vector<FZvkBackfillRow> Rows;
    if (!ReadHistories(ProfileFolder, OutPlan, Rows, OutError))
        return false;

    // Keyed by index into Rows, since several demos may match one row. Order keeps the sequence in
    // which rows were first measured, which the sorted map would lose.
    std::map<size_t, std::vector<FZvkBackfillMeasure>> Measured;
    std::vector<size_t> Order;
    for (const FZvkDemoInfo& Info : ZvkListDemoFiles(DemoFolder))
    {
        const FZvkDemoMeta& Meta = Info.Meta;
        if (Meta.bSegmented || !Meta.bEligible || !hv::ZvkEqualsIgnoreCase(Meta.OwnerHash, OwnerHash))
            continue;
        const std::string Key = KeyText(Meta.Course, Meta.Mode, Meta.MapHash, Meta.RulesHash, Meta.Player);
        std::vector<size_t> Matches;
        for (size_t Index = 0; Index < Rows.size(); ++Index)
            if (hv::ZvkEqualsIgnoreCase(Rows[Index].Key, Key) && std::fabs(Rows[Index].Seconds - Meta.Seconds) < SameTime)
                Matches.push_back(Index);
        if (Matches.size() > 1)
            OutPlan.Notes.push_back("Ambiguous equal-time history; skipped " + Info.Path);
        // Needs exactly one match, and skips complete rows before the cost of loading and decoding
        // the demo.
        if (Matches.size() != 1 || HasAllFigures(*Rows[Matches.front()].Row))
            continue;
        FZvkDemoArchive Demo;
        std::string Reason;
        FZvkRunSpeedStats Stats;
        const bool bLoaded = ZvkLoadDemoFile(Info.Path, Demo, Reason);
        // The match was made on the listed metadata, so the loaded archive must show the same
        // owner, key and time before its frames are measured.
        const bool bSame = bLoaded && hv::ZvkEqualsIgnoreCase(Demo.Meta.OwnerHash, Meta.OwnerHash) &&
                           hv::ZvkEqualsIgnoreCase(KeyText(Demo.Meta.Course, Demo.Meta.Mode, Demo.Meta.MapHash, Demo.Meta.RulesHash, Demo.Meta.Player), Key) &&
                           std::fabs(Demo.Meta.Seconds - Meta.Seconds) < SameTime;
        if (!bSame || !ZvkBackfillMeasureDemo(Demo, Stats, Reason))
        {
            OutPlan.Notes.push_back("Skipped " + Info.Path + ": " + (bLoaded && !bSame ? std::string() : Reason));
            continue;
        }
        if (!Measured.contains(Matches.front()))
            Order.push_back(Matches.front());
        Measured[Matches.front()].push_back(FZvkBackfillMeasure{Info.Path, Stats});
    }
    // Proposing inside the demo loop would fill the row after its first demo; later demos would
    // then be skipped as complete, and a disagreement between them would go unnoticed.
    for (const size_t Index : Order)
        ProposeFigures(OutPlan, Rows[Index], Measured[Index]);

    // Replays are listed by name only and never opened. Sorting keeps the notes in a stable order,
    // and a failed listing adds no notes and does not fail the plan.
    std::vector<std::string> Replays;
    if (hv::ZvkListFiles(hv::ZvkJoinPath(ProfileFolder, "replays"), ".zvkr", Replays))
    {
        std::sort(Replays.begin(), Replays.end());
        for (const std::string& Name : Replays)
            if (hv::ZvkStartsWithIgnoreCase(Name, "best_"))
                OutPlan.Notes.push_back("PB replay left unchanged: " + Name + " omits the finishing tick; use a matching complete demo. No sparse-keyframe estimates.");
    }
    return true;
}
