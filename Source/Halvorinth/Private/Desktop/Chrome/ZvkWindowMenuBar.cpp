/*
 * Builds a window's menu bar and paints its titles and edge lines. Each menu becomes an anchor
 * around an invisible button: a click flips the anchor between open and shut, and the title's face
 * reads that state back through bindings. Choosing an item shuts its anchor as well. The window
 * remembers the anchors weakly, so CloseMenus can shut them without keeping them alive.
 */
#include "Game/Desktop/Public/ZvkWindowChrome.h"

#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkUtf8.h"

#include <cmath>

namespace
{
constexpr float MenuBarHeight = 26.0f;
constexpr float MenuTitleHeight = 22.0f;
constexpr float MenuWidth = 230.0f;

int32_t Round(float Value)
{
    return static_cast<int32_t>(std::floor(Value + 0.5f));
}

// Choosing an item closes its menu before the item's own action runs, so
// an action that opens a window finds the menu already gone.
std::vector<FZvkMenuItem> ClosingFirst(std::vector<FZvkMenuItem> Items, const std::weak_ptr<hv::MenuAnchor>& Anchor)
{
    for (FZvkMenuItem& Item : Items)
    {
        if (Item.bSeparator)
            continue;
        // The old action is moved into the lambda before the lambda takes its place, so the
        // wrapper owns what it calls. The anchor is held weakly because it owns the menu these
        // items end up in, and a strong pointer would form a cycle. If the anchor is gone, the
        // action still runs.
        Item.OnClicked = [Anchor, Action = std::move(Item.OnClicked)] {
            if (const auto Live = Anchor.lock())
                Live->SetIsOpen(false);
            Action.Execute();
        };
    }
    return Items;
}

std::shared_ptr<hv::Widget> MakeMenuTitle(const std::string& Title, const std::shared_ptr<SZvkKitButton>& Button,
                                          const std::weak_ptr<hv::MenuAnchor>& Anchor)
{
    // The title becomes the content of this very button, so a strong pointer in the binding would
    // keep both alive for good.
    const std::weak_ptr<SZvkKitButton> Owner = Button;
    const auto IsOpen = [Anchor] {
        const auto Live = Anchor.lock();
        return Live && Live->IsOpen();
    };
    SZvkBevelBox::FArguments Face;
    // Open wins over hovered: an open menu shows 7 whether or not the pointer is on it, a hovered
    // one 2, and any other 0.
    Face.Bevel = hv::Attribute<uint8_t>::Bind([IsOpen, Owner] {
        if (IsOpen())
            return uint8_t{7};
        const auto Live = Owner.lock();
        return Live && Live->IsHovered() ? uint8_t{2} : uint8_t{0};
    });
    Face.Fill = hv::Attribute<FZvkFill>::Bind([IsOpen] { return IsOpen() ? FZvkFill::Palette("MenuBarOpen") : FZvkFill{}; });
    Face.Padding = hv::UiMargin{9.0f, 0.0f, 9.0f, 0.0f};
    auto Text = hv::MakeWidget<SZvkMnemonicText>(Title, ZvkUiWidgetFont(14.0f, false), FZvkUiStyle::GetColor("MenuBarText"));
    auto Centred = hv::MakeWidget<hv::SizeBox>(Text);
    Centred->VerticalAlignment = hv::VAlign::Center;
    Face.Content = Centred;
    auto Box = hv::MakeWidget<hv::SizeBox>(SZvkBevelBox::Make(std::move(Face)));
    Box->HeightOverride = MenuTitleHeight;
    return Box;
}
}

