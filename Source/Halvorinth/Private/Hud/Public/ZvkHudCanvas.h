#pragma once

#include "Game/Hud/Drawing/ZvkHudShapes.h"
#include "Game/Hud/Drawing/ZvkHudTriangleBatch.h"
#include "Game/Hud/Instruments/ZvkHudFrame.h"
#include "Game/Hud/Instruments/ZvkHudItems.h"
#include "Game/Hud/Instruments/ZvkHudWeapons.h"
#include "Game/Hud/Public/Slots/ZvkHudRacers.h"
#include "Game/Hud/Public/ZvkHudFonts.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/World/ZvkCanvas.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

// The number's box the speedometer hands to the start and jump speeds.
struct FZvkHudBox
{
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;
};

// The row of jump speeds: where it stands and how many cells it shows.
struct FZvkJumpSpeedRow
{
    double X = 0.0;
    double Y = 0.0;
    double RowWidth = 0.0;
    double CellHeight = 0.0;
    double CellWidth = 0.0;
    double Gap = 0.0;
    int32_t Shown = 0;
};

// The spectator key hint last shown and since when (monotonic seconds).
struct FZvkSpectateHint
{
    uint8_t Kind = 0;
    double Since = 0.0;
};

// What the spectator banner says. An empty line leaves out the line, the
// name and the status (a demo with nothing to show, as while exporting).
struct FZvkSpectatorBanner
{
    std::string Line;
    std::string Name;
    // A demo's name is set smaller, in the small font.
    bool bDemo = false;
    // A presentation's status under the name; empty for none.
    std::string PresentationStatus;
    bool bStatusHighlighted = false;
    bool bTypingBubble = false;
};

// The movement keys the HUD fades, in the order Forward, Left, Back, Right.
using FZvkKeyFades = std::array<float, 4>;

// One frame's drawing of the HUD on a canvas: the panels and the text and
// shape helpers they share. Colours given to it are linear; the canvas
// gets display values. Without a canvas or a font every text measures 0
// and nothing of it is drawn.
class FZvkHudCanvas
{
public:
    FZvkHudCanvas(hv::Canvas* InCanvas, const FZvkHudFonts& InFonts, const FZvkPreferences& InPrefs);

    hv::Canvas* Canvas;
    const FZvkHudFonts& Fonts;
    const FZvkPreferences& Prefs;
    // 0 live; 1..3 the HUD's demonstration samples.
    int32_t DemoMode = 0;
    // The screen point the crosshair cluster centres on; the canvas centre
    // unless the HUD moves it.
    hv::Vector2 CrosshairCentre{-1.0, -1.0};
    // The y just below the timer's pips; -1 until the timer is drawn.
    float TimerBottom = -1.0f;

    double Width() const { return Canvas ? Canvas->SizeX : 0.0; }
    double Height() const { return Canvas ? Canvas->SizeY : 0.0; }
    hv::Vector2 GetCrosshairCenter() const;

    // Text.
    void TextSize(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale, double& OutWidth, double& OutHeight) const;
    double TextWidth(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale) const;
    double TextHeight(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale) const;
    void DrawText(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, const hv::LinearColor& Colour, double Scale,
                  bool bOutlined);
    void DrawTabularText(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, const hv::LinearColor& Colour, double Scale,
                         bool bOutlined);
    double MeasureTabularText(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale) const;
    // Align 0 centres on X, above 0 ends at X, below 0 starts at X.
    void DrawAlignedText(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, const hv::LinearColor& Colour, double Scale,
                         int32_t Align, bool bOutlined);
    void DrawGlowText(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, const hv::LinearColor& Colour,
                      const hv::LinearColor& GlowColour, double Scale, int32_t Align);
    // The height of "0123456789" at scale 1, at least 1.
    double DigitHeight(const std::shared_ptr<hv::Font>& Font) const;

    // Shapes.
    void DrawRect(double X, double Y, double W, double H, const hv::LinearColor& Colour);
    // One canvas item for the whole batch; nothing when it is empty. The
    // batch is left empty.
    void DrawTriangleBatch(FZvkHudTriangleBatch& Batch);
    void DrawShapeTriangles(const std::vector<FZvkShapeTriangle>& Triangles);
    // A thick line as the hexagon a square of the thickness sweeps, a batch
    // of its own.
    void DrawHudLine(double X0, double Y0, double X1, double Y1, const hv::LinearColor& Colour, double Thickness);

    // Speed and timer readouts.
    void DrawSpeedometer(const FZvkHudFrame& Frame);
    void DrawJumpSpeeds(const FZvkHudFrame& Frame, int32_t Layout, const FZvkHudBox& NumberBox, const std::shared_ptr<hv::Font>& Font);
    float DrawRunTimer(const FZvkHudFrame& Frame, bool bShowSplitTile);
    void DrawStatusChips(const FZvkHudFrame& Frame);
    void DrawModifierIcons(const FZvkHudFrame& Frame, double TextWidth, double TextHeight);

