/*
 * Reads and checks the JSON that describes a course package, working on bytes and objects the
 * caller passes in. There are three such documents: the short descriptor of a package, its
 * package.json with the file list, and the renderer's sidecar, which is checked against an already
 * parsed package.json. The path rules in ZvkCheckPackagePath serve both the file list and the
 * names in the sidecar. Parsed results are built in a local object and handed over only when every
 * check has passed.
 */
#include "Game/Profile/Public/ZvkMapPackage.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkTransferTexts.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace
{
constexpr const char* UnknownAuthor = "original author unknown";
// The largest uint32_t, so the casts of a checked map hash lose nothing.
constexpr int64_t MapHashMax = 4294967295LL;

// The pointer leads into Object and is good only while that lives unchanged; null means the member
// is missing or not a string.
const std::string* StringMember(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_string() ? &Found->get_ref<const std::string&>() : nullptr;
}

// A JSON number (never a string) that is finite and has no fraction.
bool WholeNumber(const hv::FZvkJson& Value, int64_t Min, int64_t Max, int64_t& Out)
{
    if (Value.is_number_unsigned())
    {
        // Compared before the cast, so a value above the int64_t range cannot wrap to a negative
        // one. Max must not be negative.
        const uint64_t Unsigned = Value.get<uint64_t>();
        if (Unsigned > static_cast<uint64_t>(Max))
            return false;
        Out = static_cast<int64_t>(Unsigned);
    }
    else if (Value.is_number_integer())
        Out = Value.get<int64_t>();
    else if (Value.is_number_float())
    {
        // 5.0 is taken as 5 and 5.5 refused. The range is tested on the double because casting one
        // that int64_t cannot hold is undefined.
        const double Number = Value.get<double>();
        if (!std::isfinite(Number) || Number != std::floor(Number) || Number < static_cast<double>(Min) ||
            Number > static_cast<double>(Max))
            return false;
        Out = static_cast<int64_t>(Number);
    }
    else
        return false;
    // Out may already hold a value out of range when this returns false, so callers must not use
    // it then.
    return Out >= Min && Out <= Max;
}

bool WholeMember(const hv::FZvkJson& Object, const char* Key, int64_t Min, int64_t Max, int64_t& Out)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && WholeNumber(*Found, Min, Max, Out);
}

bool DigestMember(const hv::FZvkJson& Object, const char* Key, std::string& Out)
{
    const std::string* Digest = StringMember(Object, Key);
    if (!Digest || !ZvkIsSha256Hex(*Digest))
        return false;
    Out = *Digest;
    return true;
}

// A missing member or one that isn't a boolean counts as false, unlike ReadFlag, which reports the
// wrong type.
bool TrueMember(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_boolean() && Found->get<bool>();
}

// A package may not take the id of one of the game's own courses.
bool IsPackageId(const std::string& Id)
{
    return ZvkIsValidCourseId(Id) && !ZvkIsBuiltInCourseId(Id);
}

// The tag as this build spells it, or empty for a format it cannot draw.
std::string RenderFormatTag(std::string_view Text)
{
    for (int Version = 3; Version <= 11; ++Version)
    {
        std::string Tag = "zvk-original-render-v" + std::to_string(Version);
        if (hv::ZvkEqualsIgnoreCase(Text, Tag))
            return Tag;
    }
    return {};
}

std::string Quoted(std::string_view Path)
{
    return "'" + std::string(Path) + "'";
}

// Empty parts are kept on purpose: "a//b" gives "a", "" and "b", and IsNamePart then refuses the
// path. Dropping them would let two spellings name one file.
std::vector<std::string_view> SplitKeepingEmpty(std::string_view Text, char Separator)
{
    std::vector<std::string_view> Parts;
    size_t Start = 0;
    for (;;)
    {
        const size_t End = Text.find(Separator, Start);
        Parts.push_back(Text.substr(Start, End == std::string_view::npos ? std::string_view::npos : End - Start));
        if (End == std::string_view::npos)
            return Parts;
        Start = End + 1;
    }
}

