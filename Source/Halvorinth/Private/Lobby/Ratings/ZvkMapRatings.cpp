/*
 * Keeps a cache of course ratings filled from a server, with at most one request open at a time.
 * Request puts courses in Queue, MakeRequest moves a batch of them to InFlight and returns the
 * JSON to send, and HandleReply checks the answer and writes it to the cache. MakeSetRequest sends
 * one rating through the same InFlight and reply path, with RatingCourse marking it. Errors, bad
 * replies and time-outs all end in Fail. The caller supplies the time and must keep calling
 * MakeRequest, since that is where a time-out is found.
 */
#include "Game/Lobby/Public/ZvkMapRatings.h"

#include "Platform/Public/Services/ZvkGuid.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace
{
constexpr size_t MaxCached = 8192;
constexpr size_t MaxCoursesPerQuery = 256;
constexpr size_t QueryLengthLimit = 3900;
constexpr size_t QueryLengthStart = 160;
constexpr double RequestTimeout = 12.0;
constexpr double QueryGap = 1.0;

const char* StatusForCode(const std::string& Code)
{
    if (Code == "auth_required")
        return "Sign in to a server with your profile key to rate maps.";
    if (Code == "rate_limited" || Code == "busy")
        return "Please wait a moment, then try again.";
    if (Code == "unsupported")
        return "Ratings are unavailable on this server.";
    return "Ratings unavailable. Refresh to try again.";
}

// Cache keys and duplicate checks go through this, so "HV_A1" and "hv_a1" share one entry.
std::string Key(const std::string& Course) { return hv::ZvkLowerAscii(Course); }

// A whole number from 0 to High, or -1.
double WholeNumber(const hv::FZvkJson& Value, double High)
{
    if (!Value.is_number())
        return -1.0;
    const double Number = Value.get<double>();
    // Values are read as double, so 3.0 counts as 3, while 3.5, or 6 with a High of 5, gives -1.
    // Valid results start at 0, so -1 cannot be mistaken for one.
    return std::isfinite(Number) && Number == std::floor(Number) && Number >= 0.0 && Number <= High ? Number : -1.0;
}
}

