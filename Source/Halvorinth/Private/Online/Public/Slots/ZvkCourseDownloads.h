#pragma once

#include "Game/Demos/Public/Slots/ZvkPresentationCourses.h"

#include <memory>
#include <string>

class FZvkLobbyClient;

// The course downloads as the pawn and its lobby reach them: a server's
// course that is not on this PC yet is fetched before the room races it.
class IZvkCourseDownloads
{
public:
    virtual ~IZvkCourseDownloads() = default;

    // A lobby client was made: downloads go through it from now on.
    virtual void BindLobby(FZvkLobbyClient& Client) = 0;
    // A join is under way.
    virtual void OnJoined() = 0;
    // The room's course while it is still on its way here; empty when none is.
    virtual std::string GetWantedCourse() const = 0;
    // The file of the server's variant of the course on this PC; empty
    // when it is not here.
    virtual std::string GetServerCoursePath(const std::string& CourseId) const = 0;
    // What joining a show asks of these downloads.
    virtual std::shared_ptr<IZvkPresentationCourses> MakePresentationCourses() = 0;
};

// Fetches nothing: no course is wanted, and a server's course is never here.
class FZvkNullCourseDownloads final : public IZvkCourseDownloads
{
public:
    void BindLobby(FZvkLobbyClient&) override {}
    void OnJoined() override {}
    std::string GetWantedCourse() const override { return {}; }
    std::string GetServerCoursePath(const std::string&) const override { return {}; }
    std::shared_ptr<IZvkPresentationCourses> MakePresentationCourses() override { return nullptr; }
};
