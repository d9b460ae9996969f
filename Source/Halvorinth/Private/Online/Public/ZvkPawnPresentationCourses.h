#pragma once

#include "Game/Demos/Public/Slots/ZvkPresentationCourses.h"

class FZvkDownloadFlow;

// A show's course fetched through the pawn's download flow, without a
// notice of its own: the join overlay says what it waits for.
class FZvkPawnPresentationCourses final : public IZvkPresentationCourses
{
public:
    explicit FZvkPawnPresentationCourses(FZvkDownloadFlow& InFlow) : Flow(InFlow) {}

    bool NeedsDownload(const std::string& CourseId) const override;
    void StartDownload(const std::string& CourseId) override;

private:
    FZvkDownloadFlow& Flow;
};
