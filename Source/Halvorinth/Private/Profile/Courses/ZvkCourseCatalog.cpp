/*
 * Builds one list of courses from the built-in table, the bundled folder, the player's maps folder
 * and the courses reported by servers, and answers lookups on it by id. Changes only set a flag;
 * the next access through Get, Find or a list getter does the rescan. Each rescan starts from
 * empty lists, and earlier sources win when an id appears twice, though a file in the maps folder
 * still updates an entry already listed. The free functions at the end use the catalogue to choose
 * names, map files, loadouts and palettes.
 */
#include "Game/Profile/Public/ZvkCourseCatalog.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkMapHashCache.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include "zvk.h"

#include <algorithm>

namespace
{
// Limits the files taken from the maps folder and the held server courses separately, not the
// finished list.
constexpr size_t MostCourses = 8192;
// 8 MiB. The limit below is 64 MiB and applies to a file in the maps folder that has an
// .original.json file beside it.
constexpr int64_t LargestCourseFile = 0x800000;
constexpr int64_t LargestOriginalCourseFile = 0x4000000;
const char* const UnknownAuthor = "original author unknown";
// The courses that come with the game beside the own four, relative to the project folder.
constexpr const char* BundledCoursesDir = "Content/Courses";

bool IsOwnCourseId(std::string_view Id)
{
    for (const FZvkBuiltInCourse& Course : FZvkCourseCatalog::BuiltInCourses())
        if (Course.bOwnCourse && hv::ZvkEqualsIgnoreCase(Course.Info.Id, Id))
            return true;
    return false;
}

// Both digests present and equal ignoring case.
bool SameDigest(std::string_view A, std::string_view B)
{
    // Testing A alone is enough, since an empty B cannot equal a non-empty A. Two missing digests
    // thus do not count as a match.
    return !A.empty() && hv::ZvkEqualsIgnoreCase(A, B);
}

bool SameTheme(const std::optional<FZvkCourseNote>& A, const std::optional<FZvkCourseNote>& B)
{
    return A.has_value() == B.has_value() && (!A || ZvkCityPaletteEquals(*A, *B));
}

// Maps lower-case ids to positions in the given vector, so the result is valid only while that
// vector stays unchanged. For ids that differ only in case, emplace keeps the first.
std::unordered_map<std::string, size_t> IndexById(const std::vector<FZvkCourseDescriptor>& Courses)
{
    std::unordered_map<std::string, size_t> Index;
    for (size_t Position = 0; Position < Courses.size(); ++Position)
        Index.emplace(hv::ZvkLowerAscii(Courses[Position].Id), Position);
    return Index;
}

std::string TitleOr(const std::string& Title, std::string_view Id)
{
    return Title.empty() ? ZvkStripOriginalPrefix(Id) : Title;
}
}

FZvkCourseCatalog& FZvkCourseCatalog::Get()
{
    static FZvkCourseCatalog Catalog;
    Catalog.RescanIfPending();
    return Catalog;
}

std::string FZvkCourseCatalog::GetMapsDir()
{
    return hv::ZvkJoinPath(hv::ZvkProfileDir(), "maps");
}

// Case is ignored. The pointer leads into Courses and is lost at the next rescan, so it should not
// be kept across other catalogue calls.
const FZvkCourseInfo* FZvkCourseCatalog::Find(std::string_view CourseId)
{
    RescanIfPending();
    const auto Found = IdIndex.find(hv::ZvkLowerAscii(CourseId));
    return Found == IdIndex.end() ? nullptr : &Courses[Found->second];
}

// Returns whole entries, not bare ids, and only those of courses with a map file on this PC.
const std::vector<FZvkCourseInfo>& FZvkCourseCatalog::GetCourseIds()
{
    RescanIfPending();
    return LocalCourses;
}

const std::vector<FZvkCourseInfo>& FZvkCourseCatalog::GetCourses()
{
    RescanIfPending();
    return Courses;
}

FZvkCourseCatalog& FZvkCourseCatalog::MarkForRescan()
{
    bRescanPending = true;
    return *this;
}

void FZvkCourseCatalog::RescanIfPending()
{
    if (bRescanPending)
        Rescan();
}

// The index entry is made first, while Courses.size() is still the position the course will get.
// Callers check that the id is new: for a known one emplace would do nothing and the list would
// hold two entries.
void FZvkCourseCatalog::AddCourse(FZvkCourseInfo Course)
{
    IdIndex.emplace(hv::ZvkLowerAscii(Course.Id), Courses.size());
    Courses.push_back(std::move(Course));
}

