/*
 * Builds the widget tree of the Race setup page: the style buttons, the modifier rows and a panel
 * with the drafted board and the best times. Clicks go through the race model into the menu's
 * pending preferences, and most of what is shown is a bound function that reads them back, so a
 * click handler never updates a widget by hand. The callbacks share one source object for the pawn
 * and the course side, and hold the window only weakly, giving a neutral answer once it is gone.
 * Nothing here changes the run in progress.
 */
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuCourses.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/Settings/Public/ZvkRaceModel.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <array>

namespace
{
constexpr float Gap = 13.333333f;

// The chip keys of a modifier set, in the order the chips row shows them.
std::vector<std::string> ChipKeys(uint32_t Mask)
{
    std::vector<std::string> Keys;
    // The array order is the chip order: mask 9 gives "rl" and then "hs". The written names put
    // Haste first, so the two are not meant to match.
    static constexpr std::array<std::pair<uint32_t, const char*>, 4> Bits = {
        {{ZvkModifierRocket, "rl"}, {ZvkModifierPlasma, "pg"}, {ZvkModifierForceJump, "fj"}, {ZvkModifierHaste, "hs"}}};
    for (const auto& [Bit, Key] : Bits)
        if (Mask & Bit)
            Keys.push_back(Key);
    return Keys;
}

// One row of the modifier list. The tag names the toggle button and, with "_State" added, its
// On/Off text.
struct FModifierRow
{
    const char* Tag;
    uint32_t Bit;
    // Its first two characters form the tag of the key link, so "FJ1" gives "RaceKey_FJ". They
    // have to differ between rows.
    const char* ShortLabel;
    // The bound action whose key the row shows. An empty string means that the row has no key;
    // null is not allowed, because the first character is read without a check.
    const char* KeyAction;
    const char* Title;
    const char* Hint;
};

// The rows appear on the page in this order. Each one needs a single modifier bit, since the
// availability check refuses combined bits.
constexpr std::array<FModifierRow, 4> ModifierRows = {{
    {"MoveWeapon_RL", ZvkModifierRocket, "RL", "Q3Rocket", "Rocket launcher (RL)", "Rocket jumps"},
    {"MoveWeapon_PG", ZvkModifierPlasma, "PG", "Q3Plasma", "Plasma rifle (PG)", "Plasma climbs and boosts"},
    {"MoveModifier_FJ", ZvkModifierForceJump, "FJ1", "Jump", "Force Jump (FJ1)", "Hold jump; crouch to roll"},
    {"MoveModifier_HS", ZvkModifierHaste, "HS", "", "Haste (\xE2\x9A\xA1)", "1.3 times the run speed, the whole run"},
}};

// Any bit not named here falls through to the Force Jump icon, so a new modifier needs its own
// case.
const char* IconOf(uint32_t Bit)
{
    return Bit == ZvkModifierRocket ? "m:rl" : Bit == ZvkModifierPlasma ? "m:pg" : Bit == ZvkModifierHaste ? "m:hs" : "m:fj";
}

// What the page asks of the menu each frame: its pawn, and the course side
// that knows the board's course and why weapons may not apply.
struct FRaceSources
{
    // Weak, so that widgets which outlive the menu do not keep its host alive. Pawn and race state
    // then read as none.
    std::weak_ptr<IZvkMainMenuHost> Host;
    // Must be set before the first call of Facts, which uses it without a check.
    std::shared_ptr<FZvkMenuCourses> Courses;

