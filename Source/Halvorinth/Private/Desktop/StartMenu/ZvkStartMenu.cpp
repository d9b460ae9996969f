/*
 * Builds and paints the start menu: a banner strip on the left with a column of rows beside it.
 * The constructor makes the frame, and Make then fills in the rows, which need a shared pointer to
 * the menu for their callbacks. A separator becomes a line, an entry with a submenu becomes a
 * combo button, and other entries become plain buttons. A submenu is another start menu made when
 * it is opened, and it carries the same close callback. Painting goes from back to front: shadow,
 * panel face, then the strip and rows.
 */
#include "Game/Desktop/Public/ZvkStartMenu.h"

#include "Game/Desktop/Chrome/ZvkDropShadow.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiPainters.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkComboBox.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"

#include <cmath>

namespace
{
constexpr float RowHeight = 44.0f;
constexpr float SubmenuWidth = 600.0f;

// "HV.Button.MenuItem": nothing drawn until hovered or pressed, then the accent.
hv::ButtonStyle MenuItemStyle()
{
    // Starts from a style that draws nothing, so the panel shows through an idle row. If the style
    // set or its accent brush is absent, hovering draws nothing either.
    hv::ButtonStyle Made = ZvkInvisibleButtonStyle();
    const FZvkUiStyle* Style = FZvkUiStyle::Get();
    const FZvkUiBrush* Accent = Style ? Style->Brush("HV.Brush.Accent") : nullptr;
    Made.Hovered = Made.Pressed = Accent ? ZvkToWidgetBrush(*Accent) : hv::UiBrush::NoDrawing();
    return Made;
}

// Shared by plain and submenu rows so that their columns line up: the label starts 12 + 28 + 12 =
// 52 from the row's left edge. The caller makes the label, because only a plain row's label
// changes colour.
std::shared_ptr<hv::Widget> MakeRowBody(const std::string& Icon, std::shared_ptr<hv::Widget> Label)
{
    auto Columns = hv::MakeWidget<hv::HorizontalBox>();
    Columns->AddSlot(SZvkIcon::Make(Icon, 28.0f)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({12.0f, 0.0f, 0.0f, 0.0f});
    Columns->AddSlot(std::move(Label)).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({12.0f, 0.0f, 12.0f, 0.0f});
    auto Body = hv::MakeWidget<hv::SizeBox>(Columns);
    Body->HeightOverride = RowHeight;
    return Body;
}

std::shared_ptr<hv::Widget> MakeSeparator()
{
    auto Line = hv::MakeWidget<hv::SizeBox>(ZvkMakeEtchedLine(false));
    // With the 3 above and below that BuildItems adds, a separator takes up 8 in all.
    Line->HeightOverride = 2.0f;
    return Line;
}

// The enabled attribute is handed over whole and not read here, so a bound getter can still change
// the row later.
void TakeEntryLook(hv::Widget& Row, const FZvkStartMenuItem& Entry)
{
    Row.Tag = Entry.Id;
    Row.EnabledAttr = Entry.IsEnabled;
    Row.ToolTipText = Entry.ToolTip;
}
}

// Entries and OnClose are moved out of the arguments first; only the banner text and the width are
// read after that.
SZvkStartMenu::SZvkStartMenu(FArguments InArguments) : Entries(std::move(InArguments.Entries)), OnClose(std::move(InArguments.OnClose))
{
    Construct(InArguments.BannerText, InArguments.Width);
}

// Rows are added after the object is owned by a shared pointer, because MakeRow and MakeSubmenuRow
// call shared_from_this.
std::shared_ptr<SZvkStartMenu> SZvkStartMenu::Make(FArguments Arguments)
{
    auto Made = hv::MakeWidget<SZvkStartMenu>(std::move(Arguments));
    Made->BuildItems();
    return Made;
}

void SZvkStartMenu::Construct(const std::string& BannerText, float Width)
{
    auto Layers = hv::MakeWidget<hv::Overlay>();
    Layers->AddSlot(hv::MakeWidget<SZvkStartBanner>(BannerText)).Align(hv::HAlign::Left, hv::VAlign::Fill).Pad(hv::UiMargin{3.0f});
    Rows = hv::MakeWidget<hv::VerticalBox>();
    // The 40 on the left is the strip's 3 of padding, its width of 34 and another 3, so the rows
    // clear it.
    Layers->AddSlot(Rows).Pad({40.0f, 3.0f, 3.0f, 3.0f});
    auto Panel = hv::MakeWidget<hv::SizeBox>(Layers);
    Panel->WidthOverride = Width;
    SetContent(Panel);
}

void SZvkStartMenu::BuildItems()
{
    // Emptied first so that a second call replaces the rows and does not add to them.
    Rows->ClearChildren();
    for (const FZvkStartMenuItem& Entry : Entries)
    {
        // The order of these checks decides mixed entries: a separator ignores its label and
        // submenu, and an entry with a submenu does not use its click.
        if (Entry.bSeparator)
            Rows->AddSlot(MakeSeparator()).Pad({6.0f, 3.0f, 6.0f, 3.0f});
        else if (Entry.Submenu)
            Rows->AddSlot(MakeSubmenuRow(Entry));
        else
            Rows->AddSlot(MakeRow(Entry));
    }
}

std::shared_ptr<hv::Widget> SZvkStartMenu::MakeRow(const FZvkStartMenuItem& Entry)
{
    auto Row = hv::MakeWidget<SZvkKitButton>();
    TakeEntryLook(*Row, Entry);
    // Keeps Tab and Enter away from plain rows; they are chosen with the pointer.
    Row->bIsFocusable = false;
    Row->Style = MenuItemStyle();
    Row->HorizontalAlignment = hv::HAlign::Fill;
    Row->VerticalAlignment = hv::VAlign::Fill;
    auto Label = hv::MakeWidget<hv::TextBlock>(Entry.Label);
    Label->Font = ZvkUiWidgetFont(15.0f, false);
    // The label sits inside the row, so a shared pointer in its colour getter would keep the row
    // alive for good.
    const std::weak_ptr<SZvkKitButton> Owner = Row;
    // Looked up once when the row is built, while the hover state is asked each time the getter
    // runs.
    const hv::LinearColor Ink = FZvkUiStyle::GetColor("Ink");
    ZvkBindTextColor(*Label, [Owner, Ink] {
        const auto Live = Owner.lock();
        return Live && Live->IsHovered() ? ZvkWhite : Ink;
    });
    Row->SetContent(MakeRowBody(Entry.Icon, Label));
    // The kit button asks for the click sound before this runs.
    const std::weak_ptr<SZvkStartMenu> Panel = std::static_pointer_cast<SZvkStartMenu>(shared_from_this());
    // The close callback runs before the action. The action is copied into the handler, so it does
    // not depend on the entry list, and it still runs if the menu is already gone.
    Row->OnClicked = [Panel, Action = Entry.OnClicked] {
        if (const auto Live = Panel.lock())
            Live->OnClose.Execute();
        Action.Execute();
    };
    return Row;
}

std::shared_ptr<hv::Widget> SZvkStartMenu::MakeSubmenuRow(const FZvkStartMenuItem& Entry)
{
    // The label has a fixed colour, so hovering lights the row's background and leaves the text as
    // it is.
    auto Row = hv::MakeWidget<hv::ComboButton>(MakeRowBody(Entry.Icon, ZvkMakeText(Entry.Label, 15.0f, false, "Ink")));
    TakeEntryLook(*Row, Entry);
    Row->GetButton()->Style = MenuItemStyle();
    Row->GetButton()->HorizontalAlignment = hv::HAlign::Fill;
    const std::weak_ptr<SZvkStartMenu> Panel = std::static_pointer_cast<SZvkStartMenu>(shared_from_this());
    // Runs when the menu is opened, so the list is asked anew each time. The entry is captured by
    // copy because the reference passed in need not last that long. A menu that is gone gives no
    // content.
    Row->OnGetMenuContent = [Panel, Entry]() -> std::shared_ptr<hv::Widget> {
        const auto Live = Panel.lock();
        return Live ? Live->MakeSubmenu(Entry) : nullptr;
    };
    return Row;
}

// Goes through Make like the main menu, so entries with submenus of their own nest to any depth.
// An entry without a submenu function gives a panel with no rows.
std::shared_ptr<hv::Widget> SZvkStartMenu::MakeSubmenu(const FZvkStartMenuItem& Entry) const
{
    FArguments Arguments;
    if (Entry.Submenu)
        Arguments.Entries = Entry.Submenu();
    // The strip is still drawn in a submenu, only without words.
    Arguments.BannerText.clear();
    Arguments.Width = SubmenuWidth;
    // A row chosen at any depth closes the whole start menu.
    Arguments.OnClose = OnClose;
    return Make(std::move(Arguments));
}

int32_t SZvkStartMenu::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    hv::LinearColor Shadow = FZvkUiStyle::GetColor("StartMenuShadow");
    // The shadow fades together with the panel: at a tint alpha of 0.5 it has half its usual
    // strength.
    Shadow.A *= Context.Tint.A;
    ZvkPaintDropShadow(Geometry, Context.Out, Clip, Layer, {4.0f, 8.0f}, 20.0f, Shadow);
    // One layer above the shadow, so the face covers it, and the children start at the layer this
    // returns.
    const int32_t Next = ZvkPaintFillAndBevel(FZvkPaintTarget{Geometry, Context.Out, Clip}, Layer + 1, uint8_t{10}, FZvkFill::Gradient("Metal"), 1.0f, Context.Tint);
    return PaintChildren(Context, Geometry, Clip, Next);
}

