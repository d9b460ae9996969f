/*
 * Works out where guns, cards, lights and labels stand for the lineup, the photo studio and the
 * rack, as plain data and without spawning anything. Each stage builds the models it shows to
 * measure their bounds, derives a viewing distance from those sizes and places everything relative
 * to an FZvkStageFrame. ZvkStageFrameAt makes that frame, and ZvkPlaceByCentre turns a wanted
 * centre into an actor location. The layouts hold for the field of view and pitch stored in the
 * returned stage, so the camera has to use the same values.
 */
#include "Game/Weapons/Tools/ZvkWeaponStaging.h"

#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponFinishes.h"

#include "zvk_gun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
constexpr double DegreesToRadians = std::numbers::pi / 180.0;
constexpr double EyeHeight = 26.0;

const hv::LinearColor PhotoBackdrop{0.01f, 0.014f, 0.021f, 1.0f};
const hv::LinearColor KeyLight{1.0f, 0.97f, 0.93f, 1.0f};
const hv::LinearColor FillLight{0.8f, 0.88f, 1.0f, 1.0f};
const hv::LinearColor LineupBackdrop{0.22f, 0.23f, 0.25f, 1.0f};
const hv::LinearColor RackBackdrop{0.42f, 0.43f, 0.45f, 1.0f};
const hv::LinearColor RackPlate{0.01f, 0.012f, 0.016f, 1.0f};

// A light's source is three fifths of its soft radius.
FZvkStagedLight Light(const hv::Vector3& Location, float Intensity, double Radius, double SoftRadius, const hv::LinearColor& Colour)
{
    // The values follow the field order of FZvkStagedLight; bPhotoChannel is left at false for the
    // caller to set. A soft radius of 10 gives a source radius of 6.
    return {Location, Intensity, static_cast<float>(Radius), static_cast<float>(SoftRadius), static_cast<float>(0.6 * SoftRadius), Colour};
}

hv::Vector3 Up(double Height)
{
    return {0.0, 0.0, Height};
}

hv::Rotator TurnedBy(const hv::Rotator& Rotation, double YawDegrees)
{
    return {Rotation.Pitch, Rotation.Yaw + YawDegrees, Rotation.Roll};
}

// One gun of the rack with its bounds, measured once so that the sizing pass and the placing pass
// work from the same numbers.
struct FRackEntry
{
    int32_t Gun = 0;
    int32_t Kind = 0;
    FZvkModelBounds Bounds;
};

// Rifles on top, pistols in the middle, snipers below, by the library's class.
size_t RackRowOf(int32_t Gun)
{
    const zvk_gun* Row = zvk_gun_by_index(Gun);
    // An index without a library row counts as class 0.
    const int32_t Class = Row ? Row->gun_class : 0;
    return Class <= ZVK_GUN_CLASS_RIFLE ? 0 : Class == ZVK_GUN_CLASS_PISTOL ? 1 : 2;
}
}

hv::Vector3 FZvkModelBounds::Extent() const
{
    // Untouched bounds have Min above Max on each axis, and one vertex is enough to undo that on
    // all three, so testing X will do. Without the test an empty model would have a huge negative
    // size.
    if (Max.X < Min.X)
        return {};
    return Max - Min;
}

FZvkModelBounds ZvkWeaponModelBounds(const FZvkWeaponModel& Model)
{
    // The bounds start inside out, so the first vertex sets both Min and Max.
    FZvkModelBounds Bounds;
    for (const FZvkWeaponMeshSection& Section : Model.Sections)
        for (const hv::Vector3& V : Section.Vertices)
        {
            Bounds.Min = {std::min(Bounds.Min.X, V.X), std::min(Bounds.Min.Y, V.Y), std::min(Bounds.Min.Z, V.Z)};
            Bounds.Max = {std::max(Bounds.Max.X, V.X), std::max(Bounds.Max.Y, V.Y), std::max(Bounds.Max.Z, V.Z)};
        }
    return Bounds;
}

FZvkStageFrame ZvkStageFrameAt(const hv::Vector3& SpotWorld, double YawDegrees, double WorldScale)
{
    const double Yaw = YawDegrees * DegreesToRadians;
    FZvkStageFrame Frame;
    Frame.Eye = SpotWorld + Up(EyeHeight * WorldScale);
    // The Y axis is mirrored between the movement library and the engine, hence the minus. Yaw 90
    // gives Forward (0, -1, 0) and Right (1, 0, 0).
    Frame.Forward = {std::cos(Yaw), -std::sin(Yaw), 0.0};
    Frame.Right = {std::sin(Yaw), std::cos(Yaw), 0.0};
    // This is the engine yaw of Right, 90 degrees less the given yaw: yaw 0 turns the models by
    // 90, yaw 90 leaves them unturned.
    Frame.ModelRotation = {0.0, std::atan2(std::cos(Yaw), std::sin(Yaw)) / DegreesToRadians, 0.0};
    return Frame;
}

