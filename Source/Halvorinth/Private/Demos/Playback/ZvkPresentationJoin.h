#pragma once

// The overlay shown while the player joins another racer's show: one status
// line read every frame and a way out. Its logic lives here; the drawing
// goes through the widget kit's view below.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

inline constexpr const char* ZvkPresentationJoinTag = "PresentationJoin";
inline constexpr int32_t ZvkPresentationJoinLayer = 150;
inline constexpr float ZvkPresentationJoinWidth = 460.0f;
inline constexpr const char* ZvkPresentationJoinCancelLabel = "Cancel · Esc";

class FZvkPresentationJoinOverlay
{
public:
    // Both are held weakly through the owner's life flag: once the owner is
    // gone the status is empty and cancelling does nothing.
    FZvkPresentationJoinOverlay(std::weak_ptr<bool> InOwnerAlive, std::function<std::string()> InReadStatus,
                                std::function<void()> InCancel);

    std::string GetStatusText() const;
    void Cancel() const;
    // Escape cancels; the press is consumed. Other keys are left alone.
    bool HandleKeyPressed(std::string_view Key) const;
    // Every mouse press, click and wheel over the game is the overlay's
    // (true); a press asks for keyboard focus so that Escape keeps working.
    bool HandlePointerEvent(bool bPress, bool& bOutTakeFocus) const;

private:
    std::weak_ptr<bool> OwnerAlive;
    std::function<std::string()> ReadStatus;
    std::function<void()> CancelJoin;
};

// The widget kit's side: the overlay on the game viewport at its layer with
// the input given to it, and taken away again.
class IZvkPresentationJoinView
{
public:
    virtual ~IZvkPresentationJoinView() = default;
    virtual bool HasViewport() const = 0;
    virtual void Add(const std::shared_ptr<FZvkPresentationJoinOverlay>& Overlay) = 0;
    virtual void Remove(const std::shared_ptr<FZvkPresentationJoinOverlay>& Overlay) = 0;
};

// No widget kit yet: nothing is drawn, the overlay lives on in logic only.
class FZvkNullPresentationJoinView final : public IZvkPresentationJoinView
{
public:
    bool HasViewport() const override { return true; }
    void Add(const std::shared_ptr<FZvkPresentationJoinOverlay>&) override {}
    void Remove(const std::shared_ptr<FZvkPresentationJoinOverlay>&) override {}
};
