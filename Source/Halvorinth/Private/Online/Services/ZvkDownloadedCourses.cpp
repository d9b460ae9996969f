/*
 * Decides whether a course file sent by a server may enter the player's maps folder, and puts it
 * there. ZvkSaveDownloadedCourse runs the checks in order: the id, the size and hashes the server
 * described, then a trial load by ZvkCheckCourseFile. Only after these does it touch the folder,
 * where ZvkKeepOwnCourseFile first copies aside a file of the player's that has the same name. The
 * note written beside a saved course is what later lets that step tell a download from the
 * player's own work.
 */
#include "Game/Online/Public/ZvkDownloadedCourses.h"

#include "Game/Lobby/Public/ZvkCourseDownload.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkMapPackage.h"
#include "Game/Profile/Public/ZvkPackageFiles.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk.h"

#include <array>
#include <memory>

namespace
{
constexpr int MostOwnCopies = 99;
constexpr std::array<const char*, 4> BuiltInCourses = {"hv_vector", "hv_aperture", "hv_undercurrent", "hv_skysplice"};

// Decodes each sequence and checks its value as well as its shape. A zero byte is refused too,
// since the text is later passed on as a C string, which would end there.
bool IsStrictUtf8(const std::vector<uint8_t>& Bytes)
{
    const size_t Size = Bytes.size();
    for (size_t Index = 0; Index < Size;)
    {
        const uint8_t Lead = Bytes[Index];
        if (Lead == 0)
            return false;
        if (Lead < 0x80)
        {
            ++Index;
            continue;
        }
        int Continuation = 0;
        uint32_t Code = 0;
        // Leads C0 and C1 could only spell values that fit in one byte, and those above F4 only
        // values past 10FFFF. Example: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
        if (Lead >= 0xC2 && Lead <= 0xDF)
            Continuation = 1, Code = Lead & 0x1Fu;
        else if (Lead >= 0xE0 && Lead <= 0xEF)
            Continuation = 2, Code = Lead & 0x0Fu;
        else if (Lead >= 0xF0 && Lead <= 0xF4)
            Continuation = 3, Code = Lead & 0x07u;
        else
            return false;
        // Index plus Continuation is the last byte the sequence needs, so this stops a cut-off
        // sequence from being read past the end.
        if (Index + static_cast<size_t>(Continuation) >= Size)
            return false;
        for (int Step = 1; Step <= Continuation; ++Step)
        {
            const uint8_t Next = Bytes[Index + static_cast<size_t>(Step)];
            if (Next < 0x80 || Next > 0xBF)
                return false;
            Code = (Code << 6) | (Next & 0x3Fu);
        }
        // Refuses values written longer than needed (E0 80 80 gives 0), the surrogate range, and
        // values too high (F4 90 80 80 gives 0x110000).
        if ((Continuation == 2 && Code < 0x800) || (Continuation == 3 && Code < 0x10000) || (Code >= 0xD800 && Code <= 0xDFFF) ||
            Code > 0x10FFFF)
            return false;
        Index += static_cast<size_t>(Continuation) + 1;
    }
    return true;
}

// Frees the map and course on whichever path the check returns, a failed load included.
struct FMapCheck
{
    zvk_course Course{};
    zvk_map Map{};
    ~FMapCheck()
    {
        zvk_map_free(&Map);
        zvk_course_free(&Course);
    }
};
}

bool ZvkCheckCourseFile(const std::vector<uint8_t>& Bytes, int64_t Largest, std::string& OutError)
{
    const int64_t Size = static_cast<int64_t>(Bytes.size());
    if (Size == 0 || Size > Largest)
    {
        OutError = "the file is " + ZvkFormatByteSize(Size) + ", outside 1 byte to " + ZvkFormatByteSize(Largest);
        return false;
    }
    if (!IsStrictUtf8(Bytes))
    {
        OutError = "the file is not UTF-8 text";
        return false;
    }
    // The copy supplies the terminating zero that the loader needs and Bytes does not have.
    const std::string Text(Bytes.begin(), Bytes.end());
    FMapCheck Check;
    char Error[256] = {};
    if (!zvk_course_load(&Check.Course, Text.c_str(), &Check.Map, nullptr, nullptr, Error, sizeof Error))
    {
        OutError = std::string("it does not load as a course (") + Error + ")";
        return false;
    }
    if (Check.Map.brushes_added <= 0)
    {
        OutError = "it has no brushes";
        return false;
    }
    if (!zvk_map_find_entity(&Check.Map, "info_player_start"))
    {
        OutError = "it has no info_player_start";
        return false;
    }
    return true;
}