// Allows 1 to 80 characters, with '-' and '.' anywhere but in front. "v1.2-b" passes; ".hidden",
// "a..b" and "a." don't. The last matters because Windows drops a dot at the end of a name, which
// would then meet another file.
bool IsNamePart(std::string_view Part)
{
    if (Part.empty() || Part.size() > 80)
        return false;
    for (size_t Index = 0; Index < Part.size(); ++Index)
    {
        const char C = Part[Index];
        const bool bPlain = (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_';
        if (!bPlain && !((C == '-' || C == '.') && Index > 0))
            return false;
    }
    return Part.find("..") == std::string_view::npos && Part.back() != '.';
}

bool EndsWith(std::string_view Text, std::string_view Suffix)
{
    return Text.size() >= Suffix.size() && Text.substr(Text.size() - Suffix.size()) == Suffix;
}

// ".part" counts anywhere in the name, so "x.part3" is caught too; the other two endings count
// only at the very end.
bool LooksTemporary(std::string_view Part)
{
    return Part.find(".part") != std::string_view::npos || EndsWith(Part, ".tmp") || EndsWith(Part, ".staging");
}

bool IsCourseNoteName(std::string_view Name, const std::string& Id)
{
    return hv::ZvkEqualsIgnoreCase(Name, Id + ".json") || hv::ZvkEqualsIgnoreCase(Name, Id + ".package.json");
}

// Always returns false, so a check can record its sentence and leave in one statement.
bool Fail(std::string& OutError, std::string Text)
{
    OutError = std::move(Text);
    return false;
}

// A missing flag is fine and leaves OutFlag as it was; false means the member is there but isn't a
// boolean.
bool ReadFlag(const hv::FZvkJson& Object, const char* Key, bool& OutFlag)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end())
        return true;
    if (!Found->is_boolean())
        return false;
    OutFlag = Found->get<bool>();
    return true;
}

bool ReadFileEntry(const hv::FZvkJson& Entry, FZvkPackageFile& OutFile)
{
    // With exactly three members and all three names found below, an entry can hold nothing
    // unknown.
    if (!Entry.is_object() || Entry.size() != 3)
        return false;
    const std::string* Path = StringMember(Entry, "path");
    const auto Size = Entry.find("size");
    // The lower bound of 1 refuses empty files.
    if (!Path || Size == Entry.end() || !WholeNumber(*Size, 1, ZvkPackageMaxSize, OutFile.Size) ||
        !DigestMember(Entry, "sha256", OutFile.Sha256))
        return false;
    OutFile.Path = *Path;
    return true;
}

// Steps 11 to 15 of reading package.json: the file list and its sizes.
bool ReadFileList(const hv::FZvkJson& List, FZvkPackageManifest& Manifest, std::string& OutError)
{
    std::set<std::string> Listed;
    for (const hv::FZvkJson& Entry : List)
    {
        FZvkPackageFile File;
        if (!ReadFileEntry(Entry, File))
            return Fail(OutError, "each file is {path, size, sha256}");
        std::string PathError = ZvkCheckPackagePath(File.Path, Manifest.Id);
        if (!PathError.empty())
            return Fail(OutError, std::move(PathError));
        // Compared in lower case, since names that differ only in case would be one file on a disk
        // that ignores case.
        if (!Listed.insert(hv::ZvkLowerAscii(File.Path)).second)
            return Fail(OutError, File.Path + " is listed twice");
        // Each size is already capped and so is the number of entries, so this sum stays far
        // inside int64_t before its own limit is tested below.
        Manifest.TotalSize += File.Size;
        Manifest.Files.push_back(std::move(File));
    }
    // A second pass, because a file may be listed before or after the one that clashes with it.
    // For "foo.tex/a/b" it looks up "foo.tex/a" and then "foo.tex": a name can't be a file and a
    // folder at once.
    for (const FZvkPackageFile& File : Manifest.Files)
    {
        std::string_view Folder = File.Path;
        for (size_t Slash = Folder.rfind('/'); Slash != std::string_view::npos; Slash = Folder.rfind('/'))
        {
            Folder = Folder.substr(0, Slash);
            if (Listed.count(hv::ZvkLowerAscii(Folder)))
                return Fail(OutError, File.Path + " lies inside the file " + std::string(Folder));
        }
    }
    if (Manifest.TotalSize > ZvkPackageMaxSize)
        return Fail(OutError, "the package is " + ZvkFormatByteSize(Manifest.TotalSize) + ", over 192 MB");
    // These point into Manifest.Files, which no longer grows from here on.
    const FZvkPackageFile* Map = nullptr;
    const FZvkPackageFile* Sidecar = nullptr;
    for (const FZvkPackageFile& File : Manifest.Files)
    {
        if (hv::ZvkEqualsIgnoreCase(File.Path, Manifest.Id + ".map"))
            Map = &File;
        else if (hv::ZvkEqualsIgnoreCase(File.Path, Manifest.Id + ".original.json"))
            Sidecar = &File;
    }
    if (!Map || !Sidecar)
        return Fail(OutError, "package.json must list the map and the renderer's sidecar");
    if (Map->Size > ZvkPackageMapMaxSize || Sidecar->Size > ZvkPackageSidecarMaxSize)
        return Fail(OutError, "the map or the renderer's sidecar is too large");
    return true;
}

