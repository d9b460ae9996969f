#pragma once

#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Platform/Ui/Draw/ZvkUiBrush.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Course pictures by course id, letter case ignored. Only pictures that
// decoded are kept, so a lookup never hands out a broken one.
class FZvkCoursePictures
{
public:
    // False, keeping nothing, for a brush without an image of some size.
    bool Add(std::string_view CourseId, hv::UiBrush Picture);
    const hv::UiBrush* Find(std::string_view CourseId) const;
    bool IsEmpty() const { return ByLowerId.empty(); }

    // The course pictures of the content folder for these ids
    // ("/Game/UI/Courses/T_<id>"); ids that are not plain names, and files
    // that are missing or do not decode, are left out.
    static FZvkCoursePictures Load(const std::vector<std::string>& CourseIds);
    // One picture; why not in OutError.
    static std::optional<hv::UiBrush> LoadPicture(std::string_view CourseId, std::string& OutError);

private:
    std::map<std::string, hv::UiBrush> ByLowerId;
};

// The picture shown for a course when none of its own is there.
inline constexpr std::string_view ZvkFallbackCourseId = "hv_vector";

// The course's picture covering a clipping box (cropped, proportions kept);
// the "hv_vector" picture for a course without one, a flat #383D48 panel
// when that is missing too. Pictures may be null.
std::shared_ptr<hv::Widget> ZvkBuildCourseArt(const std::shared_ptr<const FZvkCoursePictures>& Pictures, std::string_view CourseId);

// One of the Play page's big cards: the course picture with a status badge,
// a title, a one-line description, a readout strip and an action button.
// A click anywhere but on the action button asks for the click sound and
// runs OnCard; the action button runs only OnAction. Inner tags are Tag
// followed by "Badge", "Title", "Blurb" and "Ro". The picture follows
// CourseId within half a second and is rebuilt only when the id changes
// (letter case ignored).
class SZvkLaunchCard : public SZvkKitButton
{
public:
    struct FArguments
    {
        std::string Tag;
        std::string Title;
        hv::Attribute<std::string> CourseId;
        hv::Attribute<std::string> BadgeText;
        hv::Attribute<std::string> BlurbText;
        std::shared_ptr<hv::Widget> Readout;
        std::string ActionTag;
        hv::Attribute<std::string> ActionLabel;
        FZvkClick OnCard;
        FZvkClick OnAction;
        std::shared_ptr<const FZvkCoursePictures> Pictures;
    };
    static std::shared_ptr<SZvkLaunchCard> Make(FArguments Arguments);

    explicit SZvkLaunchCard(std::shared_ptr<hv::Widget> InContent) : SZvkKitButton(std::move(InContent)) {}
};