// The strip is painted first and gives back the layer for the text, so the words land on top of
// it.
int32_t SZvkStartBanner::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    const int32_t TextLayer = ZvkPaintFill(FZvkPaintTarget{Geometry, Context.Out, Clip}, Layer, FZvkFill::Gradient("StartBanner"), 1.0f, Context.Tint);
    hv::UiFontSpec Font = ZvkUiWidgetFont(19.0f, true);
    // Spacing is set as a share of the 19 font size, so each letter gets about 4 pixels more.
    Font.LetterSpacing = 0.211f * 19.0f;
    const float Line = FZvkUiStyle::UiLineScale() * 19.0f;
    const float Width = Context.Shaper.Width(Text, Font);
    // Turned a quarter left about its top-left corner: it reads upwards,
    // its line box centred across the strip.
    const hv::UiVec Origin{std::floor((Geometry.Size.X - Line) / 2.0f + 0.5f), Geometry.Size.Y - 10.0f};
    // The transform on the right acts first: text is laid out flat, turned about its own corner,
    // moved to the origin and then put on screen. In a strip of 34 by 184 the origin is at y 174,
    // and a letter 100 along the line ends up at y 74.
    const hv::UiGeometry Upright{{Width, Line}, Geometry.ToScreen.Then(hv::UiAffine::Translation(Origin)).Then(hv::UiAffine::Rotation(-90.0f))};
    // A text longer than the strip is cut at the panel's top, not drawn over what lies above.
    ZvkDrawShapedText(Context.Out, TextLayer, Upright, Clip.Intersect(Geometry.ScreenRect()), Text, Font, Context.Tint, Context.Shaper);
    return TextLayer + 1;
}

// Draws the text as one line without wrapping; cutting is left to the clip the caller passes. The
// width it measures is returned to the caller.
float ZvkDrawShapedText(hv::DrawList& Elements, int32_t Layer, const hv::UiGeometry& Where, const hv::UiRect& Clip, const std::string& Text,
                        const hv::UiFontSpec& Font, const hv::LinearColor& Tint, const hv::TextShaper& Shaper)
{
    const float Width = Shaper.Width(Text, Font);
    Elements.AddText(Layer, Where, Clip, {0.0f, 0.0f, Width, Shaper.LineHeight(Font)}, Text, Font, ZvkUiDisplayColor(Tint));
    return Width;
}