// Fills Manifest as it goes, so on failure it is half filled and the caller must throw it away.
// The id has to come first: the map and render names and every path in the list are checked
// against it.
bool ReadManifest(std::string_view Bytes, std::string_view ExpectedId, FZvkPackageManifest& Manifest, std::string& OutError)
{
    if (Bytes.empty() || static_cast<int64_t>(Bytes.size()) > ZvkPackageManifestMaxSize)
        return Fail(OutError, "package.json is empty or over 1 MiB");
    const std::optional<hv::FZvkJson> Object = ZvkParseJsonObject(Bytes);
    if (!Object)
        return Fail(OutError, "package.json is not a JSON object");
    const std::string* Format = StringMember(*Object, "format");
    if (!Format || !hv::ZvkEqualsIgnoreCase(*Format, ZvkPackageFormat))
        return Fail(OutError, "package.json is of another format");
    const std::string* Id = StringMember(*Object, "id");
    // ExpectedId is compared without regard to case, and the spelling in package.json is the one
    // kept.
    if (!Id || !hv::ZvkEqualsIgnoreCase(*Id, ExpectedId) || !IsPackageId(*Id))
        return Fail(OutError, "package.json does not describe " + std::string(ExpectedId));
    Manifest.Id = *Id;
    Manifest.Title = ZvkReadJsonText(*Object, "title", 40);
    if (Manifest.Title.empty())
        return Fail(OutError, "package.json has no title");
    Manifest.Credit = ZvkReadJsonText(*Object, "credit", 160);
    if (Manifest.Credit.empty())
        Manifest.Credit = UnknownAuthor;
    Manifest.Description = ZvkReadJsonText(*Object, "description", 240);
    Manifest.License = ZvkReadJsonText(*Object, "license", 4000);
    if (!ReadFlag(*Object, "weapons", Manifest.bWeapons) || !ReadFlag(*Object, "gameplay", Manifest.bGameplay) ||
        !ReadFlag(*Object, "patches", Manifest.bPatches) || !ReadFlag(*Object, "map_weapons", Manifest.bMapWeapons))
        return Fail(OutError, "package.json's rules flags must be true or false");
    int64_t MapHash = 0;
    if (!WholeMember(*Object, "map_hash", 0, MapHashMax, MapHash))
        return Fail(OutError, "package.json has no map_hash");
    Manifest.MapHash = static_cast<uint32_t>(MapHash);
    const std::string* Map = StringMember(*Object, "map");
    const std::string* Render = StringMember(*Object, "render");
    // The two names are fixed by the id, so these members can only confirm them; ReadFileList then
    // looks the files up by the same names.
    if (!Map || !Render || !hv::ZvkEqualsIgnoreCase(*Map, Manifest.Id + ".map") ||
        !hv::ZvkEqualsIgnoreCase(*Render, Manifest.Id + ".original.json"))
        return Fail(OutError, "package.json's map and render must be ID.map and ID.original.json");
    const std::string* RenderFormat = StringMember(*Object, "render_format");
    // The tag is kept in this build's spelling, whatever case package.json used. A missing one
    // ends up empty and fails like an unknown one.
    Manifest.RenderFormat = RenderFormat ? RenderFormatTag(*RenderFormat) : std::string();
    if (Manifest.RenderFormat.empty())
        return Fail(OutError, "package.json names a renderer format this build cannot draw");
    const auto Files = Object->find("files");
    // Two is the least possible, as the map and the sidecar must both be listed.
    if (Files == Object->end() || !Files->is_array() || Files->size() < 2 || Files->size() > ZvkPackageMaxFiles)
        return Fail(OutError, "package.json must list 2 to 4096 files");
    // The total starts with package.json itself, so the size limit covers it as well as the listed
    // files.
    Manifest.TotalSize = static_cast<int64_t>(Bytes.size());
    return ReadFileList(*Files, Manifest, OutError);
}

