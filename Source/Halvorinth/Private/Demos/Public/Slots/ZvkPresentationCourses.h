#pragma once

#include <string>

// What joining a show needs of the course downloads: whether the show's
// course must be fetched first, and starting that download.
class IZvkPresentationCourses
{
public:
    virtual ~IZvkPresentationCourses() = default;
    virtual bool NeedsDownload(const std::string& CourseId) const = 0;
    virtual void StartDownload(const std::string& CourseId) = 0;
};

// No download flow: no course is fetched, so a show whose course is not on
// this PC fails to open with the playback's own sentence.
class FZvkNullPresentationCourses final : public IZvkPresentationCourses
{
public:
    bool NeedsDownload(const std::string&) const override { return false; }
    void StartDownload(const std::string&) override {}
};
