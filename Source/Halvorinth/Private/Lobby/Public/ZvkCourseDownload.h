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
