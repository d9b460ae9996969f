#pragma once

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkRunHistory.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
struct UiBrush;
}
class AZvkPawn;
class FZvkCoursePictures;
class FZvkMenuPending;
struct FZvkServerFeatures;

// What the course side of the menu needs of the menu that holds it.
struct FZvkMenuCoursesHooks
{
    // The menu's pawn; null when it has none.
    std::function<AZvkPawn*()> GetPawn{};
    // The menu stands over a race.
    std::function<bool()> IsInRace{};
};

inline constexpr float ZvkCoursePictureWidth = 1280.0f;
inline constexpr float ZvkCoursePictureHeight = 720.0f;
inline constexpr float ZvkGunPictureWidth = 256.0f;
inline constexpr float ZvkGunPictureHeight = 144.0f;

// The course pictures and the board the pending settings would race on:
// which course, which modifiers, and the notes that explain them.
class FZvkMenuCourses
{
public:
    FZvkMenuCourses(const FZvkMenuPending& InPending, FZvkMenuCoursesHooks InHooks);

    // Once, at the menu's construction. A course or gun whose picture is
    // missing or cannot be decoded has none: its page draws the placeholder.
    void LoadCoursePictures();
    void LoadGunPictures();
    // Null when the course has no picture; letter case ignored.
    const hv::UiBrush* CoursePicture(const std::string& CourseId) const;

    std::string DefaultCourseId() const;
    std::string BoardCourseId() const;
    uint32_t PendingModifierMask() const;
    std::string PendingBoardLabel() const;
    // Empty while movement weapons apply.
    std::string MovementWeaponsNote() const;
    std::string CourseWeaponsNote(const std::string& CourseId) const;
    std::string BoardAvailabilityNote() const;
    std::vector<FZvkCourseInfo> MenuCourseList() const;
    // The fastest local run per racer on the board the pending settings
    // would race on that course.
    std::vector<FZvkRunRecord> PendingBoardRuns(const std::string& CourseId) const;

    // Never null; the launch cards and the title backdrop share it.
    std::shared_ptr<const FZvkCoursePictures> CoursePictures;
    std::map<std::string, std::shared_ptr<const hv::UiBrush>> GunPictures;

private:
    AZvkPawn* Pawn() const;
    bool IsInRace() const;
    // Online on a joined server that did not advertise the feature.
    bool ServerLacks(bool FZvkServerFeatures::*Feature) const;

    const FZvkMenuPending& Pending;
    FZvkMenuCoursesHooks Hooks;
};

// The course keeps its own leaderboards: a course on this PC that hands out
// its own weapons.
bool ZvkCourseHandsOutWeapons(const std::string& CourseId);
