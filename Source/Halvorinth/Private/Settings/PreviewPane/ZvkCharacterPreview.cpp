/*
 * Builds the model viewer pane of the Character page: the figure with its name and a frame laid
 * over it, and a row of turn buttons below. The viewer's character, light, surface colours and
 * timing band are bound to the window's pending preferences, so an edit shows without rebuilding
 * the pane. The bindings hold the window weakly and fall back to neutral values once it is gone.
 * The buttons change only the viewer's yaw and leave the preferences alone.
 */
#include "Game/Settings/PreviewPane/ZvkCharacterPreview.h"

#include "Game/Figures/Public/ZvkSuitPreview.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{
constexpr float TurnStepDegrees = 15.0f;
}

std::shared_ptr<hv::Widget> ZvkBuildCharacterPreview(FZvkSettingsWindow& Window)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    // The lock ends when this returns, so the pointer is for immediate use inside a binding and
    // must not be stored.
    auto Pending = [Weak]() -> const FZvkPreferences* {
        const auto Live = Weak.lock();
        return Live ? &Live->Pending() : nullptr;
    };

    auto Suit = hv::MakeWidget<SZvkSuitPreview>();
    Suit->Tag = "SuitPreview";
    Suit->Character = ZvkBound([Pending] {
        const FZvkPreferences* P = Pending();
        return P ? ZvkRosterCharacterId(P->character) : std::string();
    });
    Suit->GlowColor = ZvkBound([Pending] {
        const FZvkPreferences* P = Pending();
        // The player name is passed along because a suit colour of "auto" takes its colour from
        // the name.
        return P ? ZvkNameColorToLinear(ZvkEffectiveNameColor(P->suitColor, P->player)) : hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
    });
    Suit->Colors = ZvkBound([Weak] {
        const auto Live = Weak.lock();
        return Live ? Live->Pending().CurrentPalette().Current : FZvkSurfaceColors{};
    });
    Suit->ShowTimingBand = ZvkBound([Pending] {
        const FZvkPreferences* P = Pending();
        return P && P->pilotTimingBand;
    });

    auto Backing = hv::MakeWidget<hv::Border>(Suit);
    Backing->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Backing->BackgroundTint = ZvkSettingsSrgb(16, 20, 28);
    auto Name = ZvkSettingsText(ZvkBound([Pending] {
                                    const FZvkPreferences* P = Pending();
                                    return P ? ZvkRosterCharacterName(P->character) : std::string();
                                }),
                                Menu.GetFont(18.0f, true, false), ZvkSettingsPalette("Ink"));
    Name->Tag = "CharacterName";
    // The name lies over the viewer, so it must let the mouse through or a drag begun on it would
    // not turn the figure.
    Name->VisibilityAttr = hv::Visibility::HitTestInvisible;
    auto Stage = hv::MakeWidget<hv::Overlay>();
    Stage->AddSlot(Backing);
    Stage->AddSlot(Name).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({16.0f, 16.0f, 16.0f, 0.0f});
    // Added last so that the frame is drawn over the figure and the name.
    Stage->AddSlot(hv::MakeWidget<SZvkPreviewFrame>());
    auto StageBox = ZvkSettingsBox(Stage);
    StageBox->Tag = "SuitPreviewPane";

    std::weak_ptr<SZvkSuitPreview> WeakSuit = Suit;
    // Makes one click handler per direction. The sum is handed on unwrapped: from 180 a right turn
    // passes 195, and GetYaw then reads -165.
    auto Turn = [WeakSuit](float Step) {
        return [WeakSuit, Step] {
            if (const auto Live = WeakSuit.lock())
                Live->SetYaw(Live->GetYaw() + Step);
        };
    };
    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    Buttons->AddSlot(ZvkMakeTextButton("PreviewTurnLeft", std::string("\xE2\x9F\xB2"), Turn(-TurnStepDegrees), 2)).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Hint = ZvkSettingsText(std::string("Drag to rotate \xC2\xB7 wheel to zoom"), Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("Muted"));
    Buttons->AddSlot(Hint).Fill().Align(hv::HAlign::Center, hv::VAlign::Center);
    Buttons->AddSlot(ZvkMakeTextButton("PreviewTurnRight", std::string("\xE2\x9F\xB3"), Turn(TurnStepDegrees), 2)).Align(hv::HAlign::Right, hv::VAlign::Center);

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    // The stage takes the height left of the fixed 526 after the button row and its gap of 10.
    Column->AddSlot(StageBox).Fill();
    Column->AddSlot(Buttons).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    auto Box = ZvkSettingsBox(Column, 354.0f, 526.0f);
    Box->Tag = "CharacterPreview";
    return Box;
}