// The order of the sources decides which one names a course: built-in, bundled, maps folder, then
// server. Code called from here must not go through Get or Find, because the pending flag is
// cleared only at the end and they would start another rescan.
void FZvkCourseCatalog::Rescan()
{
    Courses.clear();
    LocalCourses.clear();
    IdIndex.clear();
    const auto ServerIndex = IndexById(ServerCourses);

    const std::string ProjectDir = hv::ZvkProjectDir();
    for (const FZvkBuiltInCourse& BuiltIn : BuiltInCourses())
    {
        FZvkCourseInfo Course = BuiltIn.Info;
        const std::string MapPath = "Maps/" + Course.Id + ".map";
        if (BuiltIn.bOwnCourse && hv::ZvkFileExists(hv::ZvkJoinPath(ProjectDir, MapPath)))
            Course.BuiltInMapPath = MapPath;
        if (!IdIndex.contains(hv::ZvkLowerAscii(Course.Id)))
            AddCourse(std::move(Course));
    }

    ScanBundledCourses(ProjectDir);
    ScanMapsFolder(ServerIndex);

    // Courses known only from a server are listed without a path, which is how
    // ZvkIsCourseAvailable tells them from playable ones.
    for (const FZvkCourseDescriptor& Server : ServerCourses)
    {
        if (IdIndex.contains(hv::ZvkLowerAscii(Server.Id)))
            continue;
        FZvkCourseInfo Course;
        Course.Id = Server.Id;
        Course.Title = TitleOr(Server.Title, Server.Id);
        Course.Credit = Server.Credit.empty() ? UnknownAuthor : Server.Credit;
        Course.Description = Server.Description;
        Course.Kind = "Downloadable course";
        Course.bWeapons = Server.bWeapons;
        Course.Theme = Server.Theme;
        AddCourse(std::move(Course));
    }

    // The id breaks ties between equal titles, so the order does not depend on which source came
    // first.
    std::stable_sort(Courses.begin(), Courses.end(), [](const FZvkCourseInfo& A, const FZvkCourseInfo& B) {
        const int ByTitle = hv::ZvkCompareIgnoreCase(A.Title, B.Title);
        return ByTitle != 0 ? ByTitle < 0 : hv::ZvkCompareIgnoreCase(A.Id, B.Id) < 0;
    });
    // Sorting moved the entries, so the positions stored by AddCourse no longer hold.
    IdIndex.clear();
    for (size_t Position = 0; Position < Courses.size(); ++Position)
        IdIndex.emplace(hv::ZvkLowerAscii(Courses[Position].Id), Position);
    // These are copies, made after the sort so that they share its order and hold the final paths
    // and themes.
    for (const FZvkCourseInfo& Course : Courses)
        if (!Course.BuiltInMapPath.empty() || !Course.LocalMapPath.empty())
            LocalCourses.push_back(Course);
    bRescanPending = false;
}

void FZvkCourseCatalog::ScanBundledCourses(const std::string& ProjectDir)
{
    std::vector<std::string> Names;
    hv::ZvkListFiles(hv::ZvkJoinPath(ProjectDir, BundledCoursesDir), ".map", Names);
    // Sorted here so that the scan does not depend on the order in which the file system lists
    // names.
    std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) { return hv::ZvkCompareIgnoreCase(A, B) < 0; });
    for (const std::string& Name : Names)
    {
        // Cuts the four characters of ".map".
        const std::string Id = Name.substr(0, Name.size() - 4);
        // The own courses keep their files in Maps; ids the maps folder
        // would refuse are not listed from here either. A copy in the maps
        // folder takes the entry's file over.
        if (!ZvkIsValidCourseId(Id) || IsOwnCourseId(Id) || IdIndex.contains(Id))
            continue;
        const std::string MapPath = hv::ZvkJoinPath(hv::ZvkJoinPath(ProjectDir, BundledCoursesDir), Name);
        const int64_t Size = hv::ZvkFileSize(MapPath);
        if (Size < 1 || Size > LargestCourseFile)
            continue;
        FZvkCourseDescriptor Note;
        std::string ServerLabel;
        ZvkReadCourseNote(hv::ZvkJoinPath(ProjectDir, std::string(BundledCoursesDir) + "/" + Id + ".json"), Note, ServerLabel);
        FZvkCourseInfo Course;
        Course.Id = Id;
        // Named as the same file in the maps folder would be.
        Course.Title = !Note.Title.empty() && !hv::ZvkEqualsIgnoreCase(Note.Title, Id) ? Note.Title : TitleOr(std::string(), Id);
        Course.Description = Note.Description;
        Course.Credit = Note.Credit.empty() ? UnknownAuthor : Note.Credit;
        Course.Kind = "Bundled course";
        Course.bWeapons = Note.bWeapons;
        Course.bGameplay = Note.bGameplay;
        Course.bPatches = Note.bPatches;
        Course.bMapWeapons = Note.bMapWeapons;
        // Listed as a course file on this PC, as its copy in the maps folder
        // would be: its runs stay in the same history file either way.
        Course.LocalMapPath = MapPath;
        AddCourse(std::move(Course));
    }
}

