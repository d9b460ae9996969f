/*
 * Draws the race HUD each frame and handles the commands that switch parts of it. DrawHUD checks
 * for a canvas and a pawn, then DrawFrame wraps the canvas in a short-lived FZvkHudCanvas and
 * draws through it. Menus, spectating or demo playback, and the editor each leave DrawFrame early
 * with a smaller set of parts. What must outlast a frame, such as key fades, the frame rate count
 * and the strafe helper's memory and zone cache, is kept on the HUD object. BeginPlay has to run
 * first, because it makes the fonts. A non-zero DemoMode swaps most live readings for samples.
 */
#include "Game/Hud/Public/ZvkHud.h"

#include "Game/Hud/Deck/ZvkHudDeck.h"
#include "Game/Hud/Drawing/ZvkCanvasFontMeasurer.h"
#include "Game/Hud/Drawing/ZvkHudCrosshairPoint.h"
#include "Game/Hud/Instruments/ZvkDownloadPanel.h"
#include "Game/Hud/Public/ZvkCgazLines.h"
#include "Game/Hud/Public/ZvkHelperClassic.h"
#include "Game/Hud/Public/ZvkHudEditorOverlay.h"
#include "Game/Hud/Public/ZvkHudFuseBars.h"
#include "Game/Hud/Public/ZvkHudHelperPainter.h"
#include "Game/Hud/Public/ZvkHudSample.h"
#include "Game/Hud/Public/ZvkHudStyleSlot.h"
#include "Game/Hud/Public/ZvkHudWatchedDemo.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkRenderer.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
void BuildHudRecord(hv::PackageBuilder& Package)
{
    Package.Class<AZvkHUD>("ZvkHUD")
        .Flags(hv::ClassTransient | hv::ClassNotPlaceable)
        .Exec("hud", &AZvkHUD::hud, {"bOn"})
        .Exec("huddemo", &AZvkHUD::huddemo, {"Mode"})
        .Exec("movementkeys", &AZvkHUD::movementkeys, {"bOn"})
        .Exec("speedlines", &AZvkHUD::speedlines, {"Scale"})
        .Exec("cgaz", &AZvkHUD::cgaz, {"Mode"})
        .Exec("vaultedhelper", &AZvkHUD::vaultedhelper, {"Design"});
}

// Constructed during static initialisation, which is when the builder is handed over; no code here
// calls BuildHudRecord directly.
const hv::CompiledInRecord GHudRecord(16, "/Script/Halvorinth", &BuildHudRecord);
}

void AZvkHUD::BeginPlay()
{
    hv::Hud::BeginPlay();
    Fonts = FZvkHudFonts::MakeDefault(ZvkHudStyle()->GetXoloniumFamily());
    // The skins and fonts are ready before the first frame draws them.
    ZvkHudStyle()->PreloadSkinTextures();
    FZvkCanvasFontMeasurer Measurer(ZvkRunningTextMeasurer());
    ZvkHudStyle()->PrewarmFonts(Measurer);
    MovementArrow = ZvkLoadMovementArrow();
}

void AZvkHUD::hud(int32_t bOn)
{
    bHudOn = bOn != 0;
}

void AZvkHUD::huddemo(int32_t Mode)
{
    // 0 means live data and 1 to 3 pick a sample, so 7 becomes 3 and -2 becomes 0.
    DemoMode = std::clamp(Mode, 0, 3);
}

void AZvkHUD::movementkeys(int32_t bOn)
{
    // From here on the command outranks the preference, since DrawFrame asks the preference only
    // while the mode is negative. Clearing the fades stops keys from returning half lit.
    MovementKeysMode = bOn != 0 ? 1 : 0;
    MovementKeyFade.fill(0.0f);
}

void AZvkHUD::speedlines(float Scale)
{
    SpeedLines = std::clamp(Scale, 0.0f, 3.0f);
}

// Accepted so that old configs run; the helper has one CGaz look.
void AZvkHUD::cgaz(int32_t) {}

// Accepted so that old configs run; vaulted designs are gone.
void AZvkHUD::vaultedhelper(std::string) {}

void AZvkHUD::DrawHUD()
{
    // -1 stands for no timer drawn this frame. It is set before the early returns, so last frame's
    // value can't linger.
    TimerBottom = -1.0f;
    hv::Canvas* Target = GetCanvas();
    AZvkPawn* Pawn = dynamic_cast<AZvkPawn*>(GetOwningPawn());
    if (!bHudOn || !Target)
    {
        MovementKeyFade.fill(0.0f);
        return;
    }
    if (Pawn)
        DrawFrame(*Target, *Pawn, FZvkLocalProfile::Get().GetPreferences());
}