    // Split tile and loadout chips.
    void DrawSplitTile(const FZvkHudFrame& Frame, double Top);
    double DrawLoadoutChips(const std::string& LoadoutText, double X, double Y, double TextScale, float Alpha, bool bDraw);

    // Cluster round the crosshair.
    void DrawCrosshair();
    void DrawForceJumpMeter(float Percent);
    // KeysHeld bit i for key i; Fades keep their level between frames.
    void DrawMovementKeys(uint32_t KeysHeld, float FrameSeconds, FZvkKeyFades& Fades, const std::shared_ptr<hv::Texture>& Arrow);
    void DrawSpeedLines(const FZvkHudFrame& Frame, float Strength, float WorldSeconds);

    // The weapon in hand, lower left.
    void DrawWeaponPanel(const FZvkWeaponPanelInput& Weapon);

    // Vitals and power-ups along the bottom, flight, hook and frags on the
    // right, the map's messages in the middle. With the deck on it shows
    // what the deck does not.
    void DrawItemPanel(const FZvkMapGameplayHud& Gameplay, bool bDeckOn);

    // The LCD deck along the bottom left: one tile per row.
    void DrawHudDeck(const FZvkDeckStatus& Status);
    // A gradient of the style set, top to bottom; nothing for an unknown name.
    void DrawGradientRect(std::string_view Gradient, double X, double Y, double W, double H);

    // Names of the racers around, kept off one another; typing racers get
    // a chat bubble when bubbles are on. The player's own bubble, at its
    // screen point when given, takes its place before any label.
    void DrawRacerLabels(const std::vector<FZvkScreenLabel>& Labels, bool bChatBubbles, double TimeSeconds, const hv::Vector2* OwnBubble = nullptr);

    // The spectator keys, for five seconds after the kind changes: 1 the
    // following hint, 2 none, any other the free-camera hint.
    void DrawSpectateHints(uint8_t Kind, double X, double Y, double Scale, FZvkSpectateHint& Hint, double NowSeconds);
    // While spectating without a followed racer: what the camera waits for.
    void DrawSpectatorHud(bool bRacerChosen);
    // The names over the racers seen while spectating; they do not avoid
    // one another.
    void DrawSpectatedLabels(const std::vector<FZvkScreenLabel>& Labels, bool bChatBubbles, double TimeSeconds);
    // The banner under the timer: what is watched, the followed racer's
    // name (with its chat bubble while it types), a presentation's status
    // and the racer's split tile.
    void DrawSpectatorBanner(const FZvkHudFrame& Frame, const FZvkSpectatorBanner& Banner, double Top, double TimeSeconds);

    // The frame counter's text on its panel in the top right corner.
    void DrawFrameRate(const std::string& Text);

    // Messages.
    void DrawSavePointPanel(const FZvkHudFrame& Frame);
    void DrawCenterMessage(const std::string& Text, float Alpha);

private:
    // The digits of a font at a scale: each one's width, and the widest,
    // the cell every digit of a tabular text takes; the height of them all.
    struct FDigitCell
    {
        double Width = 0.0;
        std::array<double, 10> Digits{};
        double Height = 0.0;
    };

    const FDigitCell& DigitCellOf(const std::shared_ptr<hv::Font>& Font, double Scale) const;
    double DigitCell(const std::shared_ptr<hv::Font>& Font, double Scale) const { return DigitCellOf(Font, Scale).Width; }
    hv::Canvas* Drawable(const std::shared_ptr<hv::Font>& Font) const { return Font ? Canvas : nullptr; }
    void DrawCharacterRun(const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, const hv::LinearColor& Colour,
                          double Scale, bool bOutlined);
    void DrawStartSpeed(const FZvkHudFrame& Frame, int32_t Layout, const FZvkHudBox& NumberBox, const std::shared_ptr<hv::Font>& Font, double Unit,
                        double SizeScale);
    void DrawDeckTile(const FZvkDeckRow& Row, double X, double DeckTop, double Unit);
    void DrawMapMessages(const FZvkMapGameplayHud& Gameplay, double Unit);
    void DrawWeaponBar(double Fraction, const hv::LinearColor& Colour, float Alpha);
    double DrawSplitRow(const std::string& Label, const hv::LinearColor& LabelColour, const std::string& Value, const hv::LinearColor& ValueColour,
                        double ValueScale, float Opacity, double& Y);
};

// The dark plate behind a racer's name.
void ZvkDrawLabelPlate(FZvkHudCanvas& Hud, double X, double Y, double Width, double Height, double Scale, float Alpha);