// Gives each accepted file an entry, or updates the one already there. An existing entry keeps its
// title, credit, description, kind and weapons flag; its path, server label, theme and the other
// flags are taken anew.
void FZvkCourseCatalog::ScanMapsFolder(const std::unordered_map<std::string, size_t>& ServerIndex)
{
    const std::string MapsDir = GetMapsDir();
    std::vector<std::string> Names;
    hv::ZvkListFiles(MapsDir, ".map", Names);
    std::sort(Names.begin(), Names.end(), [](const std::string& A, const std::string& B) { return hv::ZvkCompareIgnoreCase(A, B) < 0; });

    size_t Accepted = 0;
    for (const std::string& Name : Names)
    {
        const std::string Id = Name.substr(0, Name.size() - 4);
        // The id rule keeps every name joined below inside the maps folder.
        if (!ZvkIsValidCourseId(Id) || IsOwnCourseId(Id))
            continue;
        const std::string MapPath = hv::ZvkJoinPath(MapsDir, Name);
        const int64_t Size = hv::ZvkFileSize(MapPath);
        const bool bHasOriginal = hv::ZvkFileExists(hv::ZvkJoinPath(MapsDir, Id + ".original.json"));
        if (Size < 1 || Size > (bHasOriginal ? LargestOriginalCourseFile : LargestCourseFile))
            continue;
        // Counted after the id and size tests, so refused files do not use up the limit.
        if (++Accepted > MostCourses)
            break;

        FZvkCourseDescriptor Note;
        std::string ServerLabel;
        ZvkReadCourseNote(hv::ZvkJoinPath(MapsDir, Id + ".json"), Note, ServerLabel);
        const auto ServerFound = ServerIndex.find(Id);
        const FZvkCourseDescriptor* Server = ServerFound == ServerIndex.end() ? nullptr : &ServerCourses[ServerFound->second];

        if (!IdIndex.contains(Id))
        {
            FZvkCourseInfo Course;
            Course.Id = Id;
            if (!Note.Title.empty() && !hv::ZvkEqualsIgnoreCase(Note.Title, Id))
                Course.Title = Note.Title;
            else
                Course.Title = TitleOr(Server ? Server->Title : std::string(), Id);
            Course.Credit = Note.Credit.empty() ? UnknownAuthor : Note.Credit;
            Course.Description = Note.Description;
            Course.Kind = "Downloaded course";
            Course.bWeapons = Note.bWeapons;
            AddCourse(std::move(Course));
        }

        // Taken only after AddCourse, whose push_back may move the vector's contents and would
        // leave an earlier reference dangling.
        FZvkCourseInfo& Course = Courses[IdIndex.at(Id)];
        Course.bGameplay = Note.bGameplay;
        Course.bPatches = Note.bPatches;
        Course.bMapWeapons = Note.bMapWeapons;
        Course.LocalMapPath = MapPath;
        Course.Server = ServerLabel;
        Course.Theme.reset();
        const bool bServerTheme = Server && Server->Theme;
        // The file's digest is asked for only when there is a theme that it could confirm.
        if (bServerTheme || Note.Theme)
        {
            const std::string FileSha = ZvkGetMapFileSha256(MapPath);
            // A theme applies only to the exact file it was made for. The server's theme comes
            // first; if its digest does not match, the note's is tried, and if neither matches the
            // course stays without one.
            if (bServerTheme && SameDigest(Server->Sha256, FileSha))
                Course.Theme = Server->Theme;
            else if (SameDigest(Note.Sha256, FileSha))
                Course.Theme = Note.Theme;
        }
    }
}