hv::Vector3 ZvkPlaceByCentre(const hv::Vector3& Target, const hv::Rotator& Rotation, const hv::Vector3& Centre, double Scale)
{
    // The actor scales and turns its model about the model's own origin, so the scaled and turned
    // centre is taken off the target. With no turn, centre (10, 0, 0) and scale 0.5, the actor
    // stands 5 short of the target in X.
    return Target - hv::Quat::FromRotator(Rotation).Rotate(Centre * Scale);
}

double ZvkLineupDistance(double Width, double Height, float FieldOfView)
{
    const double Fov = std::clamp(static_cast<double>(FieldOfView), 30.0, 140.0);
    // The larger of the two needs wins, so both height and width fit. Height + 3 is half the stack
    // ZvkLineupStage builds: a centre offset of (H + 6) / 2 plus half a gun, H / 2.
    return std::max((Height + 3.0) * 1.9753088, Width * 0.5555556) / std::tan(Fov * 0.5 * DegreesToRadians);
}

FZvkStage ZvkLineupStage(const FZvkStageFrame& Frame, int32_t View, int32_t KindA, int32_t KindB)
{
    FZvkStage Stage;
    Stage.FieldOfView = 45.0f;
    Stage.CameraPitch = View == 1 ? 6.0f : 0.0f;
    const std::array<int32_t, 2> Kinds{std::clamp(KindA, 0, ZvkWeaponModelKindCount - 1), std::clamp(KindB, 0, ZvkWeaponModelKindCount - 1)};
    const std::array<FZvkModelBounds, 2> Bounds{ZvkWeaponModelBounds(ZvkBuildWeaponModel(Kinds[0])), ZvkWeaponModelBounds(ZvkBuildWeaponModel(Kinds[1]))};
    const double W = std::max({Bounds[0].Extent().X, Bounds[1].Extent().X, 0.0});
    const double H = std::max({Bounds[0].Extent().Z, Bounds[1].Extent().Z, 0.0});
    const double D = ZvkLineupDistance(W, H, Stage.FieldOfView);
    hv::Vector3 Target = Frame.Eye + Frame.Forward * D;
    hv::Rotator Rotation = Frame.ModelRotation;
    if (View == 1)
    {
        // Frame.Forward stays level while the camera looks down 6 degrees, so the guns are lowered
        // by about tan 6 degrees of the distance to stay in the middle of the view: 10.5 units at
        // a distance of 100.
        Target.Z -= 0.1051042377948761 * D;
        Rotation = TurnedBy(Rotation, 35.0);
    }
    // Leaves 6 units between the tallest possible pair: with H 10 the centres lie 8 above and 8
    // below the target, and each gun takes up 5 of that.
    const double Half = (H + 6.0) * 0.5;
    for (size_t Which = 0; Which < 2; ++Which)
    {
        const hv::Vector3 At = Target + Up(Which == 0 ? Half : -Half);
        Stage.Guns.push_back({Kinds[Which], ZvkPlaceByCentre(At, Rotation, Bounds[Which].Centre(), 1.0), Rotation, 1.0});
    }
    if (View == 2)
    {
        hv::Vector3 Centre = Frame.Eye + Frame.Forward * (D + 40.0);
        Centre.Z = Target.Z;
        // A card's A and B are half sizes, so this one is 3 W wide and 3.8 H high.
        Stage.Cards.push_back({Centre, Frame.Right * (1.5 * W), Up(1.9 * H), LineupBackdrop});
    }
    return Stage;
}

