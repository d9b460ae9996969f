/*
 * Builds the desk's column of icons, each a button holding artwork above a caption. SZvkDeskIcons
 * pairs the rows of ZvkDeskIconRows with a list of actions by position, and SZvkDeskIcon::Make
 * turns each pair into a button. Captions ask their button for its hover look whenever they are
 * read, through a weak link filled in last. The two window icons likewise hold the window manager
 * weakly and do nothing once it is gone.
 */
#include "Game/MainMenu/Public/ZvkDeskIcons.h"

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
constexpr uint8_t HoverBevel = 25;
constexpr hv::LinearColor PlainCaption{0.0f, 0.0f, 0.0f, 0.35f};
constexpr hv::LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};

// Filled once the button exists; the caption reads the hover state through
// it and shows its plain look before that and once the button is gone.
struct FIconHolder
{
    // Weak because the button owns its content, the caption in it owns this holder, and a strong
    // pointer back would close a cycle that never frees.
    std::weak_ptr<SZvkDeskIcon> Button;
    uint8_t Bevel() const
    {
        const auto Live = Button.lock();
        return Live ? Live->GetCaptionBevel() : uint8_t{0};
    }
    FZvkFill Fill() const
    {
        const auto Live = Button.lock();
        return Live ? Live->GetCaptionFill() : FZvkFill(PlainCaption);
    }
};

std::shared_ptr<hv::Widget> MakeArtwork(const SZvkDeskIcon::FArguments& Arguments)
{
    auto Art = hv::MakeWidget<hv::Overlay>();
    Art->AddSlot(SZvkIcon::Make(Arguments.IconName, 44.0f));
    auto ArrowBox = hv::MakeWidget<hv::SizeBox>(hv::MakeWidget<SZvkShortcutBadge>());
    if (Arguments.bShowShortcut)
    {
        ArrowBox->VisibilityAttr = hv::Visibility::HitTestInvisible;
        // Tagged only when shown, so "DeskPlayer" yields "DeskPlayerShortcut" while collapsed
        // arrows can't be found by tag.
        ArrowBox->Tag = Arguments.Tag + "Shortcut";
    }
    else
        ArrowBox->VisibilityAttr = hv::Visibility::Collapsed;
    // Overhangs the icon's bottom left corner by 3.
    Art->AddSlot(ArrowBox).Align(hv::HAlign::Left, hv::VAlign::Bottom).Pad({-3.0f, 0.0f, 0.0f, -3.0f});
    return Art;
}

std::shared_ptr<hv::Widget> MakeCaption(const std::string& Label, const std::shared_ptr<FIconHolder>& Holder)
{
    auto Text = hv::MakeWidget<hv::TextBlock>(Label);
    Text->Font = ZvkUiWidgetFont(14.0f, false);
    Text->ColorAndOpacity = White;
    Text->Justification = hv::TextJustify::Center;
    Text->bAutoWrapText = true;
    SZvkBevelBox::FArguments Look;
    // Both lambdas capture the holder by value, so it lives as long as the caption does, even
    // after Make returns or the button is destroyed.
    Look.Bevel = hv::Attribute<uint8_t>::Bind([Holder] { return Holder->Bevel(); });
    Look.Fill = hv::Attribute<FZvkFill>::Bind([Holder] { return Holder->Fill(); });
    Look.Padding = hv::UiMargin{4.0f, 1.0f, 4.0f, 1.0f};
    Look.Content = Text;
    return SZvkBevelBox::Make(std::move(Look));
}
}

