/*
 * Builds menu panels from item descriptions, and a combo box whose drop-down is such a panel.
 * ZvkMakeMenuContent turns each item into a separator or a clickable row, and ZvkMakeComboBox
 * first turns its options into items and then goes the same way. Rows take hover and enabled state
 * from their own button through a weak handle, and the check mark comes from an attribute. The
 * combo box keeps no selection: it reads the index from the caller and reports a choice through
 * OnSelect.
 */
#include "Game/Kit/Public/ZvkUiMenus.h"

#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
constexpr hv::LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};

// Hover and press share one brush, so the row does not change while the button is held. Without
// the accent brush neither state draws a background.
hv::ButtonStyle MenuItemStyle()
{
    hv::ButtonStyle Made = ZvkInvisibleButtonStyle();
    const FZvkUiStyle* Style = FZvkUiStyle::Get();
    const FZvkUiBrush* Accent = Style ? Style->Brush("HV.Brush.Accent") : nullptr;
    Made.Hovered = Made.Pressed = Accent ? ZvkToWidgetBrush(*Accent) : hv::UiBrush::NoDrawing();
    return Made;
}

std::shared_ptr<hv::Widget> MakeSeparator()
{
    auto Line = hv::MakeWidget<hv::SizeBox>(ZvkMakeEtchedLine(false));
    Line->HeightOverride = 2.0f;
    return Line;
}

std::shared_ptr<hv::Widget> MakeRow(const FZvkMenuItem& Item)
{
    // The colour lambdas are needed before the row's button exists, so they share this cell, which
    // is filled once the button is made. It holds a weak pointer because the row owns its labels
    // and they own the lambdas; a strong one would keep the row alive forever.
    const auto Owner = std::make_shared<std::weak_ptr<SZvkKitButton>>();
    const auto Hovered = [Owner] {
        const auto Live = Owner->lock();
        return Live && Live->IsHovered();
    };
    const auto Enabled = [Owner] {
        const auto Live = Owner->lock();
        // Before the cell is filled a row counts as enabled and not hovered, which gives the
        // normal text colour.
        return !Live || Live->IsEnabled();
    };
    const hv::LinearColor MenuText = FZvkUiStyle::GetColor("MenuText");
    const hv::LinearColor Disabled = FZvkUiStyle::GetColor("MenuTextDisabled");
    // Disabled is tested first, so a disabled row does not light up under the pointer. The colours
    // are captured as copies, so a row keeps those that were current when it was built.
    const auto LabelColor = [=] { return !Enabled() ? Disabled : Hovered() ? White : MenuText; };

    auto Columns = hv::MakeWidget<hv::HorizontalBox>();
    // Custom content replaces the label altogether: Item.Label is not used, and the content has to
    // handle its own hover and disabled colours.
    std::shared_ptr<hv::Widget> Shown = Item.Content;
    if (!Shown)
    {
        auto Label = hv::MakeWidget<hv::TextBlock>(Item.Label);
        Label->Font = ZvkUiWidgetFont(14.0f, false);
        ZvkBindTextColor(*Label, LabelColor);
        Shown = Label;
    }
    // The left padding of 26 is the column for the check mark, which is laid over the row and not
    // given a slot among the columns.
    Columns->AddSlot(Shown).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({26.0f, 0.0f, 0.0f, 0.0f});
    auto Hint = hv::MakeWidget<hv::TextBlock>(Item.Hint);
    Hint->Font = ZvkUiWidgetFont(14.0f, false);
    const hv::LinearColor HintHovered = FZvkUiStyle::GetColor("ButtonText");
    const hv::LinearColor Muted = FZvkUiStyle::GetColor("Muted");
    ZvkBindTextColor(*Hint, [=] { return Hovered() && Enabled() ? HintHovered : Muted; });
    Hint->VisibilityAttr = Item.Hint.empty() ? hv::Visibility::Collapsed : hv::Visibility::HitTestInvisible;
    Columns->AddSlot(Hint).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({24.0f, 0.0f, 12.0f, 0.0f});

    auto Check = hv::MakeWidget<SZvkMenuCheck>();
    Check->Checked = Item.IsChecked;
    // The tick uses the label's colour function, so it turns white and greys out together with the
    // text.
    Check->Color = hv::Attribute<hv::LinearColor>::Bind(LabelColor);
    auto Layers = hv::MakeWidget<hv::Overlay>();
    Layers->AddSlot(Columns);
    Layers->AddSlot(Check).Align(hv::HAlign::Left, hv::VAlign::Fill);

    auto Height = hv::MakeWidget<hv::SizeBox>(Layers);
    Height->HeightOverride = 26.0f;
    auto Row = hv::MakeWidget<SZvkKitButton>(Height);
    Row->Tag = Item.Tag;
    Row->Style = MenuItemStyle();
    Row->HorizontalAlignment = hv::HAlign::Fill;
    Row->VerticalAlignment = hv::VAlign::Fill;
    // The row copies what it needs from Item, so the caller may drop the list of items after the
    // menu is built. Item.Content is the same widget, not a copy of it.
    Row->EnabledAttr = Item.IsEnabled;
    Row->OnClicked = Item.OnClicked;
    *Owner = Row;
    return Row;
}
}

int32_t SZvkMenuCheck::OnPaint(hv::PaintContext& Context, const hv::UiGeometry& Geometry, const hv::UiRect& Clip, int32_t Layer)
{
    // The tick's box has fixed offsets and is centred at (11.5, 11.5). Its points run from about
    // 7.3 to 15.5 across, inside the 26 that MakeRow leaves free at the left.
    if (Checked.Get())
        ZvkPaintCheckTick(FZvkPaintTarget{Geometry, Context.Out, Clip}, Layer, 9.0f, 7.0f, 5.0f, 9.0f, hv::MultiplyColor(Color.Get(), Context.Tint));
    return Layer + 1;
}