FZvkStage ZvkPhotoStage(const FZvkStageFrame& Frame, int32_t Index, double WorldScale)
{
    const double S = WorldScale;
    FZvkStage Stage;
    Stage.FieldOfView = 25.0f;
    const FZvkGunInfo& Gun = ZvkGunInfoAt(std::clamp(Index, 0, ZvkGunCount() - 1));
    const FZvkModelBounds Bounds = ZvkWeaponModelBounds(ZvkBuildWeaponModel(Gun.ModelKind));
    const double W = Bounds.Extent().X * S;
    const double H = Bounds.Extent().Z * S;
    // W and H are sizes at the full world scale, while the gun is drawn at 0.3125 of it; the
    // factors here go with that pair. W 40 and H 10 at world scale 1 give a distance of about 32
    // for a gun drawn 12.5 wide.
    const double D = std::max(0.800907 * W, 2.0882907 * H);
    const hv::Vector3 G = Frame.Eye + Frame.Forward * D;
    const double Scale = 0.3125 * S;
    Stage.Guns.push_back({Gun.ModelKind, ZvkPlaceByCentre(G, Frame.ModelRotation, Bounds.Centre(), Scale), Frame.ModelRotation, Scale,
                          12.0f * ZvkWeaponStyleForKind(Gun.ModelKind).StripGlow});
    const double Across = 0.37466398 * D;
    Stage.Cards.push_back({Frame.Eye + Frame.Forward * (1.3 * D), Frame.Right * Across, Up(0.75 * Across), PhotoBackdrop});
    Stage.Lights.push_back(Light(G - Frame.Forward * (0.6 * D) - Frame.Right * (0.45 * D) + Up(0.5 * D), 3.0f, 4.0 * D, 0.2 * D, KeyLight));
    // This light stands behind the gun but in front of the card at 1.3 D. The gun is drawn 0.3125
    // * H high, so 0.6 of that puts the light just above its top edge.
    Stage.Lights.push_back(Light(G + Frame.Forward * (0.165 * D) + Up(0.6 * 0.3125 * H), 1.6f, 0.33719757 * D, 0.1 * D, FillLight));
    // Gun, card and lights must all carry the flag, as a light on the photo channel does not reach
    // a mesh left off it.
    Stage.Guns.back().bPhotoChannel = true;
    Stage.Cards.back().bPhotoChannel = true;
    for (FZvkStagedLight& Each : Stage.Lights)
        Each.bPhotoChannel = true;
    Stage.bPhotoBloom = true;
    return Stage;
}