bool FZvkMapRatings::IsRatableCourse(const std::string& Text)
{
    // At least one character must follow the prefix, and capitals are refused. Searching backwards
    // from position 0 can match only at the start of the text.
    return Text.size() >= 4 && Text.size() <= 32 && Text.rfind("hv_", 0) == 0 &&
           std::all_of(Text.begin(), Text.end(), [](char C) { return (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_'; });
}

// Creates a default entry when the course has none, so Request checks the cache limit before
// calling it. HandleReply and Fail pass only courses that Request has already entered, so they do
// not grow the cache.
FZvkMapRating& FZvkMapRatings::Entry(const std::string& Course) { return Cache[Key(Course)]; }

// The pointer leads into the cache and must not be kept past OnDisconnect, which clears it.
const FZvkMapRating* FZvkMapRatings::Find(const std::string& Course) const
{
    const auto Found = Cache.find(Key(Course));
    return Found == Cache.end() ? nullptr : &Found->second;
}

FZvkMapRating FZvkMapRatings::FindRating(const std::string& Course) const
{
    const FZvkMapRating* Found = Find(Course);
    return Found ? *Found : FZvkMapRating();
}

void FZvkMapRatings::Request(const std::vector<std::string>& Courses, bool bForce)
{
    // A forced refresh is dropped whole while anything is open or queued, and the status is left
    // as it was.
    if (bForce)
    {
        if (IsRequestInFlight() || !Queue.empty())
            return;
        Status.clear();
    }
    // Holds what is queued, what is in flight and what this call has added, so a course is never
    // asked for twice at once. IsValidResult relies on that, as it refuses a repeated row.
    std::unordered_set<std::string> Collected;
    for (const std::string& Course : Queue)
        Collected.insert(Key(Course));
    for (const std::string& Course : InFlight)
        Collected.insert(Key(Course));
    for (const std::string& Course : Courses)
    {
        if (!IsRatableCourse(Course) || Collected.count(Key(Course)))
            continue;
        // Stops at the first new course once the cache is full, so courses after it are skipped
        // even if they have an entry.
        if (!Find(Course) && Cache.size() >= MaxCached)
            break;
        FZvkMapRating& Rating = Entry(Course);
        if (!bForce)
        {
            // Known, Asked and Failed courses are all passed over, so a failed one waits for a
            // forced refresh. When forced, a Known course stays Known, so its old value can be
            // shown until the answer comes.
            if (Rating.State != EZvkRatingState::Unknown)
                continue;
            Rating.State = EZvkRatingState::Asked;
        }
        else if (Rating.State != EZvkRatingState::Known)
            Rating.State = EZvkRatingState::Asked;
        Queue.push_back(Course);
        Collected.insert(Key(Course));
        ++Revision;
    }
}

hv::FZvkJson FZvkMapRatings::BeginRequest(const char* Type, double Now)
{
    // A new id for each request lets HandleReply ignore a late answer to one that has timed out.
    RequestId = hv::FZvkGuid::NewGuid().ToDigits();
    RequestTime = Now;
    Status.clear();
    ++Revision;
    return hv::FZvkJson{{"type", Type}, {"request_id", RequestId}};
}

std::optional<hv::FZvkJson> FZvkMapRatings::MakeRequest(double Now)
{
    if (IsRequestInFlight())
    {
        if (Now - RequestTime > RequestTimeout)
            Fail("Connection timed out. Refresh to try again.");
        // The call that finds the time-out sends nothing either. Fail has emptied the queue, so
        // courses must be requested again first.
        return std::nullopt;
    }
    if (Queue.empty() || Now < NextRequestTime)
        return std::nullopt;
    hv::FZvkJson Object = BeginRequest("map_ratings_get", Now);
    size_t Estimate = QueryLengthStart;
    size_t Moved = 0;
    // Each course costs its length plus 3, and the estimate must stay below the limit. An id has
    // at most 32 characters, so the first one always fits (160 + 35 = 195) and a waiting queue
    // always shrinks.
    while (Moved < Queue.size() && InFlight.size() < MaxCoursesPerQuery &&
           Estimate + Queue[Moved].size() + 3 < QueryLengthLimit)
    {
        Estimate += Queue[Moved].size() + 3;
        InFlight.push_back(Queue[Moved++]);
    }
    Queue.erase(Queue.begin(), Queue.begin() + static_cast<std::ptrdiff_t>(Moved));
    Object["courses"] = InFlight;
    // The gap runs from sending, not from the reply. Set requests neither wait for it nor move it.
    NextRequestTime = Now + QueryGap;
    return Object;
}

std::optional<hv::FZvkJson> FZvkMapRatings::MakeSetRequest(const std::string& Course, int32_t Stars, double Now)
{
    const FZvkMapRating* Rating = Find(Course);
    if (IsRequestInFlight() || !Queue.empty() || !IsRatableCourse(Course) || Stars < 0 || Stars > 5 || !Rating ||
        Rating->State != EZvkRatingState::Known)
        return std::nullopt;
    // With this one course in flight, IsValidResult accepts only a reply with exactly one row, for
    // this course.
    InFlight = {Course};
    RatingCourse = Course;
    hv::FZvkJson Object = BeginRequest("map_rating_set", Now);
    Object["course"] = Course;
    Object["stars"] = Stars;
    return Object;
}

// Checks the whole reply before HandleReply stores any of it. Equal row count, each course asked
// for and none repeated together mean that every course asked for has exactly one row.
bool FZvkMapRatings::IsValidResult(const hv::FZvkJson& Reply) const
{
    const auto Rows = Reply.find("rows");
    const auto FoundScope = Reply.find("scope");
    if (Rows == Reply.end() || !Rows->is_array() || Rows->size() != InFlight.size() || FoundScope == Reply.end() ||
        !FoundScope->is_string() || (*FoundScope != "network" && *FoundScope != "server"))
        return false;
    std::unordered_set<std::string> Seen;
    for (const hv::FZvkJson& Row : *Rows)
    {
        if (!Row.is_object() || !Row.contains("course") || !Row["course"].is_string())
            return false;
        const std::string& Course = Row["course"].get_ref<const std::string&>();
        const bool bAsked = std::any_of(InFlight.begin(), InFlight.end(),
                                        [&](const std::string& Asked) { return hv::ZvkEqualsIgnoreCase(Asked, Course); });
        if (!bAsked || !Seen.insert(Key(Course)).second)
            return false;
        const double Count = Row.contains("count") ? WholeNumber(Row["count"], 2'000'000.0) : -1.0;
        const double Own = Row.contains("your_rating") ? WholeNumber(Row["your_rating"], 5.0) : -1.0;
        if (Count < 0.0 || Own < 0.0 || !Row.contains("average") || !Row["average"].is_number())
            return false;
        const double Average = Row["average"].get<double>();
        if (!std::isfinite(Average) || Average < 0.0 || Average > 5.0)
            return false;
        // An unrated course must have zero average and zero own stars. With ratings the average
        // must be at least 1, but own stars may be 0 because others did the rating.
        if (Count == 0.0 ? (Average != 0.0 || Own != 0.0) : Average < 1.0)
            return false;
    }
    return true;
}

void FZvkMapRatings::HandleReply(const hv::FZvkJson& Reply)
{
    if (!IsRequestInFlight() || !Reply.is_object() || !Reply.contains("request_id") || !Reply["request_id"].is_string() ||
        !hv::ZvkEqualsIgnoreCase(Reply["request_id"].get_ref<const std::string&>(), RequestId) || !Reply.contains("type") ||
        !Reply["type"].is_string())
        return;
    const std::string& Type = Reply["type"].get_ref<const std::string&>();
    if (Type == "map_ratings_error")
    {
        const auto Code = Reply.find("code");
        Fail(StatusForCode(Code != Reply.end() && Code->is_string() ? Code->get<std::string>() : std::string()));
        return;
    }
    // An unknown type with the right id does not end the request, which then stays open until the
    // time-out.
    if (Type != "map_ratings_result")
        return;
    if (!IsValidResult(Reply))
    {
        Fail("Invalid ratings response. Refresh to try again.");
        return;
    }
    for (const hv::FZvkJson& Row : Reply["rows"])
    {
        FZvkMapRating& Rating = Entry(Row["course"].get<std::string>());
        Rating.State = EZvkRatingState::Known;
        // IsValidResult has limited the count to a whole number up to 2,000,000, so the cast loses
        // nothing.
        Rating.Count = static_cast<int32_t>(Row["count"].get<double>());
        Rating.OwnStars = static_cast<int32_t>(Row["your_rating"].get<double>());
        Rating.Average = Row["average"].get<double>();
    }
    Scope = Reply["scope"].get<std::string>();
    Status.clear();
    RequestId.clear();
    InFlight.clear();
    RatingCourse.clear();
    ++Revision;
}

void FZvkMapRatings::Fail(const std::string& Sentence)
{
    // Read before RatingCourse is cleared below. For a set request the course in flight keeps its
    // Known state, since only the change failed and the cached value still holds.
    const bool bSetting = !RatingCourse.empty();
    if (!bSetting)
        for (const std::string& Course : InFlight)
            Entry(Course).State = EZvkRatingState::Failed;
    // Courses not yet sent fail as well, so a broken connection costs one time-out and not one for
    // each batch.
    for (const std::string& Course : Queue)
        Entry(Course).State = EZvkRatingState::Failed;
    Status = bSetting ? "Rating was not confirmed. " + Sentence : Sentence;
    Queue.clear();
    InFlight.clear();
    RequestId.clear();
    RatingCourse.clear();
    ++Revision;
}

void FZvkMapRatings::OnDisconnect()
{
    Cache.clear();
    Queue.clear();
    InFlight.clear();
    RequestId.clear();
    RatingCourse.clear();
    Status.clear();
    Scope.clear();
    // With both times at zero, the first query to the next server need not wait out the gap left
    // by the last one.
    RequestTime = 0.0;
    NextRequestTime = 0.0;
    ++Revision;
}
