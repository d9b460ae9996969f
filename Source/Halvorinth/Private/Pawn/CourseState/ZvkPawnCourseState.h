#pragma once

#include <string>
#include <utility>

// The course as the pawn changes it: the course the joined server runs, and
// whether the change under way is the pawn's own (a room's course, a demo's)
// rather than the player's, which online goes through the server.
class FZvkPawnCourseState
{
public:
    const std::string& GetServerCourseId() const { return ServerCourseId; }
    void SetServerCourseId(std::string CourseId) { ServerCourseId = std::move(CourseId); }

    bool IsInternalChange() const { return bInternalChange; }
    void SetInternalChange(bool bInternal) { bInternalChange = bInternal; }

private:
    std::string ServerCourseId;
    bool bInternalChange = false;
};

// Marks the course changes in its scope as the pawn's own; the mark before
// it comes back at the end.
class FZvkInternalCourseChange
{
public:
    explicit FZvkInternalCourseChange(FZvkPawnCourseState& InState) : State(InState), bWas(InState.IsInternalChange())
    {
        State.SetInternalChange(true);
    }
    ~FZvkInternalCourseChange() { State.SetInternalChange(bWas); }
    FZvkInternalCourseChange(const FZvkInternalCourseChange&) = delete;
    FZvkInternalCourseChange& operator=(const FZvkInternalCourseChange&) = delete;

private:
    FZvkPawnCourseState& State;
    bool bWas;
};
