#pragma once

#include "Game/CoursePicker/Public/Slots/ZvkCharacterPicker.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <unordered_set>
#include <vector>

namespace hv
{
struct UiBrush;
}

class SZvkCharacterPicker : public hv::SingleChildWidget
{
public:
    static std::shared_ptr<SZvkCharacterPicker> Make(FZvkCharacterPickerArgs Args);

    // True when the click names an installed figure (also the one already chosen).
    bool HandleCharacterClicked(const std::string& Id);
    bool IsInstalled(const std::string& Id) const;
    bool IsSelected(const std::string& Id) const;
    bool HasPortrait(const std::string& Id) const;

private:
    void Build();

    FZvkCharacterPickerArgs Args;
    // Ids folded to lower case.
    std::unordered_set<std::string> InstalledIds;
    std::unordered_set<std::string> PortraitIds;
    std::vector<std::shared_ptr<hv::UiBrush>> PortraitBrushes;
};