uint32_t AZvkHUD::HeldMovementKeys(const AZvkPawn& Pawn) const
{
    // The samples show two keys held, bits 1 and 8, whatever the player presses.
    if (DemoMode != 0)
        return 1u | 8u;
    return Pawn.RaceView().HeldMoveKeys;
}

void AZvkHUD::DrawFrame(hv::Canvas& Target, AZvkPawn& Pawn, const FZvkPreferences& Prefs)
{
    TimerBottom = -1.0f;
    // Both modes return before the movement keys are reached, so their fades have to be cleared
    // here.
    if (Pawn.RaceView().Mode->HasOverlay(EZvkPawnOverlay::Menu) || Pawn.RaceView().Mode->Is(EZvkPawnMode::Editor))
        MovementKeyFade.fill(0.0f);
    // Nothing shows under the menus.
    if (Pawn.RaceView().Mode->HasOverlay(EZvkPawnOverlay::Menu))
        return;
    FZvkHudCanvas Panels(&Target, Fonts, Prefs);
    Panels.DemoMode = DemoMode;
    if (Prefs.showFPS)
        CountFrameRate(Panels, Pawn);
    // Set before the crosshair and the strafe helper are drawn, because both depend on this
    // centre. The callback projects world points through the owning player's view.
    Panels.CrosshairCentre = ZvkCrosshairPoint(Panels.Width(), Panels.Height(), ZvkCrosshairAimOf(Pawn, Prefs, DemoMode),
                                               [&](const hv::Vector3& World, hv::Vector2& Out) { return ProjectPoint(Target, World, Out); });
    // Drawn ahead of the mode branches below, so spectators, demo viewers and the course editor
    // get it too.
    ZvkDrawDownloadPanel(Panels, Pawn);
    // Over the race, a followed racer and a demo alike.
    if (Prefs.grenadeFuseBar)
        ZvkDrawGrenadeFuseBars(Panels, Pawn, GetOwningPlayerController());
    if (Pawn.RaceView().Mode->Is(EZvkPawnMode::Spectate) || ZvkPawnPlaysDemo(Pawn))
    {
        DrawSpectatorFrame(Panels, Pawn, Prefs);
        return;
    }
    // Reached only when not spectating or playing a demo, so a hint left from an earlier spectator
    // frame is dropped.
    SpectateHint.Kind = 0;
    if (Pawn.RaceView().Mode->Is(EZvkPawnMode::Editor))
    {
        // The last argument scales the overlay against a height of 1080: a canvas 1440 high gives
        // 1.33.
        ZvkDrawCourseEditorOverlay(Panels, ZvkEditorOverlayFromPawn(Pawn), Panels.Width(), Panels.Height(), Panels.Height() / 1080.0);
        Panels.DrawCrosshair();
        return;
    }
    const hv::World* World = GetWorld();
    const double Now = World ? World->GetTimeSeconds() : 0.0;
    const float FrameSeconds = World ? World->GetDeltaSeconds() : 0.0f;
    // The sample frame still takes the loadout name from the live pawn.
    const FZvkHudFrame Frame =
        DemoMode == 0 ? ZvkHudFrameFromPawn(Pawn, Prefs, Now) : ZvkHudDemoFrame(DemoMode, Pawn.RaceView().LoadoutName, Prefs);

    Panels.DrawSpeedLines(Frame, SpeedLines, static_cast<float>(Now));
    if (DemoMode == 0)
        DrawRacerLabels(Panels, Target, Now);
    Panels.DrawRunTimer(Frame, true);
    // Copied onto the HUD once the timer is drawn, as Panels is gone when this function returns.
    TimerBottom = Panels.TimerBottom;
    Panels.DrawSpeedometer(Frame);
    Panels.DrawSavePointPanel(Frame);
    // The helper is for air movement, so it is left out on the ground and in noclip.
    if (!Frame.bNoclip && !Frame.bGrounded)
        DrawStrafeHelper(Panels, Pawn, Frame, Prefs);
    Panels.DrawCrosshair();
    // A negative mode means the command has not decided, and the preference counts. While the
    // player is typing the keys are hidden either way and their fades reset.
    const bool bKeysShown = MovementKeysMode < 0 ? Prefs.movementKeys : MovementKeysMode > 0;
    if (bKeysShown && !Pawn.RaceView().Mode->IsTyping())
        Panels.DrawMovementKeys(HeldMovementKeys(Pawn), FrameSeconds, MovementKeyFade, MovementArrow);
    else
        MovementKeyFade.fill(0.0f);
    const FZvkCenterMessageView& CenterMessage = Pawn.RaceView().CenterMessage;
    if (!CenterMessage.Text.empty())
        Panels.DrawCenterMessage(CenterMessage.Text, CenterMessage.Alpha);
    // The library keeps the Force Jump's charge as a percentage.
    const zvk_forcejump_state& ForceJump = Pawn.RaceView().Simulation->current.forcejump;
    if (DemoMode == 0 && ForceJump.kind != 0)
        Panels.DrawForceJumpMeter(static_cast<float>(ForceJump.power));
    const bool bDeckOn = ZvkIsHudDeckOn();
    // Built once and used twice, so the item panel and the deck show the same items within a
    // frame. In demo mode it stays at its defaults.
    const FZvkMapGameplayHud Items = DemoMode == 0 ? ZvkItemPanelFromPawn(Pawn) : FZvkMapGameplayHud{};
    if (DemoMode == 0)
        Panels.DrawItemPanel(Items, bDeckOn);
    // The weapon panel stands in only when the deck is switched off. When chat hides the deck,
    // neither is drawn.
    if (bDeckOn)
    {
        // The deck gives way to the chat line it would sit under.
        if (!Pawn.RaceView().Mode->HasOverlay(EZvkPawnOverlay::Chat))
            Panels.DrawHudDeck(DemoMode == 0 ? ZvkDeckStatusFromPawn(Pawn, Items) : ZvkDeckDemoStatus(DemoMode));
    }
    else if (!Frame.bNoclip)
        Panels.DrawWeaponPanel(ZvkWeaponPanelFromPawn(Pawn, DemoMode));
}

