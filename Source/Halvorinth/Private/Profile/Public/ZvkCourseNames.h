#pragma once

#include <string>
#include <string_view>

// One canonical spelling for course ids, mode names and loadout names, or
// the empty text when the text names nothing known.

// Lower-cased, '-' made '_', "hv_" put in front when missing; only ids the
// course catalogue knows. Game thread only: it may rescan the catalogue.
std::string ZvkNormalizeCourseId(std::string_view Text);

// The id without a leading "hv_orig_" (exact case) when something follows it.
std::string ZvkStripOriginalPrefix(std::string_view CourseId);

// "LEGACY", "CPM", "FLUX" or "SLICK".
std::string ZvkCanonicalMode(std::string_view Text);
std::string ZvkNormalizeModeName(std::string_view Text);

// The empty text or one of the fifteen loadout names (exact spelling).
bool ZvkCanonicalLoadout(std::string_view Text, std::string& OutLoadout);
