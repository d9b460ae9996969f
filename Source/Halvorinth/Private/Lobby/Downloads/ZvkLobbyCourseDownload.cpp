// The lobby side of a course download: the server's course list, map_get,
// and what map_chunk, map_done and map_error mean for the running download.
// The bytes are checked by the download record; the pawn stores the file.
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Public/ZvkBoardKey.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Profile/Public/ZvkLobbyNumbers.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
// Counts the courses kept, so unreadable and repeated entries do not use up a place.
constexpr size_t MostServerCourses = 64;
constexpr double CourseStallSeconds = 30.0;
// A server that sends a byte now and then never stalls; the whole course
// still has to arrive within this time.
constexpr double CourseBaseSeconds = 300.0;
// The time allowed grows with the size: a course of 1,048,576 bytes gets 300 + 32 = 332 seconds.
constexpr double CourseBytesPerSecond = 32768.0;
}

// Returns false just when "maps" is missing or is not an array; OutCourses is then empty. One bad
// element does not spoil the list, it is skipped.
bool FZvkLobbyClient::ParseCourseList(const hv::FZvkJson& Message, std::vector<FZvkCourseDescriptor>& OutCourses) const
{
    OutCourses.clear();
    const auto List = Message.find("maps");
    if (List == Message.end() || !List->is_array())
        return false;
    for (const hv::FZvkJson& Element : *List)
    {
        if (OutCourses.size() >= MostServerCourses)
            break;
        FZvkCourseDescriptor Course;
        if (!Element.is_object() || !ZvkReadCourseJson(Element, Course))
            continue;
        // Ids are compared without regard to case, and the first entry with an id wins.
        const bool bTaken = std::any_of(OutCourses.begin(), OutCourses.end(),
                                        [&](const FZvkCourseDescriptor& Listed) { return hv::ZvkEqualsIgnoreCase(Listed.Id, Course.Id); });
        if (!bTaken)
            OutCourses.push_back(std::move(Course));
    }
    return true;
}

// The pointer leads into ServerCourses, so it must not be kept past the next welcome or course
// list, which replace the elements.
const FZvkCourseDescriptor* FZvkLobbyClient::FindServerCourse(const std::string& CourseId) const
{
    for (const FZvkCourseDescriptor& Course : ServerCourses)
        if (hv::ZvkEqualsIgnoreCase(Course.Id, CourseId))
            return &Course;
    return nullptr;
}

void FZvkLobbyClient::ReadWelcomeCourses(const hv::FZvkJson& Message, const FZvkServerFeatures& Offered)
{
    ServerCourses.clear();
    if (Offered.bMaps)
        ParseCourseList(Message, ServerCourses);
    if (!ServerCourses.empty() && MergeServerCourses)
        MergeServerCourses(ServerCourses);
    ReadWelcomePackages(Message, Offered);
}

bool FZvkLobbyClient::RequestCourse(const std::string& CourseId)
{
    if (!bWelcomed || !Features.bMaps)
        return false;
    const FZvkCourseDescriptor* Found = FindServerCourse(CourseId);
    if (Found == nullptr)
        return false;
    // Asking again for the running download is a success that sends nothing. The digest is
    // compared too: the same id with another Sha256 starts a new download.
    if (bCourseDownloadActive && hv::ZvkEqualsIgnoreCase(CourseDownload.GetCourse().Id, Found->Id) &&
        hv::ZvkEqualsIgnoreCase(CourseDownload.GetCourse().Sha256, Found->Sha256))
        return true;
    CourseDownload.Begin(*Found, hv::MonotonicSeconds());
    hv::FZvkJson Get = hv::FZvkJson::object();
    Get["type"] = "map_get";
    Get["course"] = Found->Id;
    // Bytes can still be held after Begin, left by an attempt that ended with bKeep. With 4,096
    // held, the request asks for offset 4096, and map_hash says which content it wants continued.
    if (!CourseDownload.GetReceived().empty())
    {
        Get["offset"] = CourseDownload.GetReceived().size();
        Get["map_hash"] = Found->MapHash;
    }
    const uint64_t Started = Generation;
    SendJson(Get);
    if (Generation != Started)
        return false;
    ++MapGetsSent;
    bCourseDownloadActive = true;
    return true;
}

// With bKeep the received bytes stay in the record for a later RequestCourse to go on from. The
// flag and the record are settled before the callback runs, so a handler may ask for a course
// again at once.
void FZvkLobbyClient::EndCourseDownload(const std::string& CourseId, const std::string& Reason, bool bKeep)
{
    // The id may be the download record's own, which Clear empties.
    const std::string Id = CourseId;
    bCourseDownloadActive = false;
    if (!bKeep)
        CourseDownload.Clear();
    if (OnCourseDownloadFailed)
        OnCourseDownloadFailed(Id, Reason);
}

void FZvkLobbyClient::HandleCourseListMessage(const hv::FZvkJson& Message)
{
    // Read into a local list, so a message without a usable "maps" leaves the present courses as
    // they are. An empty array does replace them.
    std::vector<FZvkCourseDescriptor> Courses;
    if (!ParseCourseList(Message, Courses))
        return;
    ServerCourses = std::move(Courses);
    if (!ServerCourses.empty() && MergeServerCourses)
        MergeServerCourses(ServerCourses);
}

