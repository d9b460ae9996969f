/*
 * Judges scanned include lines by the place of each subsystem in the rules' order and gathers one
 * sentence per breach. CheckLayers first has CheckOwner confirm that a file lies in a listed
 * subsystem, then gives its includes one at a time to a FileCheck, which adds to the shared
 * LayerReport. Pending lines work in both directions: they excuse an include of a later
 * subsystem's face, and become violations themselves once that include is gone.
 */
#include "ZvkLayerCheck.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <utility>

namespace zvklayers
{
namespace
{

using IncludePair = std::pair<std::string, std::string>; // including file, included path

// Test helpers are for tests: files in a Tests/ or PictureTests/ folder.
bool IsTestFile(std::string_view path)
{
    std::size_t at = 0;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', at))
    {
        // Whole folder names are compared, and the part after the last slash is not looked at:
        // Pawn/Tests/A.cpp is a test file, Pawn/MyTests/A.cpp and Pawn/Tests.cpp are not.
        const std::string_view folder = path.substr(at, slash - at);
        if (folder == "Tests" || folder == "PictureTests")
            return true;
        at = slash + 1;
    }
    return false;
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Checks the includes of one file. It holds references and a view of the owner's name, so the
// rules, the pending set, the file, the name and the report must outlive it.
class FileCheck
{
public:
    FileCheck(const LayerRules& rules, const std::set<IncludePair>& pending, const ScannedFile& file, std::string_view owner,
              std::size_t ownerOrder, LayerReport& report)
        : rules_(rules), pending_(pending), file_(file), owner_(owner), ownerOrder_(ownerOrder), report_(report)
    {
    }

    void Include(const std::string& include)
    {
        constexpr std::string_view kModule = "Game/";
        // An include outside Game/ is accepted uncounted when it starts with Platform/, has no
        // slash, as in "Types.h", or matches a bare prefix.
        if (include.starts_with(kModule))
            ModuleInclude(include, std::string_view(include).substr(kModule.size()));
        else if (!include.starts_with("Platform/") && include.find('/') != std::string::npos && !IsBare(include))
            Refuse(include, "which does not name its layer; start it with Game/ or Platform/, or allow its prefix with a bare line in " +
                                rules_.sourceName + ".");
    }

private:
    // inModule is the path after Game/, as in Level/Public/ZvkLevel.h. The tests run from the
    // path's form to the order of the subsystems, and the first that decides ends the check, so an
    // include gives at most one violation.
    void ModuleInclude(const std::string& include, std::string_view inModule)
    {
        const std::size_t slash = inModule.find('/');
        if (slash == std::string_view::npos)
        {
            Refuse(include, "which names no subsystem after Game/; name the subsystem the header belongs to.");
            return;
        }
        const std::string other(inModule.substr(0, slash));
        const std::optional<std::size_t> otherOrder = rules_.OrderOf(other);
        if (!otherOrder)
        {
            Refuse(include,
                   "but " + other + " is not a listed subsystem; correct the path or list " + other + " in " + rules_.sourceName + ".");
            return;
        }
        if (other == owner_)
            return;

        // Counted before the tests below, so refused and pending includes are part of this number,
        // while includes within one subsystem are not.
        ++report_.includesBetweenSubsystems;
        const std::string_view inOther = inModule.substr(slash + 1);
        if (!inOther.starts_with("Public/"))
        {
            Refuse(include, "another subsystem's inside; include its face (" + other + "/Public/) instead.");
            return;
        }
        // This stands before the order test, so the helpers of an earlier subsystem are closed to
        // non-test files too, and a pending line does not open them.
        if (inOther.starts_with("Public/Tests/") && !IsTestFile(file_.path))
        {
            Refuse(include, "a test helper of " + other +
                                ", from a file that is no test; only files in a Tests/ or PictureTests/ folder may include " + other +
                                "/Public/Tests/.");
            return;
        }
        // With the owner at place 2, a face at place 1 is allowed; one at place 3 needs
        // Public/Slots/ or a pending line that matches both file and include exactly.
        if (*otherOrder < ownerOrder_ || inOther.starts_with("Public/Slots/") || pending_.contains({file_.path, include}))
            return;
        Refuse(include, "the face of " + other + ", a later subsystem than " + std::string(owner_) + "; reach it through a slot (" + other +
                            "/Public/Slots/).");
    }

    bool IsBare(std::string_view include) const
    {
        return std::any_of(rules_.barePrefixes.begin(), rules_.barePrefixes.end(),
                           [include](const std::string& prefix) { return include.starts_with(prefix); });
    }

    void Refuse(const std::string& include, const std::string& why)
    {
        report_.violations.push_back(file_.path + ": includes " + Quoted(include) + ", " + why);
    }

    const LayerRules& rules_;
    const std::set<IncludePair>& pending_;
    const ScannedFile& file_;
    std::string_view owner_;
    std::size_t ownerOrder_;
    LayerReport& report_;
};

// A file must lie in a subsystem's folder for its includes to have a layer.
bool CheckOwner(const ScannedFile& file, const LayerRules& rules, LayerReport& report)
{
    const std::size_t slash = file.path.find('/');
    if (slash == std::string::npos)
    {
        report.violations.push_back(file.path +
                                    ": lies outside every subsystem's folder; move it into the folder of the subsystem it belongs to.");
        return false;
    }
    const std::string owner = file.path.substr(0, slash);
    if (!rules.OrderOf(owner))
    {
        report.violations.push_back(file.path + ": lies in " + owner + "/, which is not a listed subsystem; list " + owner + " in " +
                                    rules.sourceName + " or move the file into a subsystem's folder.");
        return false;
    }
    return true;
}

}

LayerReport CheckLayers(const std::vector<ScannedFile>& files, const LayerRules& rules)
{
    LayerReport report;
    report.files = files.size();

    std::set<IncludePair> pending;
    for (const PendingInclude& entry : rules.pending)
        pending.insert({entry.file, entry.include});

    std::set<IncludePair> present;
    for (const ScannedFile& file : files)
    {
        // Recorded before CheckOwner can skip the file, so a pending line for a file outside the
        // listed subsystems is still found present.
        for (const std::string& include : file.includes)
            present.insert({file.path, include});
        if (!CheckOwner(file, rules, report))
            continue;
        const std::string owner = file.path.substr(0, file.path.find('/'));
        // CheckOwner has shown that the path has a slash and that owner is listed, so OrderOf has
        // a value to dereference.
        FileCheck check(rules, pending, file, owner, *rules.OrderOf(owner), report);
        for (const std::string& include : file.includes)
            check.Include(include);
    }

    // Pending lines only go away: one whose include is gone must leave the list.
    for (const PendingInclude& entry : rules.pending)
    {
        // Counts lines of the list, not includes: a file that repeats the include adds one.
        if (present.contains({entry.file, entry.include}))
            ++report.pending;
        else
            report.violations.push_back(entry.file + ": pending include " + Quoted(entry.include) +
                                        " no longer present: remove it from the list (" + rules.sourceName + " line " +
                                        std::to_string(entry.line) + ").");
    }

    std::sort(report.violations.begin(), report.violations.end());
    return report;
}

std::string SummaryLine(const LayerReport& report)
{
    return "layers: " + std::to_string(report.files) + " files, " + std::to_string(report.includesBetweenSubsystems) +
           " includes between subsystems, " + std::to_string(report.violations.size()) + " violations, " + std::to_string(report.pending) +
           " pending.";
}

}
