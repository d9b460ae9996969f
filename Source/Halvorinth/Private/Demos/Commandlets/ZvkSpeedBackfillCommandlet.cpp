/*
 * Turns a backfill plan into edited run histories and a JSON report. The main routine checks its
 * arguments and the report path, has the plan built, applies it only when the Apply switch is
 * given, and then writes the report even if planning or applying failed. Applying makes two passes
 * over the plan: the first compares the histories due for change with their planned digests, the
 * second backs up and writes them one by one. Error text passes by reference from those steps into
 * both the report and stderr.
 */
#include "Game/Demos/Commandlets/ZvkSpeedBackfill.h"
#include "Game/Demos/Commandlets/ZvkSpeedBackfillCommandletClass.h"

#include "Game/Demos/Public/ZvkDemoStore.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Objects/ZvkCommandlets.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdio>

namespace
{
// Nothing refers to this constant by name. Its constructor hands over the lambda that adds the
// class to the script package, so removing it would drop that registration.
const hv::CompiledInRecord GSpeedBackfillRecord(6, "/Script/Halvorinth", [](hv::PackageBuilder& Builder) {
    Builder.Class<UZvkSpeedBackfillCommandlet>("ZvkSpeedBackfillCommandlet");
});

bool IsUsableReportPath(const std::string& Path)
{
    // Lower-casing first makes the name checks ignore case: "Times.JSON" becomes "times.json" and
    // is refused even where no such file exists yet.
    const std::string Name = hv::ZvkLowerAscii(hv::ZvkPathFileName(Path));
    return hv::ZvkIsAbsolutePath(Path) && Name.ends_with(".json") && !hv::ZvkFileExists(Path) && !hv::ZvkDirectoryExists(Path) && Name != "times.json" &&
           Name != "loadout_times.json" && Name != "download_times.json";
}

// Step 2 of applying: nothing is written unless every history to change is
// still the file that was planned.
bool VerifyUnchanged(const FZvkBackfillPlan& Plan, std::string& OutError)
{
    for (const FZvkBackfillHistory& History : Plan.Histories)
    {
        if (History.ChangedRows == 0)
            continue;
        std::vector<uint8_t> Bytes;
        std::string Digest;
        hv::FZvkJson Object;
        if (!ZvkReadProfileFile(History.Path, ZvkBackfillHistoryLimit, Bytes, Digest, OutError) || !ZvkParseProfileJson(Bytes, Object) ||
            Digest != History.Digest)
        {
            // A failed read may already have given its own reason, which is kept; a digest
            // mismatch sets none, so this text stands in.
            if (OutError.empty())
                OutError = "History changed since dry run; make a new plan.";
            return false;
        }
    }
    return true;
}
}

bool ZvkBackfillApply(FZvkBackfillPlan& Plan, std::vector<std::string>& OutWritten, std::string& OutError)
{
    OutWritten.clear();
    OutError.clear();
    if (!VerifyUnchanged(Plan, OutError))
        return false;
    for (FZvkBackfillHistory& History : Plan.Histories)
    {
        if (History.ChangedRows == 0)
            continue;
        // The new GUID gives each backup a name of its own. The copy has to come before the write,
        // and a failed copy ends the loop with this history still unwritten.
        if (!hv::ZvkCopyFileNoReplace(History.Path, History.Path + ".speed-backfill-" + hv::FZvkGuid::NewGuid().ToDigits() + ".bak"))
        {
            OutError = "Could not back up " + History.Path;
            return false;
        }
        // The planned digest goes along because the file can still change after the first pass. A
        // failure here does not undo histories written earlier in the loop; OutWritten names them.
        if (!ZvkWriteProfileJson(History.Path, *History.Object, ZvkBackfillHistoryLimit, History.Digest, OutError))
            return false;
        OutWritten.push_back(History.Path);
    }
    return true;
}

hv::FZvkJson ZvkBackfillReport(const FZvkBackfillPlan& Plan, const std::vector<std::string>& Written, const std::string& Error)
{
    hv::FZvkJson Report = hv::FZvkJson::object();
    Report["scope"] = "local history only";
    Report["error"] = Error;
    Report["proposed"] = hv::FZvkJson::array();
    for (const FZvkBackfillChange& Change : Plan.Changes)
    {
        hv::FZvkJson Proposal = hv::FZvkJson::object();
        Proposal["history"] = Change.HistoryPath;
        Proposal["row"] = Change.RowId;
        Proposal["source"] = Change.SourceDemo;
        // A copy is edited so that the plan keeps its figures. It holds the whole measurement,
        // including figures the row already had and which applying leaves as they were.
        FZvkRunSpeedStats Known = Change.Stats;
        Known.StartSpeed = -1.0;
        ZvkWriteRunSpeedStats(Proposal, Known, Change.Seconds, EZvkSpeedKeys::Camel);
        Report["proposed"].push_back(Proposal);
    }
    Report["notes"] = Plan.Notes;
    Report["written"] = Written;
    return Report;
}

int ZvkSpeedBackfillMain(const std::vector<std::string>& Arguments)
{
    std::string Profile, Demos, Owner, ReportPath;
    if (!ZvkCommandletValue(Arguments, "Profile", Profile) || !ZvkCommandletValue(Arguments, "Demos", Demos) ||
        !ZvkCommandletValue(Arguments, "OwnerHash", Owner) || !ZvkCommandletValue(Arguments, "Report", ReportPath))
    {
        std::fprintf(stderr, "The speed backfill needs Profile=, Demos=, OwnerHash= and Report=.\n");
        return 1;
    }
    if (!IsUsableReportPath(ReportPath))
    {
        std::fprintf(stderr, "The report must be a new absolute .json file that is not a run history.\n");
        return 1;
    }
    FZvkBackfillPlan Plan;
    std::string Error;
    std::vector<std::string> Written;
    bool bSucceeded = ZvkBackfillPlanHistory(Profile, Demos, Owner, Plan, Error);
    if (bSucceeded && ZvkCommandletSwitch(Arguments, "Apply"))
        bSucceeded = ZvkBackfillApply(Plan, Written, Error);
    std::string Text;
    const bool bSerialised = hv::ZvkSerializeJson(ZvkBackfillReport(Plan, Written, Error), Text);
    const bool bSaved = bSerialised && ZvkWriteNewFileVerified(ReportPath, std::vector<uint8_t>(Text.begin(), Text.end()));
    if (!bSaved)
        std::fprintf(stderr, "Could not write the report %s.\n", ReportPath.c_str());
    if (!Error.empty())
        std::fprintf(stderr, "%s\n", Error.c_str());
    // Exit code 1 does not mean the histories are untouched: applying comes before the report is
    // saved, so a failed save returns 1 after successful writes.
    return bSaved && bSucceeded ? 0 : 1;
}

int UZvkSpeedBackfillCommandlet::Main(const std::vector<std::string>& Arguments)
{
    return ZvkSpeedBackfillMain(Arguments);
}
