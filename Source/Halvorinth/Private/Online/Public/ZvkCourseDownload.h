#pragma once

#include "Game/Profile/Public/ZvkCourseNote.h"
#include "Game/Profile/Public/ZvkTransferTexts.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int64_t ZvkLargestDownloadedCourse = 8'388'608;

// The one course a game server is sending in base64 pieces. Game thread.
class FZvkCourseDownload
{
public:
    // Keeps the bytes received so far when the same file is asked for again.
    void Begin(const FZvkCourseDescriptor& Course, double Now);
    bool AcceptPiece(const std::string& CourseId, int64_t Offset, int64_t TotalSize, const std::string& Data, double Now,
                     std::string& OutError);
    // Size -1 when the message carried none.
    bool Finish(const std::string& CourseId, int64_t Size, uint32_t MapHash, const std::string& Sha256,
                std::string& OutError) const;
    void Clear();
    // Drops what was received; the next Begin starts at 0.
    void DropBytes() { Received.clear(); }

    const FZvkCourseDescriptor& GetCourse() const { return Course; }
    const std::vector<uint8_t>& GetReceived() const { return Received; }
    std::vector<uint8_t> TakeReceived() { return std::move(Received); }
    double GetStartedAt() const { return StartedAt; }
    double GetLastPieceAt() const { return LastPieceAt; }
    const FZvkDownloadProgress& GetProgress() const { return Progress; }

private:
    FZvkCourseDescriptor Course;
    std::vector<uint8_t> Received;
    double StartedAt = 0.0;
    double LastPieceAt = 0.0;
    FZvkDownloadProgress Progress;
};

// A course file this game accepts: 1 byte to Largest, strict UTF-8 text, a
// map the movement library reads with brushes and a start.
bool ZvkCheckCourseFile(const std::vector<uint8_t>& Bytes, int64_t Largest, std::string& OutError);

// Checks a finished download against its description and stores it with
// its note in the maps folder. Runs on a worker thread. OutKept, when given,
// names the copy the player's own file of that name was kept as (see
// ZvkKeepOwnCourseFile), empty when none was needed.
bool ZvkSaveDownloadedCourse(const std::string& MapsDir, const FZvkCourseDescriptor& Course,
                             const std::vector<uint8_t>& Bytes, const std::string& ServerLabel, std::string& OutError,
                             std::string* OutKept = nullptr);

// Before a download takes the name <id>.map in the maps folder: a file there
// that no download brought (its note does not name its SHA-256), and whose
// bytes differ from IncomingSha256, is the player's own, made in the editor
// or copied in. It is copied to <id>-own.map (or -own-2 to -own-99 when
// taken), a name the editor opens. OutKept gets the copy's file name, empty
// when nothing needed keeping. False, with the file left alone, when no
// copy could be made.
bool ZvkKeepOwnCourseFile(const std::string& MapsDir, const std::string& CourseId, const std::string& IncomingSha256,
                          std::string& OutKept, std::string& OutError);

// What the player is told when their own file was kept aside.
std::string ZvkOwnCourseKeptText(const std::string& CourseId, const std::string& Kept, const std::string& DisplayName);
