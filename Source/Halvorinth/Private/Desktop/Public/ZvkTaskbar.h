#pragma once

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Platform/Ui/Core/ZvkUiAttribute.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hv
{
class Button;
}

// The bar along the bottom of the desktop: the Start button, one task button
// per window the manager lists, the status display and the tray. It decides
// nothing about windows; a task button's click goes to the manager.
class SZvkTaskbar : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        // Held weakly.
        std::shared_ptr<FZvkWindowManager> WindowManager;
        // The Start button's pressed look.
        hv::Attribute<bool> StartMenuOpen{false};
        hv::Delegate<void()> OnStartClicked;
        hv::Attribute<std::string> StatusText;
        // The tray's widget (ping, bell, mute, clock); null leaves its place empty.
        std::shared_ptr<hv::Widget> Tray;
        // The LCD status display; null: the status text in the LCD's colours.
        std::shared_ptr<hv::Widget> StatusDisplay;
    };
    static constexpr float Height = 40.0f;

    explicit SZvkTaskbar(FArguments InArguments);
    ~SZvkTaskbar() override;
    static std::shared_ptr<SZvkTaskbar> Make(FArguments Arguments);

    // In line with the manager's list; buttons are kept by window id.
    void RebuildTaskButtons();
    std::shared_ptr<hv::Widget> MakeTaskButton(const std::string& Id);
    // In the taskbar's own coordinates, as last arranged.
    std::optional<FZvkDesktopRect> GetStartButtonRect() const;
    std::optional<FZvkDesktopRect> GetTaskButtonRect(const std::string& Id) const;
    const std::vector<std::string>& GetShownIds() const { return ShownIds; }

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    void Build();

    std::weak_ptr<FZvkWindowManager> Manager;
    uint64_t ChangedHandle = 0;
    hv::Attribute<bool> StartMenuOpen;
    hv::Delegate<void()> OnStartClicked;
    hv::Attribute<std::string> StatusText;
    std::shared_ptr<hv::Widget> Tray;
    std::shared_ptr<hv::Widget> StatusDisplay;
    std::shared_ptr<hv::Widget> StartButton;
    std::shared_ptr<hv::HorizontalBox> TaskBox;
    std::map<std::string, std::shared_ptr<hv::Widget>> Buttons;
    std::vector<std::string> ShownIds;
};

// Inner's last arranged rectangle in Space's local coordinates; none when
// either has no size.
std::optional<FZvkDesktopRect> ZvkRectInLocalSpace(const hv::Widget& Space, const hv::Widget& Inner);

// The face of one task button: the content sinks 2 units while active.
class SZvkTaskFace : public hv::SingleChildWidget
{
public:
    SZvkTaskFace(hv::Attribute<bool> InIsActive, hv::Attribute<bool> InIsFlashing, hv::Attribute<bool> InIsHovered,
                 std::shared_ptr<hv::Widget> InContent);

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    hv::Attribute<bool> IsActive;
    hv::Attribute<bool> IsFlashing;
    hv::Attribute<bool> IsHovered;
};

// The unread-count badge.
class SZvkBadge : public hv::SingleChildWidget
{
public:
    explicit SZvkBadge(std::shared_ptr<hv::Widget> InContent);

protected:
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;
};

// A count as the badge shows it: digits in groups of three ("1,234").
std::string ZvkFormatCount(int32_t Count);
