/*
 * Builds the join overlay's widgets and passes their keys and pointer events to an
 * FZvkPresentationJoinOverlay, which decides what each one does. The widgets hold that object
 * weakly: once it is gone the status is empty, Cancel does nothing and events go unhandled. The
 * view holds it strongly, paired with its widget in Shown, from Add until Remove or Detach. Layers
 * are taken out through App, so Detach must run while the application still exists.
 */
#include "Game/RecordBook/Presentations/ZvkPresentationJoinWidget.h"

#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/RecordBook/TransportWindow/ZvkDemoControls.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <vector>

SZvkPresentationJoin::SZvkPresentationJoin(std::shared_ptr<FZvkPresentationJoinOverlay> InOverlay) : Overlay(InOverlay)
{
    Tag = ZvkPresentationJoinTag;
    const std::weak_ptr<FZvkPresentationJoinOverlay> Weak = InOverlay;

    // Draws nothing; it only stands over the game for the pointer.
    auto Blocker = hv::MakeWidget<hv::Border>();
    Blocker->Tag = "PresentationJoinBlocker";
    Blocker->Background = hv::UiBrush::Color(hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f});
    Blocker->BackgroundTint = hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f};
    // Added before the panel so that the panel lies above it and Cancel still gets its own clicks.
    AddSlot(Blocker);

    auto Status = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak] {
                                  const auto Live = Weak.lock();
                                  return Live ? Live->GetStatusText() : std::string();
                              }),
                              15.0f, true, "Ink");
    Status->Tag = "PresentationJoinStatus";
    auto Cancel = ZvkMakeTextButton("PresentationJoinCancel", std::string(ZvkPresentationJoinCancelLabel), FZvkClick([Weak] {
                                        if (const auto Live = Weak.lock())
                                            Live->Cancel();
                                    }),
                                    2);
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(Status).Pad({14.0f, 12.0f, 14.0f, 8.0f});
    Column->AddSlot(Cancel).Align(hv::HAlign::Right, hv::VAlign::Top).Pad({14.0f, 0.0f, 14.0f, 12.0f});
    SZvkBevelBox::FArguments Face;
    Face.Fill = FZvkFill::Gradient("Metal");
    Face.Content = Column;
    auto Panel = SZvkBevelBox::Make(std::move(Face));
    Panel->Tag = "PresentationJoinPanel";
    auto Width = hv::MakeWidget<hv::SizeBox>(Panel);
    Width->WidthOverride = ZvkPresentationJoinWidth;
    // In a 1280 x 720 game the panel ends at y = 720 - 190 = 530 and starts at x = (1280 - 460) /
    // 2 = 410.
    AddSlot(ZvkShrinkToFit(Width)).Align(hv::HAlign::Center, hv::VAlign::Bottom).Pad({16.0f, 16.0f, 16.0f, 190.0f});
}

// Pointer calls shared_from_this, so the widget has to be owned by a shared_ptr, as it is when
// made here.
std::shared_ptr<SZvkPresentationJoin> SZvkPresentationJoin::Make(std::shared_ptr<FZvkPresentationJoinOverlay> Overlay)
{
    return hv::MakeWidget<SZvkPresentationJoin>(std::move(Overlay));
}

// A key the overlay does not take is left unhandled and goes on: Escape cancels, SpaceBar passes.
hv::Reply SZvkPresentationJoin::OnKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    const auto Live = Overlay.lock();
    return Live && Live->HandleKeyPressed(Event.Key) ? hv::Reply::Handled() : hv::Reply::Unhandled();
}

// Shared by press, release and wheel; only a press passes true. The overlay answers whether it
// takes the event and, through bTakeFocus, whether the keyboard should come back here, so that
// Escape works again after focus was lost.
hv::Reply SZvkPresentationJoin::Pointer(bool bPress)
{
    const auto Live = Overlay.lock();
    bool bTakeFocus = false;
    if (!Live || !Live->HandlePointerEvent(bPress, bTakeFocus))
        return hv::Reply::Unhandled();
    hv::Reply Answer = hv::Reply::Handled();
    if (bTakeFocus)
        Answer.SetFocus(shared_from_this());
    return Answer;
}

hv::Reply SZvkPresentationJoin::OnMouseButtonDown(const hv::UiGeometry&, const hv::PointerEvent&)
{
    return Pointer(true);
}

hv::Reply SZvkPresentationJoin::OnMouseButtonUp(const hv::UiGeometry&, const hv::PointerEvent&)
{
    return Pointer(false);
}

hv::Reply SZvkPresentationJoin::OnMouseWheel(const hv::UiGeometry&, const hv::PointerEvent&)
{
    return Pointer(false);
}

// Does nothing for a null overlay or after Detach. Adding one overlay twice stacks two widgets,
// and Remove then takes out both.
void FZvkPresentationJoinView::Add(const std::shared_ptr<FZvkPresentationJoinOverlay>& Overlay)
{
    if (!Overlay || !App)
        return;
    std::shared_ptr<SZvkPresentationJoin> Widget = SZvkPresentationJoin::Make(Overlay);
    App->AddLayer(Widget, ZvkPresentationJoinLayer);
    App->SetKeyboardFocus(Widget);
    // The widget is moved only here, after its last use above.
    Shown.push_back({Overlay, std::move(Widget)});
}

void FZvkPresentationJoinView::Remove(const std::shared_ptr<FZvkPresentationJoinOverlay>& Overlay)
{
    // Matches by pointer; an overlay that was never added changes nothing. The layer goes before
    // its pair is erased.
    std::erase_if(Shown, [&](const auto& Each) {
        if (Each.first != Overlay)
            return false;
        if (App)
            App->RemoveLayer(Each.second);
        return true;
    });
}

void FZvkPresentationJoinView::Detach()
{
    if (App)
        for (const auto& [Overlay, Widget] : Shown)
            App->RemoveLayer(Widget);
    Shown.clear();
    // Add and HasViewport test this null, and it makes a second Detach harmless, such as the
    // destructor's after an explicit one.
    App = nullptr;
}