std::array<uint8_t, 4> ZvkLabelColour(const hv::LinearColor& Colour)
{
    // Clamping comes first so that the cast stays within 0 to 255: 0.5 becomes 128, and 1.0 gives
    // 255.5, cut to 255.
    const auto Channel = [](float Value) { return static_cast<uint8_t>(std::clamp(Value, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {Channel(Colour.R), Channel(Colour.G), Channel(Colour.B), Channel(Colour.A)};
}

FZvkStage ZvkRackStage(const FZvkStageFrame& Frame, int32_t View, double WorldScale, const FZvkTextWidth& MeasureWidth)
{
    const double S = WorldScale;
    FZvkStage Stage;
    Stage.FieldOfView = 40.0f;
    std::array<std::vector<FRackEntry>, 3> Rows;
    for (int32_t Gun = 0; Gun < ZvkGunCount(); ++Gun)
    {
        const int32_t Kind = ZvkGunInfoAt(Gun).ModelKind;
        Rows[RackRowOf(Gun)].push_back({Gun, Kind, ZvkWeaponModelBounds(ZvkBuildWeaponModel(Kind))});
    }
    // One column width per row size; rows of three or more share one.
    std::array<double, 4> ColumnWidth{};
    std::array<double, 3> RowHeight{};
    double Total = 0.0;
    for (size_t Row = 0; Row < Rows.size(); ++Row)
    {
        if (Rows[Row].empty())
            continue;
        for (const FRackEntry& Entry : Rows[Row])
        {
            RowHeight[Row] = std::max(RowHeight[Row], Entry.Bounds.Extent().Z);
            double& Column = ColumnWidth[std::min<size_t>(Rows[Row].size(), 3)];
            Column = std::max(Column, Entry.Bounds.Extent().X);
        }
        // Each filled row takes its tallest gun plus 17.98 for the gap and labels; the placing
        // loop must step down by the same amount, or the rows leave the centre.
        Total += RowHeight[Row] + 17.98;
    }
    Total -= 9.0;
    double Width = 0.0;
    for (const std::vector<FRackEntry>& Row : Rows)
        if (!Row.empty())
            Width = std::max(Width, static_cast<double>(Row.size()) * (ColumnWidth[std::min<size_t>(Row.size(), 3)] + 16.0) - 16.0);
    const double HalfFov = std::tan(Stage.FieldOfView * 0.5 * DegreesToRadians);
    // The rack is drawn at 0.3125 of the world scale and stands at 0.3125 of this distance, so it
    // fills the view as a full-size one would at D0.
    const double D0 = std::max(0.5813953 * Width, 1.0335917 * Total) / HalfFov * S;
    const double M = 0.3125 * S;
    const hv::Vector3 R = Frame.Eye + Frame.Forward * (0.3125 * D0);
    Stage.LabelHolder = R;
    Stage.LabelFacing = {0.0, std::atan2(Frame.Forward.Y, Frame.Forward.X) / DegreesToRadians, 0.0};
    double Top = Total * 0.5;
    for (size_t Row = 0; Row < Rows.size(); ++Row)
    {
        const size_t Count = Rows[Row].size();
        const double Column = ColumnWidth[std::min<size_t>(Count, 3)] + 16.0;
        for (size_t At = 0; At < Count; ++At)
        {
            const FRackEntry& Entry = Rows[Row][At];
            // Centres the row about the middle: four guns stand at -1.5, -0.5, 0.5 and 1.5
            // columns.
            const hv::Vector3 Across = Frame.Right * (M * (static_cast<double>(At) - (static_cast<double>(Count) - 1.0) * 0.5) * Column);
            const hv::Vector3 Centre = R + Up(M * (Top - RowHeight[Row] * 0.5)) + Across;
            Stage.Guns.push_back({Entry.Kind, ZvkPlaceByCentre(Centre, Frame.ModelRotation, Entry.Bounds.Centre(), M), Frame.ModelRotation, M});
            const FZvkGunInfo& Gun = ZvkGunInfoAt(Entry.Gun);
            const double LabelSize = 1.4375 * S;
            const auto Measured = [&](const std::string& Text, double Fallback) {
                // MeasureWidth may be empty, and calling an empty std::function throws, so it is
                // tested first.
                const double Width = MeasureWidth ? MeasureWidth(Text, LabelSize) : 0.0;
                return Width > 1e-4 ? Width : Fallback;
            };
            const std::string ShortName = Gun.ShortName;
            const std::string Name = Gun.Name;
            const double Y = Measured(ShortName, 1.8687499 * S);
            const double N = Measured(Name, 0.790625 * S * static_cast<double>(Name.size()));
            const hv::Vector3 Labels = R + Up(M * (Top - RowHeight[Row] - 3.0)) + Across;
            // Both texts and the 0.8625 * S between them are centred as one line. With Y 2, N 8
            // and S 1 the short name starts 5.43 left of the middle and the name 2.86 after that.
            const hv::Vector3 ShortStart = Labels - Frame.Right * ((Y + N) * 0.5 + 0.43125 * S);
            Stage.Labels.push_back({ShortName, ShortStart, ZvkLabelColour(ZvkGunAccentColor(Entry.Gun)), LabelSize});
            Stage.Labels.push_back({Name, ShortStart + Frame.Right * (Y + 0.8625 * S), {179, 189, 204, 255}, LabelSize});
            // The plate lies slightly farther from the camera than the text so that it does not
            // cover it, and lower because the labels hang down from their top edge.
            Stage.Cards.push_back({Labels + Frame.Forward * (0.25 * M) - Up(0.805 * S), Frame.Right * ((Y + N) * 0.5 + 1.078125 * S), Up(1.193125 * S), RackPlate});
        }
        if (Count > 0)
            Top -= 17.98 + RowHeight[Row];
    }
    if (View == 1)
    {
        // This is 1.25 times the backdrop's distance from the eye, 7.5 * S + 0.3125 * D0, times
        // HalfFov, so the card reaches a quarter past the view at its depth.
        const double P = (9.375 * S + 0.390625 * D0) * HalfFov;
        Stage.Cards.push_back({R + Frame.Forward * (7.5 * S), Frame.Right * P, Up(0.7 * P), RackBackdrop});
        const double Dw = 0.3125 * D0;
        // The proportions match the photo studio's key light, with Dw as the distance: radius 4
        // Dw, soft radius 0.2 Dw and source three fifths of that.
        Stage.Lights.push_back({R - Frame.Forward * (0.55 * Dw) - Frame.Right * (0.4 * Dw) + Up(0.45 * Dw), 2.6f, static_cast<float>(1.25 * D0),
                                static_cast<float>(0.0625 * D0), static_cast<float>(0.0375 * D0), KeyLight});
    }
    return Stage;
}

std::string ZvkGunPhotoFileName(int32_t Index)
{
    // Index goes on without the clamp ZvkPhotoStage applies; PhotoStep asks only for indices below
    // ZvkGunCount.
    return "T_gun_" + std::string(ZvkGunInfoAt(Index).Id) + ".png";
}