void AZvkHUD::CountFrameRate(FZvkHudCanvas& Panels, const AZvkPawn& Pawn)
{
    const hv::World* World = GetWorld();
    if (!World)
        return;
    ++FramesCounted;
    SecondsCounted += World->GetDeltaSeconds();
    const double Now = World->GetTimeSeconds();
    // The text is an average over a window of at least a quarter second: 15 frames in 0.25 s read
    // as 60 FPS. The next update is timed from Now, so a long stall leads to one late update and
    // not to a burst of them.
    if (Now >= NextFrameRateUpdate)
    {
        FrameRateText = ZvkFormatFrameRate(SecondsCounted > 0.0 ? FramesCounted / SecondsCounted : 0.0);
        FramesCounted = 0;
        SecondsCounted = 0.0;
        NextFrameRateUpdate = Now + 0.25;
    }
    // It gives way to the console, as the race view does.
    if (!Pawn.RaceView().Mode->HasOverlay(EZvkPawnOverlay::Console))
        Panels.DrawFrameRate(FrameRateText);
}

std::string ZvkFormatFrameRate(double FramesPerSecond)
{
    // Infinite, not-a-number and negative rates all show as 0.
    const double Shown = std::isfinite(FramesPerSecond) ? std::max(FramesPerSecond, 0.0) : 0.0;
    char Text[48];
    // snprintf cuts a huge finite rate to the buffer and still ends it with a null.
    std::snprintf(Text, sizeof Text, "%.0f FPS", Shown);
    return Text;
}

void AZvkHUD::DrawRacerLabels(FZvkHudCanvas& Panels, const hv::Canvas& Target, double Now) const
{
    const bool bBubbles = Racers->AreChatBubblesOn();
    hv::Vector3 Anchor;
    hv::Vector2 OwnBubble;
    // The order matters: Anchor is projected only after the call that fills it has succeeded.
    // OwnBubble is handed on as a pointer to this local, or as null when there is no bubble of
    // one's own to place.
    const bool bOwnBubble = bBubbles && Racers->GetFollowedFigureAnchor(Anchor) && ProjectPoint(Target, Anchor, OwnBubble);
    Panels.DrawRacerLabels(ProjectLabels(Target, Racers->GetRacerLabels()), bBubbles, Now, bOwnBubble ? &OwnBubble : nullptr);
}

bool AZvkHUD::ProjectPoint(const hv::Canvas& Target, const hv::Vector3& World, hv::Vector2& OutScreen) const
{
    const hv::PlayerController* Controller = GetOwningPlayerController();
    // With no controller there is no view to project through; callers treat false as not on
    // screen.
    if (!Controller)
        return false;
    hv::MinimalViewInfo Eye;
    Controller->GetPlayerView(0.0f, Eye);
    // Only points in front of the camera are placed.
    return Target.Project(hv::SceneView{Eye.Location, Eye.Rotation, Eye.FieldOfView}, World, OutScreen);
}