    // Asked for anew on every read and not kept by the callbacks, so they follow a change of pawn.
    // Callers must expect null.
    AZvkPawn* Pawn() const
    {
        const auto Live = Host.lock();
        return Live ? Live->GetPawn() : nullptr;
    }
    bool InRace() const
    {
        const auto Live = Host.lock();
        return Live && Live->IsInRace();
    }
    // Gathered afresh on each call, so a toggle's enabled state and its click both go by the
    // present pawn and course rather than by those at build time.
    FZvkModifierFacts Facts() const { return ZvkModifierFactsOf(*Courses, Pawn()); }
};
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildRacePage()
{
    // Captured by value in the callbacks below, so it lives as long as any widget that needs it,
    // well past the end of this function.
    auto Sources = std::make_shared<FRaceSources>();
    Sources->Host = Menu.GetHost();
    std::weak_ptr<IZvkMainMenuHost> WeakHost = Sources->Host;
    // The hooks capture the weak host and not the source object. That object owns the course side,
    // so hooks kept there with a strong pointer back to it would form a cycle and neither would be
    // freed.
    Sources->Courses = std::make_shared<FZvkMenuCourses>(Menu.GetPending(), FZvkMenuCoursesHooks{[WeakHost]() -> AZvkPawn* {
                                                                                                     const auto Host = WeakHost.lock();
                                                                                                     return Host ? Host->GetPawn() : nullptr;
                                                                                                 },
                                                                                                 [WeakHost] {
                                                                                                     const auto Host = WeakHost.lock();
                                                                                                     return Host && Host->IsInRace();
                                                                                                 }});
    // Needs the window to be owned by a shared pointer already; otherwise this is empty and every
    // callback acts as if the window were gone. A strong pointer in the callbacks could let the
    // page keep its own window alive.
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    auto Scroll = MakePageScrollBox();

    // Movement style.
    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Movement style"));
    auto StyleButton = [Weak, Sources](const FZvkMovementStyleRow& Style) {
        const std::string Name = Style.InternalName;
        // Reads the pending preferences at each call, so clicking one style also clears the
        // highlight of the one before without any message between the buttons.
        auto IsSelected = [Weak, Name] {
            const auto Window = Weak.lock();
            return Window && ZvkIsStyleSelected(Window->Pending(), Name);
        };
        auto Lines = hv::MakeWidget<hv::VerticalBox>();
        Lines->AddSlot(ZvkSettingsText(std::string(Style.DisplayName), ZvkUiWidgetFont(17.0f, true), ZvkSettingsPalette("Ink")));
        auto Description = ZvkSettingsText(std::string(Style.Description), ZvkUiWidgetFont(13.0f, false), {});
        Description->ColorAndOpacity = ZvkBound([IsSelected] { return IsSelected() ? ZvkSettingsSrgb(227, 234, 243) : ZvkSettingsSrgb(201, 207, 217); });
        Lines->AddSlot(Description).Pad({0.0f, 2.0f, 0.0f, 0.0f});
        auto Centre = hv::MakeWidget<hv::SizeBox>(Lines);
        Centre->VerticalAlignment = hv::VAlign::Center;

        auto Button = hv::MakeWidget<hv::Button>();
        // The face sits inside this button, so a shared pointer captured in it would make the
        // button own itself. The plain pointer is valid for as long as the button holds its
        // content.
        auto* Raw = Button.get();
        SZvkBevelBox::FArguments Face;
        Face.Fill = ZvkBound([IsSelected] { return IsSelected() ? FZvkFill::Gradient("SegmentOn") : FZvkFill::Gradient("MetalButton"); });
        Face.Bevel = ZvkBound([IsSelected] { return IsSelected() ? uint8_t{26} : uint8_t{1}; });
        Face.Brightness = ZvkBound([Raw] { return Raw->IsHovered() ? 1.1f : 1.0f; });
        Face.Padding = hv::UiMargin{12.0f, 6.0f, 12.0f, 6.0f};
        Face.Content = Centre;
        auto Layers = hv::MakeWidget<hv::Overlay>();
        Layers->AddSlot(SZvkBevelBox::Make(std::move(Face)));
        // The lamp shows the style being raced, which changes only on Apply.
        auto Lamp = ZvkMakeSkinImage(ZvkBound([Sources, Name]() -> std::string {
            // Both names are turned into table rows and the rows are compared, so a difference in
            // case does not matter. A running style that is not in the table gives null, which
            // matches no button, and outside a race the lamp is off for all styles.
            const AZvkPawn* Pawn = Sources->Pawn();
            return Sources->InRace() && Pawn && ZvkFindMovementStyle(Pawn->Run().GetStyleName()) == ZvkFindMovementStyle(Name) ? "green" : "off";
        }));
        Layers->AddSlot(Lamp).Align(hv::HAlign::Right, hv::VAlign::Top).Pad({0.0f, 10.0f, 10.0f, 0.0f});
        Button->SetContent(ZvkSettingsBox(Layers, -1.0f, 58.0f));
        Button->Style = ZvkInvisibleButtonStyle();
        // Built from the internal name, so the button labelled HALV has the tag "RaceStyle_FLUX".
        Button->Tag = "RaceStyle_" + Name;
        Button->ToolTipText = std::string("Each style has its own boards. Apply starts a new run in it.");
        // All style buttons are disabled together while a roguelite run is active, because the
        // check looks at the run and not at the style.
        Button->EnabledAttr = ZvkBound([Sources] { return ZvkStyleButtonsEnabled(Sources->Pawn()); });
        // Passes the menu's pending copy and not the bare preferences, which picks the overload
        // that marks the copy edited. Clicking the style already chosen leaves the mark alone.
        Button->OnClicked = [Weak, Name] {
            if (const auto Window = Weak.lock())
                ZvkSelectStyle(Window->Menu.GetPending(), Name);
        };
        return Button;
    };
    const std::vector<FZvkMovementStyleRow>& Styles = ZvkMovementStyleTable();
    auto StyleGrid = hv::MakeWidget<hv::VerticalBox>();
    StyleGrid->Tag = "RaceStyles";
    // Takes the styles in pairs: with four of them the lines start at 0 and 2. The loop relies on
    // an even number of styles. Adding 1 to the index, instead of taking 1 from the size, keeps
    // the test right for an empty table, where an unsigned size would wrap.
    for (size_t Row = 0; Row + 1 < Styles.size(); Row += 2)
    {
        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        // Both halves fill equally, and 3 on each inner side makes a gap of 6, the same as between
        // the lines.
        Line->AddSlot(StyleButton(Styles[Row])).Fill().Pad({0.0f, 0.0f, 3.0f, 0.0f});
        Line->AddSlot(StyleButton(Styles[Row + 1])).Fill().Pad({3.0f, 0.0f, 0.0f, 0.0f});
        StyleGrid->AddSlot(Line).Pad({0.0f, Row == 0 ? 0.0f : 6.0f, 0.0f, 0.0f});
    }
    {
        FZvkSettingRowArgs Args;
        Args.Command = "move";
        Args.Keywords = "cpm vq3 halv slick physics";
        Args.bStacked = true;
        ZvkAddSettingsRow(
            *Scroll, BuildSettingRow("Movement style",
                                     "Each style has its own boards. In game, the Session window\xE2\x80\x99s tiles switch it at once.",
                                     ZvkWrapDpiScaled(StyleGrid), std::move(Args)));
    }

    // Movement modifiers.
    auto Carried = ZvkSettingsText(std::string("each combination has its own leaderboard"), Menu.GetFont(13.0f, false, false),
                                   ZvkSettingsSrgb(0x9B, 0xA5, 0xB6));
    Carried->Tag = "LoadoutCarried";
    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Movement modifiers", Carried));
    auto ModifierBox = hv::MakeWidget<hv::VerticalBox>();
    ModifierBox->Tag = "LoadoutMovementWeapons";
    for (const FModifierRow& Modifier : ModifierRows)
    {
        // Copied out so that each row's callbacks hold their own bit.
        const uint32_t Bit = Modifier.Bit;
        // Shows what is stored, whether or not it can be used now, so a blocked modifier may still
        // read On. A stored name that is not canonical reads as mask 0 and shows all rows Off.
        auto IsOn = [Weak, Bit] {
            const auto Window = Weak.lock();
            return Window && (ZvkCanonicalModifierMask(Window->Pending().movementWeapons) & Bit) != 0;
        };
        // The same test that the model repeats inside the toggle, so the button's look and the
        // effect of a click cannot disagree on the rule.
        auto Usable = [Sources, Bit] { return ZvkIsModifierAvailable(Bit, Sources->Facts()); };
        // Gives the tooltip of every row. Force Jump and Haste do not depend on the note, so their
        // toggles can be enabled and still show one.
        auto Note = [Sources] { return Sources->Courses->MovementWeaponsNote(); };

        auto Content = hv::MakeWidget<hv::HorizontalBox>();
        auto CheckBox = ZvkSettingsBox(ZvkMakeCheckGlyph(ZvkBound(IsOn)));
        CheckBox->Tag = "RowCheck";
        Content->AddSlot(CheckBox).Align(hv::HAlign::Left, hv::VAlign::Center);
        auto State = ZvkSettingsText(ZvkBound([IsOn]() -> std::string { return IsOn() ? "On" : "Off"; }), ZvkUiWidgetFont(14.0f, false), {});
        State->Tag = std::string(Modifier.Tag) + "_State";
        // Only the colour tells that the row is blocked; the On or Off text stays as stored.
        State->ColorAndOpacity = ZvkBound([Usable] { return ZvkSettingsPalette(Usable() ? "Ink" : "ButtonTextDisabled"); });
        Content->AddSlot(ZvkSettingsBox(State, 34.0f)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({10.0f, 0.0f, 0.0f, 0.0f});

        auto Toggle = hv::MakeWidget<hv::Button>();
        Toggle->SetContent(Content);
        Toggle->Style = ZvkInvisibleButtonStyle();
        Toggle->Tag = Modifier.Tag;
        Toggle->EnabledAttr = ZvkBound(Usable);
        Toggle->ToolTipText = ZvkBound(Note);
        // The facts are read at the click, so if a rogue run began since the button was last
        // drawn, the model refuses and the preferences stay unedited.
        Toggle->OnClicked = [Weak, Sources, Bit] {
            if (const auto Window = Weak.lock())
                ZvkToggleModifier(Window->Menu.GetPending(), Bit, Sources->Facts());
        };

        auto Control = hv::MakeWidget<hv::HorizontalBox>();
        auto Icon = SZvkIcon::Make(IconOf(Bit), 24.0f);
        Control->AddSlot(ZvkWrapDpiScaled(ZvkSettingsBox(Icon, 24.0f, 24.0f))).Align(hv::HAlign::Left, hv::VAlign::Center);
        // Tests the first character, so a row with an empty action, such as Haste, gets no link
        // and its toggle moves up next to the icon.
        if (*Modifier.KeyAction)
            Control->AddSlot(BuildControlsLink("RaceKey_" + std::string(Modifier.ShortLabel).substr(0, 2), Modifier.KeyAction, false, true))
                .Align(hv::HAlign::Left, hv::VAlign::Center)
                .Pad({Gap, 0.0f, 0.0f, 0.0f});
        Control->AddSlot(ZvkWrapDpiScaled(Toggle)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({Gap, 0.0f, 0.0f, 0.0f});

        FZvkSettingRowArgs Args;
        Args.Command = "loadout";
        Args.Keywords = "modifier movement weapons";
        ModifierBox->AddSlot(BuildSettingRow(Modifier.Title, Modifier.Hint, ZvkRightAligned(Control), std::move(Args)));
    }
    ZvkAddSettingsRow(*Scroll, ModifierBox);

    // Your boards.
    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Your boards"));
    // The modifiers that would count on a board. It gives 0 when none can: the window is gone, the
    // library does not support them, or a rogue run is active. So 0 does not prove that the stored
    // set is empty; code that needs the stored choice must read the preferences.
    auto Drafted = [Weak, Sources]() -> uint32_t {
        const auto Window = Weak.lock();
        const AZvkPawn* Pawn = Sources->Pawn();
        if (!Window || !ZvkMovementWeaponsSupported() || (Pawn && Pawn->RogueRun && Pawn->RogueRun->IsActive()))
            return 0;
        return Sources->Courses->PendingModifierMask();
    };
    // Kept apart from the drafted mask because a mask of 0 also means a plain board, while the
    // caption and name need to tell a rogue run from that.
    auto Rogue = [Sources] {
        const AZvkPawn* Pawn = Sources->Pawn();
        return Pawn && Pawn->RogueRun && Pawn->RogueRun->IsActive();
    };
    auto Summary = hv::MakeWidget<hv::VerticalBox>();
    {
        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        auto Caption = ZvkSettingsText(
            ZvkBound([Rogue]() -> std::string { return Rogue() ? "Roguelite run: no course leaderboard" : "Your runs count on"; }),
            ZvkUiWidgetFont(14.0f, false), ZvkSettingsPalette("ReadoutText"));
        Caption->Tag = "LoadoutCaption";
        Line->AddSlot(Caption).Align(hv::HAlign::Left, hv::VAlign::Center);
        // Left empty in a rogue run, where the caption already says that there is no board.
        // Otherwise LEGACY with mask 3 gives "VQ3", the dot and "Rocket + Plasma", and with mask 0
        // just "VQ3".
        auto Name = ZvkSettingsText(ZvkBound([Weak, Rogue, Drafted]() -> std::string {
                                        const auto Window = Weak.lock();
                                        if (!Window || Rogue())
                                            return std::string();
                                        std::string Text = ZvkReplaceStyleNamesForDisplay(ZvkPendingStyle(Window->Pending()));
                                        if (const uint32_t Bits = Drafted())
                                            Text += " \xC2\xB7 " + ZvkModifierNames(Bits);
                                        return Text;
                                    }),
                                    ZvkUiWidgetFont(14.0f, true), ZvkSettingsSrgb(0xFF, 0xCF, 0x9A));
        Name->Tag = "LoadoutBoardName";
        Line->AddSlot(Name).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
        // The chips come from the same drafted mask as the name beside them, so the two always
        // describe one set.
        Line->AddSlot(ZvkMakeModifierChips(ZvkBound([Rogue, Drafted] { return Rogue() ? std::vector<std::string>() : ChipKeys(Drafted()); }), 54.0f))
            .Align(hv::HAlign::Left, hv::VAlign::Center)
            .Pad({8.0f, 0.0f, 0.0f, 0.0f});
        SZvkBevelBox::FArguments Field;
        Field.Bevel = uint8_t{6};
        Field.Fill = FZvkFill::Palette("Field");
        Field.Padding = hv::UiMargin{10.0f, 0.0f, 10.0f, 0.0f};
        Field.Content = Line;
        auto BoardLine = ZvkSettingsBox(SZvkBevelBox::Make(std::move(Field)), -1.0f, 30.0f);
        BoardLine->Tag = "LoadoutBoardLine";
        Summary->AddSlot(BoardLine);
    }
    {
        auto NoteText = ZvkSettingsText(ZvkBound([Sources] { return Sources->Courses->BoardAvailabilityNote(); }), ZvkUiWidgetFont(13.0f, false), {});
        NoteText->bAutoWrapText = true;
        NoteText->Tag = "LoadoutNote";
        // Grey for plain information, amber when a weapons note is present or the board's course
        // hands out its own weapons.
        NoteText->ColorAndOpacity = ZvkBound([Sources] {
            const bool bCourseWeapons = ZvkCourseHandsOutWeapons(Sources->Courses->BoardCourseId());
            return Sources->Courses->MovementWeaponsNote().empty() && !bCourseWeapons ? ZvkSettingsSrgb(0xAA, 0xB2, 0xC0) : ZvkSettingsSrgb(0xFF, 0xCE, 0x78);
        });
        // The note stays hidden while there is nothing to explain: no drafted modifiers, no
        // weapons limit and no pending change of board. The last test reads the stored set because
        // the drafted mask is 0 when modifiers cannot count, and a chosen Force Jump or Haste
        // should still bring up the note then.
        NoteText->VisibilityAttr = ZvkBound([Weak, Sources, Drafted] {
            const auto Window = Weak.lock();
            if (!Window)
                return hv::Visibility::Collapsed;
            const bool bShown = Drafted() != 0 || !Sources->Courses->MovementWeaponsNote().empty() ||
                                ZvkCourseHandsOutWeapons(Sources->Courses->BoardCourseId()) || Window->Menu.GetPending().PendingChangesBoard() ||
                                (ZvkCanonicalModifierMask(Window->Pending().movementWeapons) & (ZvkModifierForceJump | ZvkModifierHaste)) != 0;
            return bShown ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
        Summary->AddSlot(NoteText).Pad({0.0f, 6.0f, 0.0f, 0.0f});
    }
    {
        auto Boards = hv::MakeWidget<hv::VerticalBox>();
        Boards->Tag = "LoadoutBoards";
        // The list is shown only for a known course whose boards the modifiers can reach. The
        // lines are built in any case, because the page is built once and this answer can change
        // while it is open.
        Boards->VisibilityAttr = ZvkBound([Sources] {
            const std::string Course = Sources->Courses->BoardCourseId();
            const bool bShown = !ZvkCourseHandsOutWeapons(Course) && Sources->Courses->MovementWeaponsNote().empty() && !Course.empty();
            return bShown ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
        auto Header = ZvkSettingsText(ZvkBound([Sources] { return "Your best on each board \xC2\xB7 " + ZvkCourseDisplayName(Sources->Courses->BoardCourseId()); }),
                                      ZvkUiWidgetFont(13.0f, true), ZvkSettingsSrgb(0xC3, 0xCA, 0xD5));
        Header->Tag = "LoadoutBoardsHeader";
        Boards->AddSlot(ZvkSettingsBox(Header, -1.0f, 15.0f)).Pad({0.0f, 10.0f, 0.0f, 4.0f});
        // The loop index is the modifier mask, so the lines run from the plain board to all four
        // modifiers. A copy of it goes into each line's reader.
        for (uint32_t Mask = 0; Mask < ZvkBoardCount; ++Mask)
        {
            // Each read takes the pending style, so a style click relabels and re-times the line before Apply.
            auto Read = [Weak, Sources, Mask] {
                const auto Window = Weak.lock();
                // Label, time and time colour each call this reader separately, so one line is
                // built several times over. It has to stay cheap and free of side effects.
                return ZvkBuildBoardLine(FZvkLocalProfile::Get(), Window ? ZvkPendingStyle(Window->Pending()) : std::string("CPM"),
                                         Sources->Courses->BoardCourseId(), Mask);
            };
            // Used only for its tag. The tag depends on the mask alone, so it stays right after
            // the style or course changes, whereas the label and time must come from a new read.
            const FZvkBoardLine First = Read();
            auto Row = hv::MakeWidget<hv::HorizontalBox>();
            std::shared_ptr<hv::Widget> Chips;
            if (Mask == 0)
            {
                // Mask 0 yields no chip keys, so the plain board gets a tile with an icon to keep
                // its place in the chip column from being blank.
                SZvkBevelBox::FArguments Tile;
                Tile.Bevel = uint8_t{31};
                Tile.Fill = FZvkFill::Palette("Field");
                Tile.Padding = hv::UiMargin{2.0f, 2.0f, 2.0f, 2.0f};
                Tile.Content = SZvkIcon::Make("m:none", 16.0f);
                Chips = ZvkSettingsBox(SZvkBevelBox::Make(std::move(Tile)), 20.0f, 20.0f);
                Chips->Tag = "BoardPlainTile";
            }
            else
                Chips = ZvkMakeModifierChips(ChipKeys(Mask), 54.0f);
            // A fixed width, wider than the 54 given to the chips, so that the labels of all lines
            // start at the same place.
            auto ChipBox = ZvkSettingsBox(Chips, 62.0f);
            ChipBox->HorizontalAlignment = hv::HAlign::Left;
            Row->AddSlot(ChipBox).Align(hv::HAlign::Left, hv::VAlign::Center);
            auto Label = ZvkSettingsText(ZvkBound([Read] { return Read().Label; }), ZvkUiWidgetFont(15.0f, false), ZvkSettingsSrgb(0xE8, 0xEC, 0xF2));
            Label->Tag = First.Tag + "_Label";
            Row->AddSlot(Label).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
            auto Time = ZvkSettingsText(ZvkBound([Read] { return Read().TimeText; }), ZvkUiWidgetFont(15.0f, false), {});
            Time->Tag = First.Tag + "_Time";
            // A missing time is drawn muted, decided by the flag and not by comparing the text.
            Time->ColorAndOpacity = ZvkBound([Read] { return ZvkSettingsPalette(Read().bHasTime ? "Ink" : "Muted"); });
            Row->AddSlot(Time).Fill().Align(hv::HAlign::Right, hv::VAlign::Center);
            auto Line = hv::MakeWidget<hv::VerticalBox>();
            // The whole line carries the bare tag, such as "Board_RLHS", and its label and time
            // add their suffix to it.
            Line->Tag = First.Tag;
            Line->AddSlot(ZvkSettingsBox(Row, -1.0f, 27.0f));
            Line->AddSlot(SZvkEdgeLine::Make({.DarkColor = hv::LinearColor{0.0f, 0.0f, 0.0f, 0.4f},
                                              .LightColor = hv::LinearColor{1.0f, 1.0f, 1.0f, 0.05f},
                                              .Thickness = 1.0f}));
            Boards->AddSlot(Line);
        }
        Summary->AddSlot(Boards);
    }
    auto Panel = hv::MakeWidget<hv::VerticalBox>();
    Panel->AddSlot(ZvkWrapDpiScaled(Summary)).Pad({8.0f, 21.33f, 8.0f, 10.67f});
    Panel->AddSlot(SZvkEdgeLine::Make({.DarkColor = ZvkSettingsPalette("SettingLine"), .LightColor = ZvkSettingsPalette("SettingLight"), .Thickness = 1.333333f}));
    {
        // One entry for the whole panel, which is not a row of its own.
        FZvkSettingRowInfo Info;
        // The same text follows "Row." in the tag of the box below; change both together.
        Info.Label = "Your runs count on / Your best on each board";
        Info.Hint = "The drafted board, and this course's best on each board.";
        Info.PageId = ZvkMenuPageId(EZvkMenuPage::Race);
        Info.Keywords = "board leaderboard best times";
        // Points at the panel itself, while the tagged box that goes into the scroll box is only a
        // wrapper around it.
        Info.RowWidget = Panel;
        Registry->AddOrUpdate(std::move(Info));
    }
    auto PanelBox = ZvkSettingsBox(Panel);
    PanelBox->Tag = "Row.Your runs count on / Your best on each board";
    ZvkAddSettingsRow(*Scroll, PanelBox);

    auto Loadout = ZvkSettingsBox(Scroll);
    Loadout->Tag = "MenuLoadout";
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "MenuRace";
    // Filling the column gives the scroll box the height that is available, instead of the full
    // height of its content.
    Column->AddSlot(Loadout).Fill();
    return Column;
}