std::shared_ptr<SZvkDeskIcon> SZvkDeskIcon::Make(FArguments Arguments)
{
    const auto Holder = std::make_shared<FIconHolder>();
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(MakeArtwork(Arguments)).Align(hv::HAlign::Center, hv::VAlign::Top);
    Column->AddSlot(MakeCaption(Arguments.Label, Holder)).Align(hv::HAlign::Center, hv::VAlign::Top).Pad({0.0f, 6.0f, 0.0f, 0.0f});
    auto Content = hv::MakeWidget<hv::SizeBox>(Column);
    // 106 plus the button's side padding of 2 + 2 makes 110, the column width set in
    // SZvkDeskIcons. Change them together.
    Content->WidthOverride = 106.0f;

    auto Made = hv::MakeWidget<SZvkDeskIcon>(Content);
    Made->Tag = Arguments.Tag;
    hv::ButtonStyle Style = Arguments.Style;
    // Equal padding in both states keeps the content from shifting while the button is pressed.
    Style.NormalPadding = Style.PressedPadding = hv::UiMargin{2.0f, 6.0f, 2.0f, 6.0f};
    Made->Style = Style;
    Made->HorizontalAlignment = hv::HAlign::Center;
    Made->OnClicked = std::move(Arguments.Action);
    // Has to come last: the caption is part of the content the button is made from, so no button
    // exists when the caption is bound.
    Holder->Button = Made;
    return Made;
}

uint8_t SZvkDeskIcon::GetCaptionBevel() const
{
    return IsHovered() ? HoverBevel : 0;
}

FZvkFill SZvkDeskIcon::GetCaptionFill() const
{
    return IsHovered() ? FZvkFill::Palette("Accent") : FZvkFill(PlainCaption);
}

// Row order is both the order on screen and the key to the actions: row N runs entry N of the list
// in the SZvkDeskIcons constructor. Adding, removing or moving a row means doing the same there,
// since the index isn't checked. The table is built once, so references to its rows stay valid.
const std::vector<FZvkDeskIconRow>& ZvkDeskIconRows()
{
    static const std::vector<FZvkDeskIconRow> Rows{
        {"globe", "Online Race", "DeskOnline", false},
        {"flag", "Local Race", "DeskLocal", false},
        {"person", "Player", "DeskPlayer", true},
        {"sdb_board", "Record Book", "DeskDatabase", false},
        {"note", "HalvAmp", "DeskMusic", false},
        {"chat", "Halvorinth Messenger", "DeskMessenger", false},
        {"gear", "Settings", "DeskSettings", false},
    };
    return Rows;
}

void ZvkRestoreDeskWindow(const std::weak_ptr<FZvkWindowManager>& Manager, const std::string& Id)
{
    if (const auto Live = Manager.lock())
        Live->RestoreWindow(Id, false);
}

SZvkDeskIcons::SZvkDeskIcons(FArguments InArguments)
{
    // The lambdas below copy this weak pointer, so an icon never keeps the window manager alive.
    const std::weak_ptr<FZvkWindowManager> Manager = InArguments.WindowManager;
    const std::vector<FZvkClick> Actions{
        std::move(InArguments.OnOnlineRace),
        std::move(InArguments.OnLocalRace),
        std::move(InArguments.OnPlayer),
        std::move(InArguments.OnRecordBook),
        FZvkClick([Manager] { ZvkRestoreDeskWindow(Manager, "Win.Music"); }),
        FZvkClick([Manager] { ZvkRestoreDeskWindow(Manager, "Win.Online"); }),
        std::move(InArguments.OnSettings),
    };
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    for (size_t Index = 0; Index < ZvkDeskIconRows().size(); ++Index)
    {
        const FZvkDeskIconRow& Row = ZvkDeskIconRows()[Index];
        // Filled by position, and the order differs from the table's: a row lists icon, label,
        // tag, while Make takes tag, label, icon. All three are text, so a swap would still
        // compile.
        Column->AddSlot(SZvkDeskIcon::Make({Row.Tag, Row.Label, Row.IconName, Actions[Index], Row.bShowShortcut, InArguments.IconStyle}))
            .Pad({0.0f, 0.0f, 0.0f, 12.0f});
    }
    auto Box = hv::MakeWidget<hv::SizeBox>(Column);
    Box->WidthOverride = 110.0f;
    SetContent(Box);
}