// The file named by Object[Key].file, when there is one.
const std::string* NamedFile(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_object() ? StringMember(*Found, "file") : nullptr;
}

// Gathers the vertex file, the index file and one file per texture. A name can occur more than
// once, as textures may share a file.
bool CollectSidecarFiles(const hv::FZvkJson& Sidecar, std::vector<std::string>& OutFiles, std::string& OutError)
{
    const std::string* Vertices = NamedFile(Sidecar, "vertices");
    const std::string* Indices = NamedFile(Sidecar, "indices");
    const auto Textures = Sidecar.find("textures");
    if (!Vertices || !Indices || Textures == Sidecar.end() || !Textures->is_array())
        return Fail(OutError, "the renderer's sidecar names no geometry or textures");
    OutFiles = {*Vertices, *Indices};
    for (const hv::FZvkJson& Texture : *Textures)
    {
        const std::string* File = Texture.is_object() ? StringMember(Texture, "file") : nullptr;
        if (!File)
            return Fail(OutError, "a texture of the renderer's sidecar names no file");
        OutFiles.push_back(*File);
    }
    return true;
}
}

// Only entries marked bOwnCourse count; the ids of the others in that list give false here.
bool ZvkIsBuiltInCourseId(std::string_view Text)
{
    for (const FZvkBuiltInCourse& Course : FZvkCourseCatalog::BuiltInCourses())
        if (Course.bOwnCourse && hv::ZvkEqualsIgnoreCase(Text, Course.Info.Id))
            return true;
    return false;
}

// Valid JSON that isn't an object, such as an array or a number, gives nullopt just like text that
// doesn't parse.
std::optional<hv::FZvkJson> ZvkParseJsonObject(std::string_view Bytes)
{
    hv::FZvkJson Value;
    if (!hv::ZvkParseJson(Bytes, Value) || !Value.is_object())
        return std::nullopt;
    return Value;
}

