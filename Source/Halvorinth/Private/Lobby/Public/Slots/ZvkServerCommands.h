#pragma once

#include "Game/Console/Public/Slots/ZvkConsoleHost.h"

#include <cstdint>
#include <string>

// The console's commands that reach the game server beyond joining and
// leaving: the connection under way, the server joined last, votes, live
// hide and the random course.
class IZvkServerCommands
{
public:
    virtual ~IZvkServerCommands() = default;

    // A join asked for whose connection is not up yet.
    virtual bool IsConnecting() const = 0;
    // False when no server was joined yet.
    virtual bool GetLastServer(std::string& OutHost, int32_t& OutPort) const = 0;
    // callvote's arguments: map <course>, random or extend 10|30|60.
    virtual void CallVote(const std::string& Arguments) = 0;
    virtual void VoteForCourse(const std::string& CourseId) = 0;
    virtual FZvkHideState GetHideState() const = 0;
    virtual void SetLiveHide(bool bOn) = 0;
    // randommap: another course, picked here or voted for by the room.
    virtual void RandomMap() = 0;
    // /admin and its words; the reply goes to the console.
    virtual void AdminCommand(const std::string& Text) = 0;
    // map <course> online: a course the server offers, picked by the racer
    // or voted for by the room.
    virtual void MapCommand(const std::string& CourseId) = 0;
};

// Does nothing: until the lobby lands no server is joined, no vote is
// called, nothing is hidden, no course is picked and no admin is asked.
class FZvkNullServerCommands final : public IZvkServerCommands
{
public:
    bool IsConnecting() const override { return false; }
    bool GetLastServer(std::string&, int32_t&) const override { return false; }
    void CallVote(const std::string&) override {}
    void VoteForCourse(const std::string&) override {}
    FZvkHideState GetHideState() const override { return {}; }
    void SetLiveHide(bool) override {}
    void RandomMap() override {}
    void AdminCommand(const std::string&) override {}
    void MapCommand(const std::string&) override {}
};
