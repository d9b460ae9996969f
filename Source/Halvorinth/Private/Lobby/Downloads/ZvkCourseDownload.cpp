/*
 * Collects a course sent in pieces and checks it against the descriptor it was requested with.
 * Begin sets what is expected, AcceptPiece appends strictly in order, and Finish compares size and
 * hashes without changing anything; the bytes stay until Clear or a Begin for a different course.
 */
#include "Game/Lobby/Public/ZvkCourseDownload.h"

#include "Game/Profile/Public/ZvkBase64.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace
{
// Base64 characters, so a piece decodes to at most 49152 bytes.
constexpr size_t LongestPieceText = 65'536;
}

void FZvkCourseDownload::Begin(const FZvkCourseDescriptor& InCourse, double Now)
{
    // The same id, digest and size keep the bytes already received, so a download resumes at
    // Received.size(): with 5000 bytes held, the next piece must have offset 5000.
    const bool bResume = hv::ZvkEqualsIgnoreCase(Course.Id, InCourse.Id) && hv::ZvkEqualsIgnoreCase(Course.Sha256, InCourse.Sha256) &&
                         Course.Size == InCourse.Size && static_cast<int64_t>(Received.size()) <= InCourse.Size;
    if (!bResume)
    {
        Received.clear();
        // The clamp keeps a negative size from becoming a huge reservation and caps a large one.
        Received.reserve(static_cast<size_t>(std::clamp<int64_t>(InCourse.Size, 0, ZvkLargestDownloadedCourse)));
    }
    Course = InCourse;
    StartedAt = Now;
    LastPieceAt = Now;
    Progress = FZvkDownloadProgress();
}

bool FZvkCourseDownload::AcceptPiece(const std::string& CourseId, int64_t Offset, int64_t TotalSize, const std::string& Data,
                                     double Now, std::string& OutError)
{
    // A refused piece changes only OutError, so the same offset is still expected afterwards.
    if (Course.Id.empty() || !hv::ZvkEqualsIgnoreCase(Course.Id, CourseId))
        OutError = "a piece of a course that was not asked for";
    else if (TotalSize != Course.Size)
        OutError = "a piece of a course of another size";
    else if (Offset != static_cast<int64_t>(Received.size()))
        OutError = "a piece out of order";
    else if (Data.empty() || Data.size() > LongestPieceText)
        OutError = "a piece of an impossible length";
    else
    {
        std::vector<uint8_t> Bytes;
        if (!ZvkDecodeBase64(Data, Bytes) || Bytes.empty())
            OutError = "a piece that is not base64";
        else if (static_cast<int64_t>(Received.size() + Bytes.size()) > Course.Size)
            OutError = "more bytes than the course has";
        else
        {
            Received.insert(Received.end(), Bytes.begin(), Bytes.end());
            LastPieceAt = Now;
            Progress.AddBytes(static_cast<int64_t>(Bytes.size()), Now);
            return true;
        }
    }
    return false;
}

bool FZvkCourseDownload::Finish(const std::string& CourseId, int64_t Size, uint32_t MapHash, const std::string& Sha256,
                                std::string& OutError) const
{
    const int64_t Count = static_cast<int64_t>(Received.size());
    // The announced values and those computed from the bytes must both match the descriptor.
    if (Course.Id.empty() || !hv::ZvkEqualsIgnoreCase(Course.Id, CourseId))
        OutError = "the end of a course that was not asked for";
    else if (Size != Course.Size || Count != Course.Size)
        OutError = "its size does not match";
    else if (MapHash != Course.MapHash || ZvkFnv1a32(Received.data(), Count) != Course.MapHash)
        OutError = "its map hash does not match";
    else if (!hv::ZvkEqualsIgnoreCase(hv::ZvkLowerAscii(Sha256), Course.Sha256) ||
             !hv::ZvkEqualsIgnoreCase(ZvkSha256Hex(Received.data(), Count), Course.Sha256))
        OutError = "its SHA-256 does not match";
    else
        return true;
    return false;
}

void FZvkCourseDownload::Clear()
{
    Course = FZvkCourseDescriptor();
    Received.clear();
    // clear alone keeps the capacity, which can be as large as a whole course.
    Received.shrink_to_fit();
    Progress = FZvkDownloadProgress();
}