// OutPackage is reset first and filled last, so after a failure it holds defaults and never part
// of a refused descriptor.
bool ZvkParsePackageDescriptor(const hv::FZvkJson& Object, FZvkPackageDescriptor& OutPackage)
{
    OutPackage = FZvkPackageDescriptor();
    if (!Object.is_object())
        return false;
    FZvkPackageDescriptor Package;
    const std::string* Id = StringMember(Object, "id");
    const std::string* Format = StringMember(Object, "format");
    if (!Id || !IsPackageId(*Id) || !Format || !hv::ZvkEqualsIgnoreCase(*Format, ZvkPackageFormat))
        return false;
    Package.Id = *Id;
    int64_t Files = 0;
    int64_t MapHash = 0;
    // The numbers and digests are all required; from here on, only texts with a fallback and flags
    // that default to false follow.
    if (!WholeMember(Object, "size", 2, ZvkPackageMaxSize, Package.Size) ||
        !WholeMember(Object, "files", 2, ZvkPackageMaxFiles, Files) ||
        !WholeMember(Object, "manifest_size", 1, ZvkPackageManifestMaxSize, Package.ManifestSize) ||
        !WholeMember(Object, "map_hash", 0, MapHashMax, MapHash) ||
        !WholeMember(Object, "map_size", 1, ZvkPackageMapMaxSize, Package.MapSize) ||
        !DigestMember(Object, "sha256", Package.Sha256) || !DigestMember(Object, "map_sha256", Package.MapSha256))
        return false;
    // The map and package.json are both part of the package, so it can't be smaller than the two
    // together: a map of 100 bytes and a manifest of 20 refuse a size of 119. Both numbers are
    // capped above, so the sum can't overflow.
    if (Package.Size < Package.MapSize + Package.ManifestSize)
        return false;
    Package.Files = static_cast<int32_t>(Files);
    Package.MapHash = static_cast<uint32_t>(MapHash);
    Package.Title = ZvkReadJsonText(Object, "title", 40);
    // A missing title falls back to the id here, while package.json without one is refused.
    if (Package.Title.empty())
        Package.Title = Package.Id;
    Package.Credit = ZvkReadJsonText(Object, "credit", 160);
    if (Package.Credit.empty())
        Package.Credit = UnknownAuthor;
    Package.Description = ZvkReadJsonText(Object, "description", 240);
    Package.License = ZvkReadJsonText(Object, "license", 240);
    Package.bWeapons = TrueMember(Object, "weapons");
    Package.bGameplay = TrueMember(Object, "gameplay");
    Package.bPatches = TrueMember(Object, "patches");
    Package.bMapWeapons = TrueMember(Object, "map_weapons");
    OutPackage = std::move(Package);
    return true;
}

// On success OutError is empty; on failure it holds one sentence and OutManifest is left at its
// defaults.
bool FZvkPackageManifest::Parse(std::string_view Bytes, std::string_view ExpectedId, FZvkPackageManifest& OutManifest,
                                std::string& OutError)
{
    OutManifest = FZvkPackageManifest();
    OutError.clear();
    FZvkPackageManifest Manifest;
    if (!ReadManifest(Bytes, ExpectedId, Manifest, OutError))
        return false;
    OutManifest = std::move(Manifest);
    return true;
}

// Returns empty text for a good path and otherwise a sentence saying what is wrong, which callers
// pass on or put words in front of.
std::string ZvkCheckPackagePath(std::string_view Path, std::string_view Id)
{
    if (Path.empty() || Path.size() > 160)
        return "a path must be 1 to 160 ASCII characters";
    // Bytes above 126 are caught whether char is signed or not: as a signed char they are negative
    // and so below 32, apart from 127 itself.
    for (const char C : Path)
        if (C < 32 || C > 126)
            return "a path must be 1 to 160 ASCII characters";
    const std::vector<std::string_view> Parts = SplitKeepingEmpty(Path, '/');
    if (Parts.size() > 3)
        return "a path has at most three parts";
    for (const std::string_view Part : Parts)
    {
        // Checked for every part, so neither ".." nor a leading or doubled '/' can get through,
        // and a path can't climb out of its folder.
        if (!IsNamePart(Part))
            return Quoted(Path) + " is not lowercase letters, digits, '_', '.' and '-' in parts separated by '/'";
        if (hv::ZvkIsWindowsDeviceName(Part))
            return Quoted(Path) + " names a device";
    }
    const std::string OwnId(Id);
    const std::string Prefix = OwnId + ".";
    const std::string_view First = Parts.front();
    // The first part must be the id, a dot and at least one more character, in the same case. For
    // the id "foo", "foo.map" and "foo.tex/a.png" pass, while "foo." and "foobar.map" don't.
    if (First.size() <= Prefix.size() || First.substr(0, Prefix.size()) != Prefix)
        return Quoted(Path) + " is not one of " + OwnId + "'s own names (" + OwnId + ".something)";
    // Testing the first part as well refuses a folder by that name, as in "foo.json/a".
    if (IsCourseNoteName(Path, OwnId) || IsCourseNoteName(First, OwnId))
        return Quoted(Path) + " is the game's own note of the course";
    for (const std::string_view Part : Parts)
        if (LooksTemporary(Part))
            return Quoted(Path) + " looks like a transfer's temporary file";
    return {};
}

