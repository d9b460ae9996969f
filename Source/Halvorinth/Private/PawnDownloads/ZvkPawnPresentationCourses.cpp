/*
 * Passes the presentation's course questions and download requests straight on to the download
 * flow, which does the work.
 */
#include "PawnDownloads/ZvkPawnPresentationCourses.h"

#include "PawnDownloads/ZvkDownloadFlow.h"

bool FZvkPawnPresentationCourses::NeedsDownload(const std::string& CourseId) const { return Flow.NeedsCourseDownload(CourseId); }

void FZvkPawnPresentationCourses::StartDownload(const std::string& CourseId) { Flow.StartCourseDownload(CourseId, true); }