void FZvkLobbyClient::HandleMapChunk(const hv::FZvkJson& Message)
{
    if (!bCourseDownloadActive)
        return;
    const std::string Id = CourseDownload.GetCourse().Id;
    const std::string* Course = ZvkJsonString(Message, "course");
    const std::string* Data = ZvkJsonString(Message, "data");
    double Offset = -1.0;
    double Size = -1.0;
    // The numbers are tested while they are still doubles, so the casts to int64_t below stay in
    // range; a NaN fails the comparisons.
    const auto InRange = [](double Value) { return Value >= 0.0 && Value <= static_cast<double>(ZvkLargestDownloadedCourse); };
    if (Course == nullptr || Data == nullptr || !ZvkLobbyNumber(Message, "offset", Offset) || !ZvkLobbyNumber(Message, "size", Size) ||
        !InRange(Offset) || !InRange(Size))
    {
        EndCourseDownload(Id, "the server sent a piece this game cannot read", false);
        return;
    }
    // A readable piece for another course or place is dropped without ending the download. With
    // 8,192 bytes held, pieces at 0 or 16384 are passed over, and they do not push back the stall
    // time.
    if (!hv::ZvkEqualsIgnoreCase(*Course, Id) || Offset != static_cast<double>(CourseDownload.GetReceived().size()))
        return;
    std::string Error;
    if (!CourseDownload.AcceptPiece(*Course, static_cast<int64_t>(Offset), static_cast<int64_t>(Size), *Data, hv::MonotonicSeconds(), Error))
        EndCourseDownload(Id, "the download was damaged: " + Error, false);
}

void FZvkLobbyClient::HandleMapDone(const hv::FZvkJson& Message)
{
    const std::string* Course = ZvkJsonString(Message, "course");
    if (!bCourseDownloadActive || Course == nullptr || !hv::ZvkEqualsIgnoreCase(*Course, CourseDownload.GetCourse().Id))
        return;
    const std::string* Digest = ZvkJsonString(Message, "sha256");
    // A missing size becomes -1, a missing map_hash 0 and a missing digest an empty string; Finish
    // is left to judge them.
    double Size = -1.0;
    if (!ZvkLobbyNumber(Message, "size", Size))
        Size = -1.0;
    uint32_t MapHash = 0;
    if (!ZvkJsonGetUint32(Message, "map_hash", MapHash))
        MapHash = 0;
    std::string Error;
    if (!CourseDownload.Finish(*Course, static_cast<int64_t>(Size), MapHash, Digest != nullptr ? *Digest : std::string(), Error))
    {
        EndCourseDownload(CourseDownload.GetCourse().Id, "the download does not match what the server described: " + Error, false);
        return;
    }
    // The descriptor and the bytes are taken out before Clear empties the record, and the callback
    // comes last, so it may begin the next download.
    const FZvkCourseDescriptor Finished = CourseDownload.GetCourse();
    std::vector<uint8_t> Bytes = CourseDownload.TakeReceived();
    CourseDownload.Clear();
    bCourseDownloadActive = false;
    if (OnCourseDownloaded)
        OnCourseDownloaded(Finished, Bytes);
}

void FZvkLobbyClient::HandleMapError(const hv::FZvkJson& Message)
{
    if (!bCourseDownloadActive)
        return;
    const std::string* Course = ZvkJsonString(Message, "course");
    // An error without a course, or with an empty one, counts for the running download.
    if (Course != nullptr && !Course->empty() && !hv::ZvkEqualsIgnoreCase(*Course, CourseDownload.GetCourse().Id))
        return;
    const std::string* Text = ZvkJsonString(Message, "message");
    const std::string* Code = ZvkJsonString(Message, "code");
    const std::string Reason = ZvkSanitizeText(Text != nullptr && !Text->empty() ? *Text : "the server refused the download", 160);
    // With the code "changed" the bytes held are thrown away; after other errors they are kept for
    // a new request to resume.
    EndCourseDownload(CourseDownload.GetCourse().Id, Reason, !(Code != nullptr && *Code == "changed"));
}

// Returns true even when a download has just timed out; false means that Generation changed while
// the failure was reported. Both time limits keep the bytes received.
bool FZvkLobbyClient::TickCourseDownload(double Now)
{
    if (!bCourseDownloadActive)
        return true;
    const char* Reason = nullptr;
    if (Now - CourseDownload.GetStartedAt() >
        CourseBaseSeconds + static_cast<double>(CourseDownload.GetCourse().Size) / CourseBytesPerSecond)
        Reason = "the download took too long";
    else if (Now - CourseDownload.GetLastPieceAt() > CourseStallSeconds)
        Reason = "the download stalled";
    if (!Reason)
        return true;
    const uint64_t Started = Generation;
    EndCourseDownload(CourseDownload.GetCourse().Id, Reason, true);
    return Generation == Started;
}