// Manifest must come from a successful Parse, since its id and file list are what the sidecar is
// held against. MapSha256 is the digest the sidecar's own collisionMapSha256 must equal.
bool ZvkCheckRenderSidecar(std::string_view SidecarBytes, const FZvkPackageManifest& Manifest, std::string_view MapSha256,
                           std::string& OutError)
{
    OutError.clear();
    const std::optional<hv::FZvkJson> Sidecar = ZvkParseJsonObject(SidecarBytes);
    // Points into Sidecar, so it is null both when the JSON didn't parse and when the format is
    // missing.
    const std::string* Format = Sidecar ? StringMember(*Sidecar, "format") : nullptr;
    if (!Format || RenderFormatTag(*Format).empty())
        return Fail(OutError, "the renderer's sidecar has no format this build draws");
    // An empty or malformed digest on either side must never count as a match.
    const std::string* CollisionMap = StringMember(*Sidecar, "collisionMapSha256");
    if (!CollisionMap || !ZvkIsSha256Hex(hv::ZvkLowerAscii(*CollisionMap)) || !hv::ZvkEqualsIgnoreCase(*CollisionMap, MapSha256))
        return Fail(OutError, "the renderer's sidecar belongs to another map");
    const auto Omitted = Sidecar->find("qaOmittedSurfaces");
    // The member may be missing or be the number 0; any other number, and any other type, is
    // refused.
    if (Omitted != Sidecar->end() && !(Omitted->is_number() && Omitted->get<double>() == 0.0))
        return Fail(OutError, "a QA calibration export (surfaces left out) is never a course");
    std::vector<std::string> Named;
    if (!CollectSidecarFiles(*Sidecar, Named, OutError))
        return false;
    // A set, so that a file shared by several textures is asked for once.
    std::set<std::string> NamedSet;
    for (const std::string& File : Named)
    {
        const std::string PathError = ZvkCheckPackagePath(File, Manifest.Id);
        if (!PathError.empty())
            return Fail(OutError, "the renderer's sidecar names " + PathError);
        NamedSet.insert(hv::ZvkLowerAscii(File));
    }
    // The map and the sidecar are left out because the sidecar doesn't name them; otherwise they
    // would fail below as unused.
    std::set<std::string> Packaged;
    for (const FZvkPackageFile& File : Manifest.Files)
        if (!hv::ZvkEqualsIgnoreCase(File.Path, Manifest.Id + ".map") && !hv::ZvkEqualsIgnoreCase(File.Path, Manifest.Id + ".original.json"))
            Packaged.insert(hv::ZvkLowerAscii(File.Path));
    // The two loops together demand that both sets are equal: this one finds a file the renderer
    // would miss, the next one a file that is carried for nothing.
    for (const std::string& File : NamedSet)
        if (!Packaged.count(File))
            return Fail(OutError, "the renderer's sidecar names files the package lacks");
    for (const std::string& File : Packaged)
        if (!NamedSet.count(File))
            return Fail(OutError, "the package holds files nothing uses");
    return true;
}

FZvkCourseDescriptor ZvkPackageToCourseDescriptor(const FZvkPackageDescriptor& Package)
{
    FZvkCourseDescriptor Course;
    Course.Id = Package.Id;
    Course.Title = Package.Title;
    Course.Credit = Package.Credit;
    Course.Description = Package.Description;
    Course.bWeapons = Package.bWeapons;
    Course.bGameplay = Package.bGameplay;
    Course.bPatches = Package.bPatches;
    Course.bMapWeapons = Package.bMapWeapons;
    // Size and Sha256 are those of the map alone, not of the whole package.
    Course.Size = Package.MapSize;
    Course.MapHash = Package.MapHash;
    Course.Sha256 = Package.MapSha256;
    return Course;
}
