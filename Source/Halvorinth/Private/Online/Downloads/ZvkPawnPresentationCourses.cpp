/*
 * Passes a presentation's course questions to the shared download flow, starting its downloads
 * with the quiet flag set.
 */
#include "Game/Online/Public/ZvkPawnPresentationCourses.h"

#include "Game/Online/Public/ZvkDownloadFlow.h"

bool FZvkPawnPresentationCourses::NeedsDownload(const std::string& CourseId) const { return Flow.NeedsCourseDownload(CourseId); }

void FZvkPawnPresentationCourses::StartDownload(const std::string& CourseId) { Flow.StartCourseDownload(CourseId, true); }
