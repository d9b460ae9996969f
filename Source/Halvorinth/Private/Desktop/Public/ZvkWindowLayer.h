#pragma once

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Platform/Ui/Core/ZvkWeakPeek.h"
#include "Platform/Ui/Core/ZvkWidget.h"

#include <memory>
#include <string>
#include <vector>

// The panel the desktop windows stand on, each at its position, stacked by
// z (higher nearer the viewer; equal ones in the order added). It takes
// whatever space its parent gives.
class SZvkWindowLayer : public hv::Widget
{
public:
    struct FSlot
    {
        std::shared_ptr<hv::Widget> Widget;
        std::string WindowId;
        hv::Attribute<hv::UiVec> Position;
        // A component of 0 or less: the widget's desired size.
        hv::Attribute<hv::UiVec> Size;
        int32_t Z = 0;
    };

    SZvkWindowLayer() = default;

    // Callers add each window once.
    void AddWindow(std::string Id, std::shared_ptr<hv::Widget> Window, hv::Attribute<hv::UiVec> Position, hv::Attribute<hv::UiVec> Size,
                   int32_t Z);
    bool RemoveWindow(const std::string& Id);
    void SetWindowZ(const std::string& Id, int32_t Z);
    int32_t GetWindowZ(const std::string& Id) const;
    bool HasWindow(const std::string& Id) const;
    size_t GetWindowCount() const { return Slots.size(); }

    void ForEachChild(const std::function<void(const std::shared_ptr<hv::Widget>&)>& Visit) const override;
    void PrepassChildren(const hv::LayoutContext& Context) override;
    // Lowest z first.
    void ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext& Context, std::vector<hv::ArrangedChild>& Out) override;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    const FSlot* Find(const std::string& Id) const;

    std::vector<FSlot> Slots;
    // Kept between frames so arranging allocates nothing.
    mutable std::vector<size_t> Order;
};

// The outlines of windows flying to and from their task buttons, over the
// whole desktop.
class SZvkWindowGhost : public hv::Widget
{
public:
    explicit SZvkWindowGhost(const std::shared_ptr<FZvkWindowManager>& InManager) : Manager(std::weak_ptr<FZvkWindowManager>(InManager)) {}

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {}; }
    int32_t OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer) override;

private:
    // Painted every frame, mostly with nothing flying: looked at without
    // taking a share, as painting lets no manager go.
    hv::WeakPeek<const FZvkWindowManager> Manager;
};

// One ghost's outline, caption strip, icon and title over Rect of the
// widget's local space; returns the next free layer.
int32_t ZvkPaintWindowGhost(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer,
                            const FZvkDesktopRect& Rect, bool bOutlineOnly, const std::string& Title, const std::string& Icon);
