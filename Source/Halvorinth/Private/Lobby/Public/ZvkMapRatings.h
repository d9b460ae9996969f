#pragma once

#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

enum class EZvkRatingState : uint8_t
{
    Unknown = 0,
    Asked = 1,
    Known = 2,
    Failed = 3,
};

struct FZvkMapRating
{
    EZvkRatingState State = EZvkRatingState::Unknown;
    int32_t Count = 0;
    // 0 when the player has not rated the course.
    int32_t OwnStars = 0;
    double Average = 0.0;
};

// Course ratings from the game server: a cache by course id, a queue of
// courses to ask for and at most one request in flight. The lobby client
// sends what it builds and hands it the replies. Game thread only.
class FZvkMapRatings
{
public:
    void Request(const std::vector<std::string>& Courses, bool bForce);
    // Also ends a request that has waited more than 12 seconds.
    std::optional<hv::FZvkJson> MakeRequest(double Now);
    std::optional<hv::FZvkJson> MakeSetRequest(const std::string& Course, int32_t Stars, double Now);
    void HandleReply(const hv::FZvkJson& Reply);
    const FZvkMapRating* Find(const std::string& Course) const;
    FZvkMapRating FindRating(const std::string& Course) const;
    void OnDisconnect();

    static bool IsRatableCourse(const std::string& Text);

    bool IsRequestInFlight() const { return !RequestId.empty(); }
    bool IsQueueEmpty() const { return Queue.empty(); }
    const std::string& GetRatingCourse() const { return RatingCourse; }
    const std::string& GetStatus() const { return Status; }
    const std::string& GetScope() const { return Scope; }
    int32_t GetRevision() const { return Revision; }

private:
    hv::FZvkJson BeginRequest(const char* Type, double Now);
    void Fail(const std::string& Sentence);
    bool IsValidResult(const hv::FZvkJson& Reply) const;
    FZvkMapRating& Entry(const std::string& Course);

    std::unordered_map<std::string, FZvkMapRating> Cache;
    std::vector<std::string> Queue;
    std::vector<std::string> InFlight;
    std::string RequestId;
    std::string RatingCourse;
    std::string Status;
    std::string Scope;
    double RequestTime = 0.0;
    double NextRequestTime = 0.0;
    int32_t Revision = 0;
};