std::shared_ptr<hv::Widget> SZvkWindow::MakeMenuBar(const std::vector<FZvkWindowMenu>& Menus)
{
    // Forgets the anchors of an earlier bar, so CloseMenus deals only with the menus built below.
    MenuAnchors.clear();
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    for (size_t Index = 0; Index < Menus.size(); ++Index)
    {
        const FZvkWindowMenu& Menu = Menus[Index];
        auto Button = hv::MakeWidget<SZvkKitButton>();
        // The number is the menu's place in the list, from 0, so reordering the menus changes
        // which tag each one answers to.
        Button->Tag = WindowId + ".Menu_" + std::to_string(Index);
        Button->Style = ZvkInvisibleButtonStyle();
        // A click on a title leaves the keyboard focus where it was.
        Button->bIsFocusable = false;
        auto Anchor = hv::MakeWidget<hv::MenuAnchor>(Button);
        Anchor->Placement = hv::MenuPlacement::BelowAnchor;
        const std::weak_ptr<hv::MenuAnchor> Weak = Anchor;
        // The title's bindings need the anchor and the anchor needs the button, so the button is
        // wrapped first and given its content afterwards.
        Button->SetContent(MakeMenuTitle(Menu.Title, Button, Weak));
        Button->OnClicked = [Weak] {
            if (const auto Live = Weak.lock())
                Live->SetIsOpen(!Live->IsOpen());
        };
        auto Content = hv::MakeWidget<hv::VerticalBox>();
        Content->AddSlot(ZvkMakeMenuContent(ClosingFirst(Menu.Items, Weak), MenuWidth)).Pad({0.0f, 1.0f, 0.0f, 0.0f});
        Anchor->MenuContent = Content;
        MenuAnchors.push_back(Weak);
        Row->AddSlot(Anchor).Align(hv::HAlign::Left, hv::VAlign::Center);
    }
    auto Padded = hv::MakeWidget<hv::VerticalBox>();
    Padded->AddSlot(Row).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({4.0f, 0.0f, 4.0f, 0.0f});
    auto Bar = hv::MakeWidget<hv::SizeBox>(hv::MakeWidget<SZvkMenuBarFrame>(Padded));
    Bar->HeightOverride = MenuBarHeight;
    Bar->Tag = WindowId + ".MenuBar";
    return Bar;
}

// Goes through all the anchors without stopping at the first open one. The result tells the caller
// whether there was anything to close.
bool SZvkWindow::CloseMenus()
{
    bool bAnyOpen = false;
    for (const std::weak_ptr<hv::MenuAnchor>& Each : MenuAnchors)
    {
        const auto Live = Each.lock();
        if (!Live || !Live->IsOpen())
            continue;
        Live->SetIsOpen(false);
        bAnyOpen = true;
    }
    return bAnyOpen;
}

hv::UiVec SZvkMnemonicText::ComputeDesiredSize(const hv::LayoutContext& Context) const
{
    return {Context.Shaper.Width(Text, Font), Context.Shaper.LineHeight(Font)};
}

int32_t SZvkMnemonicText::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const hv::LinearColor Shown = hv::MultiplyColor(Color.Get(), Context.Tint);
    Context.Out.AddText(Layer, Geometry, Clip, {0.0f, 0.0f, Geometry.Size.X, Geometry.Size.Y}, Text, Font, ZvkUiDisplayColor(Shown));
    if (Text.empty())
        return Layer + 1;
    // The underline sits two pixels below the baseline, as wide as the first letter.
    const float Scale = Geometry.ToScreen.ScaleX();
    // The first letter may take several bytes: in UTF-8 a leading É is two, so the second start is
    // 2 and First holds both. A title of one letter has a single start and is taken whole.
    const std::vector<size_t> Starts = hv::CodePointStarts(Text);
    const std::string First = Text.substr(0, Starts.size() > 1 ? Starts[1] : Text.size());
    const FZvkPixelRect R = ZvkSnapGeometryRect(Geometry);
    // Font measures are unscaled and are brought to pixels here: with an ascender of 13 and a
    // scale of 1.5, 15 becomes 22.5 and rounds to 23. The line itself stays one pixel thick at any
    // scale.
    const int32_t Top = R.Top + Round(Scale * (Context.Shaper.Ascender(Font) + 2.0f));
    const int32_t Width = Round(Scale * Context.Shaper.Width(First, Font));
    ZvkPaintRect(FZvkPaintTarget{Geometry, Context.Out, Clip}, Layer + 1, {R.Left, Top, R.Left + Width, Top + 1}, Shown, nullptr);
    return Layer + 2;
}

int32_t SZvkMenuBarFrame::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const FZvkPixelRect R = ZvkSnapGeometryRect(Geometry);
    const FZvkPaintTarget Target{Geometry, Context.Out, Clip};
    ZvkPaintRect(Target, Layer, {R.Left, R.Bottom - 1, R.Right, R.Bottom}, hv::MultiplyColor(FZvkUiStyle::GetColor("MenuBarEdge"), Context.Tint), nullptr);
    // This line lies one pixel below the frame's own box: with a bottom of 26 the edge takes row
    // 25 and the light row 26. It therefore needs a clip that reaches past the frame.
    ZvkPaintRect(Target, Layer, {R.Left, R.Bottom, R.Right, R.Bottom + 1}, hv::MultiplyColor(FZvkUiStyle::GetColor("MenuBarLight"), Context.Tint), nullptr);
    return PaintChildren(Context, Geometry, Clip, Layer + 1);
}
