#pragma once

#include "Game/Demos/Public/ZvkDemoArchive.h"
#include "Game/Profile/Public/ZvkRunSpeedStats.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <memory>
#include <string>
#include <vector>

// One local run history as planning read it.
struct FZvkBackfillHistory
{
    std::string Path;
    std::string Digest;
    std::shared_ptr<hv::FZvkJson> Object;
    int32_t ChangedRows = 0;
};

// The figures proposed for one history row.
struct FZvkBackfillChange
{
    std::string HistoryPath;
    std::string RowId;
    std::string SourceDemo;
    FZvkRunSpeedStats Stats;
    double Seconds = 0.0;
};

struct FZvkBackfillPlan
{
    std::vector<FZvkBackfillHistory> Histories;
    std::vector<FZvkBackfillChange> Changes;
    std::vector<std::string> Notes;
};

inline constexpr int64_t ZvkBackfillHistoryLimit = 33554432;

// "course|mode|%08x|%08x|player" of a history row; empty unless every part
// is there and its seconds are above 0.
std::string ZvkBackfillRowKey(const hv::FZvkJson& Row);

// Fills the plan from the local histories and the owner's complete demos;
// the row objects in the plan are edited, the files are not.
bool ZvkBackfillPlanHistory(const std::string& ProfileFolder, const std::string& DemoFolder, const std::string& OwnerHash, FZvkBackfillPlan& OutPlan,
                            std::string& OutError);

// Re-measures a complete eligible run from its frames.
bool ZvkBackfillMeasureDemo(const FZvkDemoArchive& Demo, FZvkRunSpeedStats& OutStats, std::string& OutReason);

// Writes every changed history after a backup, each only when it is still
// the file that was planned.
bool ZvkBackfillApply(FZvkBackfillPlan& Plan, std::vector<std::string>& OutWritten, std::string& OutError);

hv::FZvkJson ZvkBackfillReport(const FZvkBackfillPlan& Plan, const std::vector<std::string>& Written, const std::string& Error);

// The commandlet: Profile=, Demos=, OwnerHash=, Report= and -Apply.
int ZvkSpeedBackfillMain(const std::vector<std::string>& Arguments);
