#pragma once

#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FZvkWindowManager;

// A desktop shortcut: a 44 px icon over a caption, the little arrow over
// its corner when asked for. The button carries Tag; a click (or the
// keyboard activation of the focused button) runs Action once. Hovering
// turns the caption into an "Accent" box with the focus ring.
class SZvkDeskIcon : public hv::Button
{
public:
    struct FArguments
    {
        std::string Tag;
        std::string Label;
        std::string IconName;
        FZvkClick Action;
        bool bShowShortcut = false;
        // The theme's desk-icon look; none by default.
        hv::ButtonStyle Style = ZvkInvisibleButtonStyle();
    };
    static std::shared_ptr<SZvkDeskIcon> Make(FArguments Arguments);

    // The caption's looks, as its getters read them.
    uint8_t GetCaptionBevel() const;
    FZvkFill GetCaptionFill() const;

    explicit SZvkDeskIcon(std::shared_ptr<hv::Widget> InContent) : hv::Button(std::move(InContent)) {}
};

// One row of the desk's icon column.
struct FZvkDeskIconRow
{
    std::string IconName;
    std::string Label;
    std::string Tag;
    bool bShowShortcut = false;
};

// The column's icons, top to bottom.
const std::vector<FZvkDeskIconRow>& ZvkDeskIconRows();

// Restores the desktop window Id (animated unless motion is off) while the
// manager lives; nothing once it is gone.
void ZvkRestoreDeskWindow(const std::weak_ptr<FZvkWindowManager>& Manager, const std::string& Id);

// The desk's column of icons, 110 wide, in the order of ZvkDeskIconRows.
// HalvAmp and the messenger restore "Win.Music" and "Win.Online" through
// WindowManager; every other icon runs its action.
class SZvkDeskIcons : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        FZvkClick OnOnlineRace;
        FZvkClick OnLocalRace;
        FZvkClick OnPlayer;
        FZvkClick OnRecordBook;
        FZvkClick OnSettings;
        std::weak_ptr<FZvkWindowManager> WindowManager;
        hv::ButtonStyle IconStyle = ZvkInvisibleButtonStyle();
    };
    explicit SZvkDeskIcons(FArguments InArguments);
    static std::shared_ptr<SZvkDeskIcons> Make(FArguments Arguments) { return hv::MakeWidget<SZvkDeskIcons>(std::move(Arguments)); }
};
