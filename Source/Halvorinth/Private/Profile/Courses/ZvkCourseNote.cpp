/*
 * Converts between JSON objects and course descriptors, for entries that must be complete and for
 * the looser note beside a map file. The strict reader refuses an object without a valid id, size,
 * map hash and digest, while the note reader takes whatever fields are there. Both share small
 * field readers that answer a missing or mistyped value with an empty result. Files go through one
 * loader with a size limit and one replacing writer, whose result codes become error texts.
 */
#include "Game/Profile/Public/ZvkCourseNote.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Services/ZvkDateTime.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
constexpr int64_t NoteFileLimit = 65536;

// Takes only a JSON true: a missing key, the number 1 and the text "true" all count as false.
bool ReadBool(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_boolean() && Found->get<bool>();
}

// A digest from outside is lower-cased first and kept only when well formed.
std::string ReadSha256(const hv::FZvkJson& Object)
{
    const auto Found = Object.find("sha256");
    if (Found == Object.end() || !Found->is_string())
        return {};
    std::string Digest = hv::ZvkLowerAscii(Found->get<std::string>());
    return ZvkIsSha256Hex(Digest) ? Digest : std::string();
}

// Cuts at the last dot only, so hv_a.b.json gives hv_a.b.
std::string FileStem(const std::string& Path)
{
    std::string Name = hv::ZvkPathFileName(Path);
    const size_t Dot = Name.rfind('.');
    return Dot == std::string::npos ? Name : Name.substr(0, Dot);
}
}

std::string ZvkReadJsonText(const hv::FZvkJson& Object, const char* Key, int MaxChars)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end() || !Found->is_string())
        return {};
    return ZvkCleanFieldText(Found->get_ref<const std::string&>(), MaxChars);
}

// A theme that is missing, mistyped or refused by the palette parser gives nullopt, so a bad theme
// does not make the readers below reject the rest of the course.
std::optional<FZvkCourseNote> ZvkReadCourseTheme(const hv::FZvkJson& Object, std::string_view CourseId)
{
    const auto Found = Object.find("theme");
    if (Found == Object.end() || !Found->is_object())
        return std::nullopt;
    FZvkCourseNote Theme;
    std::string Error;
    if (!ZvkParseCityPalette(*Found, ZvkCityPaletteKey(CourseId), Theme, Error))
        return std::nullopt;
    return Theme;
}

namespace
{
// A finite whole number from Low to High.
std::optional<double> ReadWholeNumber(const hv::FZvkJson& Object, const char* Key, double Low, double High)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end() || !Found->is_number())
        return std::nullopt;
    const double Value = Found->get<double>();
    // The floor test lets 5.0 through but not 5.5. Whole numbers up to 4294967295 are exact in a
    // double, so the casts in the course reader lose nothing.
    if (!std::isfinite(Value) || Value != std::floor(Value) || Value < Low || Value > High)
        return std::nullopt;
    return Value;
}
}