// Rows appear in the order of Items, and the other fields of a separator are ignored. A MinWidth
// of zero or less sets no minimum, so the widest row decides.
std::shared_ptr<hv::Widget> ZvkMakeMenuContent(const std::vector<FZvkMenuItem>& Items, float MinWidth)
{
    auto Rows = hv::MakeWidget<hv::VerticalBox>();
    for (const FZvkMenuItem& Item : Items)
        if (Item.bSeparator)
            Rows->AddSlot(MakeSeparator()).Pad({4.0f, 3.0f, 4.0f, 3.0f});
        else
            Rows->AddSlot(MakeRow(Item));
    auto Width = hv::MakeWidget<hv::SizeBox>(Rows);
    if (MinWidth > 0.0f)
        Width->MinDesiredWidth = MinWidth;
    SZvkBevelBox::FArguments Panel;
    Panel.Bevel = uint8_t{10};
    Panel.Fill = FZvkFill::Gradient("Metal");
    Panel.Padding = hv::UiMargin{3.0f};
    Panel.Content = Width;
    return SZvkBevelBox::Make(std::move(Panel));
}

std::shared_ptr<hv::ComboButton> ZvkMakeComboBox(std::string Tag, std::shared_ptr<const std::vector<std::string>> Options,
                                                 hv::Attribute<int32_t> SelectedIndex, std::function<void(int32_t)> OnSelect)
{
    // A missing list or an index outside it shows as empty text: with three options both -1 and 3
    // do, so -1 can stand for no selection. The lambda shares ownership of the list and keeps it
    // alive.
    const auto Chosen = [Options, SelectedIndex] {
        const int32_t Index = SelectedIndex.Get();
        return Options && Index >= 0 && Index < static_cast<int32_t>(Options->size()) ? (*Options)[static_cast<size_t>(Index)] : std::string();
    };
    auto Shown = ZvkMakeText(hv::Attribute<std::string>::Bind(Chosen), 15.0f, false, "FieldText");
    // The text gets whatever width the arrow leaves, so a long option must be shortened.
    Shown->bEllipsisOnOverflow = true;

    SZvkBevelBox::FArguments Arrow;
    Arrow.Bevel = uint8_t{1};
    Arrow.Fill = FZvkFill::Gradient("MetalButton");
    auto Centred = hv::MakeWidget<hv::SizeBox>(ZvkMakeText(std::string("\u25BC"), 9.0f, false, "MenuText"));
    Centred->HorizontalAlignment = hv::HAlign::Center;
    Centred->VerticalAlignment = hv::VAlign::Center;
    Arrow.Content = Centred;
    auto ArrowBox = hv::MakeWidget<hv::SizeBox>(SZvkBevelBox::Make(std::move(Arrow)));
    ArrowBox->WidthOverride = 22.0f;
    // 24 in a field of 30 leaves 3 above and below the arrow.
    ArrowBox->HeightOverride = 24.0f;

    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(Shown).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
    Row->AddSlot(ArrowBox).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    SZvkBevelBox::FArguments Field;
    Field.Bevel = uint8_t{6};
    Field.Fill = FZvkFill::Palette("Field");
    Field.Padding = hv::UiMargin{9.0f, 0.0f, 2.0f, 0.0f};
    Field.Content = Row;
    auto Height = hv::MakeWidget<hv::SizeBox>(SZvkBevelBox::Make(std::move(Field)));
    Height->HeightOverride = 30.0f;

    auto Combo = hv::MakeWidget<hv::ComboButton>(Height);
    Combo->Tag = Tag;
    Combo->GetButton()->Style = ZvkInvisibleButtonStyle();
    Combo->GetButton()->HorizontalAlignment = hv::HAlign::Fill;
    Combo->GetButton()->VerticalAlignment = hv::VAlign::Fill;

    // The combo box owns the menu, and the menu's rows own the click handlers. A strong pointer in
    // a handler would close that circle and the combo box would not be freed.
    const std::weak_ptr<hv::ComboButton> Self = Combo;
    // The rows share one function object, so any state inside OnSelect is common to them and not
    // copied per option.
    const auto Select = std::make_shared<std::function<void(int32_t)>>(std::move(OnSelect));
    std::vector<FZvkMenuItem> Items;
    // Rows are made once from the options as they are now, while the field's text reads the list
    // each time. The list should therefore not change after this call, or the two disagree.
    for (int32_t Index = 0; Options && Index < static_cast<int32_t>(Options->size()); ++Index)
    {
        FZvkMenuItem& Item = Items.emplace_back();
        // Gives each row a tag of its own: for the tag "Mode" the third option gets "Mode_2".
        Item.Tag = ZvkMakeIndexedName(Tag, Index);
        Item.Label = (*Options)[static_cast<size_t>(Index)];
        Item.IsChecked = hv::Attribute<bool>::Bind([SelectedIndex, Index] { return SelectedIndex.Get() == Index; });
        // The choice is reported before the menu closes, also when the option is already the
        // selected one. Without an OnSelect a click still closes the menu.
        Item.OnClicked = [Select, Index, Self] {
            if (*Select)
                (*Select)(Index);
            if (const auto Live = Self.lock())
                Live->SetIsOpen(false);
        };
    }
    Combo->MenuContent = ZvkMakeMenuContent(Items, 0.0f);
    return Combo;
}
