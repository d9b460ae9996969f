/*
 * Builds the modifier legend, a fixed table of rows with icon, name, kind and hint, and the window
 * that holds it. ZvkMakeModifierLegendWindow makes the widget through SZvkModLegend::Make and
 * hands it to BuildModifierLegend, which fills in the window's description. The rows are laid out
 * once, but each hint is a bound text that goes back to GetKeyHint, so a rebound key shows while
 * the window is open. The key lookup is optional.
 */
#include "Game/QuickMenu/Public/ZvkModLegend.h"

#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
struct FLegendRow
{
    const char* Icon;
    const char* Name;
    const char* Kind;
    // An action name when bAction, else the text shown.
    const char* Hint;
    // Tells GetKeyHint whether to look the hint up as an action or to show it as it stands.
    bool bAction;
};

// The order matters: a row's position gives its tags, Legend.Row0 to Legend.Row6 and the matching
// hints, and its stripe.
constexpr FLegendRow LegendRows[] = {
    {"m:rl", "Rocket launcher", "Board modifier", "/loadout rl", false},
    {"m:pg", "Plasma gun", "Board modifier", "/loadout pg", false},
    {"m:fj", "Force jump", "Board modifier \xC2\xB7 level 1", "Loadout settings", false},
    {"m:hs", "Haste", "Board modifier \xC2\xB7 all run", "/loadout hs", false},
    {"m:gl", "Grenade launcher", "Map item", "Q3Grenade", true},
    {"m:hook", "Grappling hook", "Map item", "Hook", true},
    {"m:none", "No modifiers", "Plain board", "/loadout off", false},
};

// Every row is a box of its own, so fixed widths are what line the columns up from row to row.
std::shared_ptr<hv::SizeBox> Boxed(std::shared_ptr<hv::Widget> Content, float Width)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->WidthOverride = Width;
    return Box;
}
}

std::shared_ptr<SZvkModLegend> SZvkModLegend::Make(FKeyNameForAction KeyNameForAction)
{
    auto Made = hv::MakeWidget<SZvkModLegend>(std::move(KeyNameForAction));
    // Construct calls shared_from_this, which needs a shared pointer that already owns the widget;
    // it therefore cannot run in the constructor.
    Made->Construct();
    return Made;
}

std::string SZvkModLegend::GetKeyHint(std::string_view Hint, bool bAction) const
{
    // A plain hint is returned as it is. For the action "Hook" the lookup may give "MOUSE4"; an
    // empty answer becomes "Unbound" below, and with no lookup at all the player is pointed to the
    // controls settings.
    std::string Text = !bAction ? std::string(Hint) : KeyNameForAction ? KeyNameForAction(Hint) : std::string("Controls settings");
    return Text.empty() ? std::string("Unbound") : Text;
}

void SZvkModLegend::Construct()
{
    Tag = "Legend";
    // The widget owns the hint texts and these own the lambdas, so a strong pointer in them would
    // form a cycle and keep the legend alive for good.
    const std::weak_ptr<SZvkModLegend> Self = std::static_pointer_cast<SZvkModLegend>(shared_from_this());
    // The tone of the moment: the rows keep it while the window is open.
    const FZvkNameTone& Tone = ZvkGetCurrentNameTone();
    auto Rows = hv::MakeWidget<hv::VerticalBox>();
    int32_t Index = 0;
    for (const FLegendRow& Row : LegendRows)
    {
        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        Line->AddSlot(Boxed(SZvkIcon::Make(Row.Icon, 24.0f), 30.0f)).Align(hv::HAlign::Fill, hv::VAlign::Center);
        Line->AddSlot(Boxed(ZvkMakeText(std::string(Row.Name), 15.0f, true, "NameInk"), 168.0f))
            .Align(hv::HAlign::Fill, hv::VAlign::Center)
            .Pad({8.0f, 0.0f, 8.0f, 0.0f});
        // The kind takes what the fixed columns leave. Of a 580 wide window the paddings take 20
        // and 8, the icon 30, the name 184 and the hint 118 with their own padding, so at most 220
        // remain.
        Line->AddSlot(ZvkMakeText(std::string(Row.Kind), 13.0f, false, "NameInk")).Fill(1.0f).Align(hv::HAlign::Fill, hv::VAlign::Center);
        // The captured hint points into the constant table, so it stays valid for as long as the
        // text can ask for it.
        auto Hint = ZvkMakeText(hv::Attribute<std::string>::Bind([Self, Hint = Row.Hint, bAction = Row.bAction] {
                                    const auto Legend = Self.lock();
                                    return Legend ? Legend->GetKeyHint(Hint, bAction) : std::string();
                                }),
                                12.0f, false, "NameInk");
        Hint->Tag = "Legend.Hint" + std::to_string(Index);
        Line->AddSlot(Boxed(Hint, 110.0f)).Align(hv::HAlign::Fill, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});

        SZvkBevelBox::FArguments Band;
        Band.Bevel = uint8_t{0};
        // Even rows take the base colour and odd rows the stripe, starting with the base at row 0.
        Band.Fill = FZvkFill(Index % 2 == 0 ? Tone.Base : Tone.Stripe);
        Band.Padding = hv::UiMargin{4.0f, 0.0f, 4.0f, 0.0f};
        Band.Content = Line;
        auto Box = hv::MakeWidget<hv::SizeBox>(SZvkBevelBox::Make(std::move(Band)));
        Box->Tag = "Legend.Row" + std::to_string(Index);
        // Seven rows of 44 make 308 of the window's height; a new row needs a taller window, since
        // the size is fixed.
        Box->HeightOverride = 44.0f;
        Rows->AddSlot(Box);
        ++Index;
    }
    auto Note = ZvkMakeText(std::string("Rocket, plasma, force-jump and haste combinations have separate leaderboards. Grenades and the hook are "
                                        "map items, not board filters. Plain boards show no icons."),
                            13.0f, false, "Ink");
    Note->Tag = "Legend.Note";
    // The note is one long string without line breaks and would otherwise run past the window's
    // edge.
    Note->bAutoWrapText = true;
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(Rows).Pad({10.0f, 2.0f, 10.0f, 2.0f});
    Column->AddSlot(Note).Pad({10.0f, 8.0f, 10.0f, 2.0f});
    SetContent(Column);
}

FZvkWindowSpec BuildModifierLegend(std::shared_ptr<SZvkModLegend> Legend)
{
    FZvkWindowSpec Spec;
    Spec.Id = ZvkModLegendWindowId;
    Spec.Title = std::string("Modifier legend");
    Spec.Icon = "help";
    Spec.Position = {1290.0, 200.0};
    // The Xolonium font gets 16 more units of height.
    Spec.Size = {580.0, FZvkUiStyle::IsXoloniumUi() ? 442.0 : 426.0};
    Spec.Content = std::move(Legend);
    Spec.ShowMinimize = Spec.ShowMaximize = false;
    Spec.ShowSizeGrip = false;
    Spec.VisibleInSession = true;
    FZvkStatusField Keys;
    Keys.Text = std::string("F1 in menus \xC2\xB7 rebound keys take priority");
    // The first field takes the spare width, which leaves the closing hint at the far end of the
    // status bar.
    Keys.Fill = true;
    FZvkStatusField Close;
    Close.Text = std::string("Esc closes");
    Spec.StatusFields = {Keys, Close};
    return Spec;
}

FZvkWindowSpec ZvkMakeModifierLegendWindow(std::function<std::string(std::string_view)> KeyNameForAction)
{
    return BuildModifierLegend(SZvkModLegend::Make(std::move(KeyNameForAction)));
}