// Fills a local descriptor and moves it out at the end, so after a false return OutCourse is a
// default descriptor and not a half-filled one.
bool ZvkReadCourseJson(const hv::FZvkJson& Object, FZvkCourseDescriptor& OutCourse)
{
    OutCourse = FZvkCourseDescriptor();
    const auto Id = Object.find("id");
    if (!Object.is_object() || Id == Object.end() || !Id->is_string() ||
        !ZvkIsValidCourseId(Id->get_ref<const std::string&>()))
        return false;
    // The size may run from 1 byte to 8 MiB. Zero is an accepted map hash, so presence is tested
    // through the optional and not through the value.
    const std::optional<double> Size = ReadWholeNumber(Object, "size", 1.0, 8'388'608.0);
    const std::optional<double> MapHash = ReadWholeNumber(Object, "map_hash", 0.0, 4'294'967'295.0);
    const std::string Sha256 = ReadSha256(Object);
    if (!Size || !MapHash || Sha256.empty())
        return false;
    FZvkCourseDescriptor Course;
    Course.Id = Id->get<std::string>();
    Course.Size = static_cast<int64_t>(*Size);
    Course.MapHash = static_cast<uint32_t>(*MapHash);
    Course.Sha256 = Sha256;
    Course.Title = ZvkReadJsonText(Object, "title", 40);
    Course.Credit = ZvkReadJsonText(Object, "credit", 160);
    Course.Description = ZvkReadJsonText(Object, "description", 240);
    Course.bWeapons = ReadBool(Object, "weapons");
    // Tested after cleaning, so a title that cleans down to nothing also falls back to the id.
    if (Course.Title.empty())
        Course.Title = Course.Id;
    if (Course.Credit.empty())
        Course.Credit = "original author unknown";
    Course.Theme = ZvkReadCourseTheme(Object, Course.Id);
    OutCourse = std::move(Course);
    return true;
}

// Returns true for any object that loads, even an empty one; absent fields stay empty or false.
// The note's id, size and map hash are not read, so they keep their defaults in OutNote.
bool ZvkReadCourseNote(const std::string& NotePath, FZvkCourseDescriptor& OutNote, std::string& OutServer)
{
    OutNote = FZvkCourseDescriptor();
    OutServer.clear();
    const std::optional<hv::FZvkJson> Note = ZvkLoadJsonObjectFile(NotePath);
    if (!Note)
        return false;
    OutNote.Title = ZvkReadJsonText(*Note, "title", 40);
    OutNote.Credit = ZvkReadJsonText(*Note, "credit", 160);
    OutNote.Description = ZvkReadJsonText(*Note, "description", 240);
    OutNote.bWeapons = ReadBool(*Note, "weapons");
    OutNote.bGameplay = ReadBool(*Note, "gameplay");
    OutNote.bPatches = ReadBool(*Note, "patches");
    OutNote.bMapWeapons = ReadBool(*Note, "mapWeapons");
    OutServer = ZvkReadJsonText(*Note, "server", 40);
    OutNote.Sha256 = ReadSha256(*Note);
    // The palette key comes from the file name and not from the id in the note: maps/hv_a.json is
    // read with hv_a.
    OutNote.Theme = ZvkReadCourseTheme(*Note, FileStem(NotePath));
    return true;
}

hv::FZvkJson ZvkMakeCourseNote(const FZvkCourseDescriptor& Course, std::string_view ServerLabel)
{
    hv::FZvkJson Note = hv::FZvkJson::object();
    Note["version"] = 1;
    Note["id"] = Course.Id;
    Note["title"] = Course.Title;
    Note["credit"] = Course.Credit;
    Note["description"] = Course.Description;
    Note["weapons"] = Course.bWeapons;
    Note["size"] = Course.Size;
    Note["map_hash"] = Course.MapHash;
    Note["sha256"] = hv::ZvkLowerAscii(Course.Sha256);
    Note["server"] = ZvkTrimSpaces(ZvkSanitizeText(ServerLabel, 40));
    Note["downloadedAt"] = hv::FZvkDateTime::UtcNow().ToIso8601();
    // Without a theme the key is left out, which ZvkReadCourseTheme reads back as nullopt.
    if (Course.Theme)
        Note["theme"] = ZvkCityPaletteToJson(*Course.Theme);
    return Note;
}

// Changes only the theme of an existing note and keeps its other keys. False covers a refusal, a
// failed write and a theme that is already there, so only true means the file was replaced.
bool ZvkWriteCourseNote(const std::string& MapsDir, const FZvkCourseDescriptor& Course)
{
    // The id becomes part of two paths, so it must pass the id rule first.
    if (!Course.Theme || !ZvkIsValidCourseId(Course.Id) || MapsDir.empty())
        return false;
    if (!hv::ZvkFileExists(hv::ZvkJoinPath(MapsDir, Course.Id + ".map")))
        return false;
    const std::string NotePath = hv::ZvkJoinPath(MapsDir, Course.Id + ".json");
    std::optional<hv::FZvkJson> Note = ZvkLoadJsonObjectFile(NotePath);
    if (!Note)
        return false;
    // The digest ties the note to one map content. A descriptor for other bytes under the same id
    // must not put its theme into this note.
    const auto Sha = Note->find("sha256");
    if (Sha == Note->end() || !Sha->is_string() || !hv::ZvkEqualsIgnoreCase(Sha->get_ref<const std::string&>(), Course.Sha256))
        return false;
    // An equal palette ends here and spares a rewrite, while a current theme that is missing or
    // does not parse is replaced.
    const std::optional<FZvkCourseNote> Current = ZvkReadCourseTheme(*Note, Course.Id);
    if (Current && ZvkCityPaletteEquals(*Current, *Course.Theme))
        return false;
    (*Note)["theme"] = ZvkCityPaletteToJson(*Course.Theme);
    std::string Error;
    return ZvkWriteJsonObjectFile(NotePath, *Note, Error);
}

std::optional<hv::FZvkJson> ZvkLoadJsonObjectFile(const std::string& Path)
{
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(Path, NoteFileLimit, Bytes) != hv::EZvkFileRead::Read || Bytes.empty())
        return std::nullopt;
    hv::FZvkJson Object;
    if (!hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Object) || !Object.is_object())
        return std::nullopt;
    return Object;
}

// The whole object is serialized before the file is touched, so a failure there leaves the old
// content in place.
bool ZvkWriteJsonObjectFile(const std::string& Path, const hv::FZvkJson& Object, std::string& OutError)
{
    std::string Text;
    if (!hv::ZvkSerializeJson(Object, Text))
    {
        OutError = "Could not write " + Path + ".";
        return false;
    }
    return ZvkReplaceFileContents(Path, Text.data(), Text.size(), OutError);
}

bool ZvkReplaceFileContents(const std::string& Path, const void* Bytes, size_t Length, std::string& OutError)
{
    switch (hv::ZvkReplaceFileWith(Path, Bytes, Length))
    {
    case hv::EZvkFileReplace::Replaced:
        return true;
    case hv::EZvkFileReplace::NotWritten:
        OutError = "Could not write " + Path + ".";
        return false;
    case hv::EZvkFileReplace::NotReplaced:
        // Leaves the switch for the error below, which also answers any value outside the three
        // cases.
        break;
    }
    OutError = "Could not replace " + Path + ".";
    return false;
}