// True means the caller may overwrite the course file; false means it must not. OutKept is filled
// only when a copy was made. The original is not moved, so it is still in place if a later step
// fails.
bool ZvkKeepOwnCourseFile(const std::string& MapsDir, const std::string& CourseId, const std::string& IncomingSha256,
                          std::string& OutKept, std::string& OutError)
{
    OutKept.clear();
    const std::string Target = hv::ZvkJoinPath(MapsDir, CourseId + ".map");
    if (!hv::ZvkFileExists(Target))
        return true;
    // An empty hash is not taken as a match, so a file that cannot be hashed goes on to be copied.
    const std::string Present = ZvkSha256File(Target);
    if (!Present.empty() && hv::ZvkEqualsIgnoreCase(Present, IncomingSha256))
        return true;
    // A note with a server and a digest equal to the file's present hash marks an unchanged
    // earlier download, which needs no copy. Once the player edits the file the hashes differ, and
    // it is kept.
    if (const std::optional<hv::FZvkJson> Note = ZvkLoadJsonObjectFile(hv::ZvkJoinPath(MapsDir, CourseId + ".json")))
    {
        const auto Digest = Note->find("sha256");
        if (!Present.empty() && Note->contains("server") && Digest != Note->end() && Digest->is_string() &&
            hv::ZvkEqualsIgnoreCase(Digest->get_ref<const std::string&>(), Present))
            return true;
    }
    const std::string Unkept = "your own " + CourseId + ".map could not be kept aside, so it was left as it is";
    std::vector<uint8_t> Own;
    if (!ZvkLoadFileLimited(Target, ZvkPackageMapMaxSize, Own))
    {
        OutError = Unkept;
        return false;
    }
    // Tries hv_x-own.map, then hv_x-own-2.map, up to -own-99.map, and passes over names in use and
    // reparse points. A failed write ends the search with the same error as running out of names.
    for (int Number = 1; Number <= MostOwnCopies; ++Number)
    {
        const std::string Name = CourseId + "-own" + (Number == 1 ? std::string() : "-" + std::to_string(Number)) + ".map";
        const std::string Copy = hv::ZvkJoinPath(MapsDir, Name);
        if (hv::ZvkFileExists(Copy) || ZvkIsReparsePoint(Copy))
            continue;
        std::string Ignored;
        if (!ZvkReplaceFileContents(Copy, Own.data(), Own.size(), Ignored))
            break;
        OutKept = Name;
        return true;
    }
    OutError = Unkept;
    return false;
}

std::string ZvkOwnCourseKeptText(const std::string& CourseId, const std::string& Kept, const std::string& DisplayName)
{
    return "Your own " + CourseId + ".map is kept as " + Kept + " in your maps folder; " + DisplayName +
           " from the server now has its name.";
}

// The first failing branch decides the error. Keeping the player's file comes directly before the
// replacement, so a download that fails its checks leaves no copies behind. OutKept may be null;
// it is set only on success, and to an empty string when nothing was put aside.
bool ZvkSaveDownloadedCourse(const std::string& MapsDir, const FZvkCourseDescriptor& Course,
                             const std::vector<uint8_t>& Bytes, const std::string& ServerLabel, std::string& OutError,
                             std::string* OutKept)
{
    std::string Kept;
    const int64_t Count = static_cast<int64_t>(Bytes.size());
    if (!ZvkIsValidCourseId(Course.Id))
        OutError = "its id is not a course name";
    else if (std::any_of(BuiltInCourses.begin(), BuiltInCourses.end(),
                         [&](const char* BuiltIn) { return hv::ZvkEqualsIgnoreCase(Course.Id, BuiltIn); }))
        OutError = "it ships with every game and is never downloaded";
    else if (Count != Course.Size)
        OutError = "its size is not the one the server described";
    else if (ZvkFnv1a32(Bytes.data(), Count) != Course.MapHash)
        OutError = "its map hash is not the one the server described";
    else if (!hv::ZvkEqualsIgnoreCase(ZvkSha256Hex(Bytes.data(), Count), Course.Sha256))
        OutError = "its SHA-256 is not the one the server described";
    else if (!ZvkCheckCourseFile(Bytes, ZvkLargestDownloadedCourse, OutError))
        return false;
    else if (MapsDir.empty() || !hv::ZvkMakeDirectories(MapsDir))
        OutError = "could not create " + MapsDir;
    else if (!ZvkKeepOwnCourseFile(MapsDir, Course.Id, Course.Sha256, Kept, OutError))
        return false;
    else if (ZvkReplaceFileContents(hv::ZvkJoinPath(MapsDir, Course.Id + ".map"), Bytes.data(), Bytes.size(), OutError))
    {
        if (OutKept)
            *OutKept = Kept;
        // The course is kept even when its note cannot be written.
        std::string NoteError;
        // Without a matching note, a later download with other contents would treat this file as
        // the player's own and copy it aside.
        ZvkWriteJsonObjectFile(hv::ZvkJoinPath(MapsDir, Course.Id + ".json"), ZvkMakeCourseNote(Course, ServerLabel), NoteError);
        return true;
    }
    return false;
}