std::vector<FZvkScreenLabel> AZvkHUD::ProjectLabels(const hv::Canvas& Target, const std::vector<FZvkRacerLabel>& Labels) const
{
    std::vector<FZvkScreenLabel> Shown;
    for (const FZvkRacerLabel& Label : Labels)
    {
        hv::Vector2 Point;
        // Labels that can't be projected are left out, so the result can be shorter than Labels
        // and positions in the two lists need not match.
        if (ProjectPoint(Target, Label.Position, Point))
            Shown.push_back({Point, Label.Name, Label.Alpha, Label.Kind == 1});
    }
    return Shown;
}

void AZvkHUD::DrawStrafeHelper(FZvkHudCanvas& Panels, AZvkPawn& Pawn, const FZvkHudFrame& Frame, const FZvkPreferences& Prefs)
{
    // Any override from 0 up wins over the preference.
    const int32_t Style = HelperStyleOverride >= 0 ? HelperStyleOverride : Prefs.strafeHelperDesign;
    if (Style == ZvkHelperStyleOff)
        return;
    FZvkHelperInput Input;
    if (DemoMode != 0)
        Input = ZvkMakeHelperSampleState(Style, Frame.Speed);
    else
    {
        const FZvkRaceView& View = Pawn.RaceView();
        // Live input is gathered field by field from the race view, while the sample branch gets
        // the whole input ready made.
        Input.PlayerState = View.Simulation->current;
        Input.Rules = View.Rules;
        Input.ViewPitch = View.ViewPitch;
        Input.ViewYaw = View.ViewYaw;
        Input.ForwardMove = View.ForwardMove;
        Input.RightMove = View.RightMove;
        Input.UpMove = View.UpMove;
        Input.Buttons = View.Buttons;
    }
    // Read from the chosen input, so in demo mode this is the sample's position and not the
    // pawn's.
    const float* Origin = Input.PlayerState.origin;
    // The key tells the helper's memory whether its data comes from the samples or from live play.
    DrawHelperFor(Panels, Input, Style, Prefs, DemoMode != 0 ? "huddemo" : "", Pawn.RaceView().RunRestartCount,
                  {Origin[0], Origin[1], Origin[2]});
}

void AZvkHUD::DrawHelperFor(FZvkHudCanvas& Panels, const FZvkHelperInput& Input, int32_t Style, const FZvkPreferences& Prefs,
                            const std::string& SourceKey, int32_t RestartCount, const double (&Origin)[3])
{
    FZvkHelperView View;
    View.Width = Panels.Width();
    View.Height = Panels.Height();
    const hv::Vector2 Centre = Panels.GetCrosshairCenter();
    View.OriginX = Centre.X;
    View.OriginY = Centre.Y;
    View.ViewYaw = Input.ViewYaw;
    View.ViewPitch = Input.ViewPitch;
    // The camera's own field of view holds zoom and the chase view's.
    const hv::PlayerController* Controller = GetOwningPlayerController();
    // The camera belongs to the pawn the controller holds now. Without such a pawn, or with its
    // camera inactive, the preference's field of view is used.
    const AZvkPawn* OwnPawn = Controller ? dynamic_cast<const AZvkPawn*>(Controller->GetPawn()) : nullptr;
    const hv::CameraComponent* Camera = OwnPawn ? OwnPawn->RaceView().Camera : nullptr;
    View.FieldOfView = Camera && Camera->IsActive() ? Camera->FieldOfView : static_cast<float>(Prefs.fov);
    const hv::World* World = GetWorld();
    // Without a world the time is -1, which no running clock gives.
    View.Time = World ? World->GetTimeSeconds() : -1.0;
    // Has to come before the layout call below, which works with this memory.
    HelperMemory.Sync(SourceKey, RestartCount, Origin);
    // The batch is a member reused from frame to frame, so old triangles must go first. The
    // painter only collects into it; nothing reaches the canvas until DrawTriangleBatch.
    PainterBatch.Clear();
    FZvkHudHelperPainter Painter(PainterBatch);
    // CGaz lines are drawn straight from the input and use neither the cached zones nor the
    // memory.
    if (Style == ZvkHelperStyleCgaz)
        ZvkDrawCgazLines(Input, View, Painter);
    else
        ZvkLayoutHelperInstrument(Style, ZvkGetHelperZonesCached(Input, ZvkHelperStyleFlags(Style, Prefs), Prefs.classicOffset, HelperZoneCache), View,
                                  Prefs, Painter, &HelperMemory);
    Panels.DrawTriangleBatch(PainterBatch);
}