// Takes over a server's list. Courses already held are replaced when they differ, new ones are
// added up to the limit, and entries with an invalid id are skipped.
void FZvkCourseCatalog::MergeServerCourses(const std::vector<FZvkCourseDescriptor>& Incoming)
{
    bool bChanged = false;
    const std::string MapsDir = GetMapsDir();
    for (const FZvkCourseDescriptor& Course : Incoming)
    {
        if (!ZvkIsValidCourseId(Course.Id))
            continue;
        // The note is written to the maps folder, where ScanMapsFolder reads it, so a written note
        // calls for a rescan even if the held entry stays the same. Courses with a built-in
        // palette are skipped, as ZvkLoadCoursePalette would prefer that palette anyway.
        if (Course.Theme && !ZvkFindCityPalette(Course.Id) && ZvkWriteCourseNote(MapsDir, Course))
            bChanged = true;

        const auto Held = std::find_if(ServerCourses.begin(), ServerCourses.end(),
                                       [&](const FZvkCourseDescriptor& Known) { return hv::ZvkEqualsIgnoreCase(Known.Id, Course.Id); });
        if (Held == ServerCourses.end())
        {
            // A full list turns away new courses only; those already held are still updated.
            if (ServerCourses.size() < MostCourses)
            {
                ServerCourses.push_back(Course);
                bChanged = true;
            }
            continue;
        }
        // Title, credit, theme and digest decide whether the held entry is replaced, so receiving
        // the same list again leaves the entries alone.
        if (hv::ZvkEqualsIgnoreCase(Held->Title, Course.Title) && hv::ZvkEqualsIgnoreCase(Held->Credit, Course.Credit) &&
            SameTheme(Held->Theme, Course.Theme) && hv::ZvkEqualsIgnoreCase(Held->Sha256, Course.Sha256))
            continue;
        *Held = Course;
        bChanged = true;
    }
    // Only marks the catalogue, so a whole list costs at most one scan, done at the next access.
    if (bChanged)
        MarkForRescan();
}

std::string ZvkCourseDisplayName(std::string_view CourseId)
{
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(CourseId);
    // A title that merely repeats the id counts as no title.
    if (Course && !Course->Title.empty() && !hv::ZvkEqualsIgnoreCase(Course->Title, CourseId))
        return Course->Title;
    return ZvkStripOriginalPrefix(CourseId);
}

bool ZvkIsCourseAvailable(std::string_view CourseId)
{
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(CourseId);
    return Course && (!Course->BuiltInMapPath.empty() || !Course->LocalMapPath.empty());
}

bool ZvkHasBuiltInMapFile(std::string_view CourseId)
{
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(CourseId);
    return Course && !Course->BuiltInMapPath.empty();
}

// Finds the map file that matches a given hash, trying the built-in file before the local one. The
// result is empty when the course is unknown or neither file matches.
std::string ZvkCourseVariantPath(std::string_view CourseId, uint32_t MapHash, std::string_view ExpectedSha256)
{
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(CourseId);
    if (!Course)
        return {};
    // Zero stands for no particular version: the built-in file is preferred, and the digest is not
    // consulted.
    if (MapHash == 0)
        return Course->BuiltInMapPath.empty() ? Course->LocalMapPath : Course->BuiltInMapPath;
    for (const std::string* Path : {&Course->BuiltInMapPath, &Course->LocalMapPath})
    {
        if (Path->empty() || ZvkGetMapFileHash(*Path) != MapHash)
            continue;
        // The digest is asked for only once the 32-bit hash has matched, and it settles the case
        // where different files share that hash.
        if (ExpectedSha256.empty() || hv::ZvkEqualsIgnoreCase(ZvkGetMapFileSha256(*Path), ExpectedSha256))
            return *Path;
    }
    return {};
}

std::string ZvkCourseEffectiveLoadout(std::string_view CourseId, std::string_view Loadout)
{
    const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(ZvkNormalizeCourseId(CourseId));
    if (Course && Course->bWeapons)
    {
        // On a weapons course only the FJ and HS bits of the request are kept. A loadout that
        // cannot be parsed leaves the mask at 0 and yields the name of the empty mask.
        uint32_t Mask = 0;
        std::string Canonical;
        if (ZvkCanonicalLoadout(Loadout, Canonical))
            zvk_loadout_parse(Canonical.c_str(), &Mask);
        return zvk_loadout_name(Mask & (ZVK_LOADOUT_FJ | ZVK_LOADOUT_HS));
    }
    std::string Canonical;
    ZvkCanonicalLoadout(Loadout, Canonical);
    return Canonical;
}

// Tries the built-in palette, then the theme attached to the course, then the default, so it
// always has a palette to return. The result is a copy and outlives a rescan.
FZvkCityPalette ZvkLoadCoursePalette(std::string_view CourseId)
{
    const std::string Key = ZvkCityPaletteKey(CourseId);
    if (const FZvkCityPalette* BuiltIn = ZvkFindCityPalette(CourseId))
        return *BuiltIn;
    // Rebuilds the id from the key, so a path or a dashed spelling finds the course too:
    // "maps/HV_Foo-Bar.map" gives hv_foo_bar.
    const std::string Id = "hv_" + Key;
    if (ZvkIsValidCourseId(Id))
    {
        const FZvkCourseInfo* Course = FZvkCourseCatalog::Get().Find(Id);
        if (Course && Course->Theme)
        {
            FZvkCityPalette Palette = ZvkApplyCityPaletteOverride(Key, *Course->Theme);
            // A theme whose resolved palette has any problem is dropped as a whole in favour of
            // the default.
            if (ZvkCheckCityPalette(Palette).empty())
                return Palette;
        }
    }
    return ZvkDefaultCityPalette();
}
