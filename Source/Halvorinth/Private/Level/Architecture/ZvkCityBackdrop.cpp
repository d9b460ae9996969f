/*
 * Builds a ring of towers, arches and open loops around a course and shows it as a mesh of four
 * sections. The geometry function widens the course bounds into a protected area, then lays out
 * its four sides in turn, drawing sizes from one random stream seeded by the palette key. Elements
 * are described in map units in a local frame and scaled when their points are placed. If a vertex
 * lands in the protected area the whole result is dropped. The actor clears its old state first,
 * then moves the sections into its mesh and keeps their materials.
 */
#include "Game/Level/Public/ZvkCityBackdrop.h"

#include "Game/Level/Architecture/ZvkCityMeshBuilder.h"
#include "Game/Level/Architecture/ZvkCitySeed.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkRandomStream.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace
{
const hv::CompiledInRecord GBackdropRecord(12, "/Script/Halvorinth",
                                           [](hv::PackageBuilder& Package) {
                                               Package.Class<AZvkCityBackdrop>("ZvkCityBackdrop").Flags(hv::ClassTransient);
                                           });

// These values index the geometry sections, SectionMaterials and the mesh component's sections
// alike, so their order must match in all of them.
enum : int32_t
{
    Walls = 0,
    Glass = 1,
    BrightLights = 2,
    DimLights = 3,
};

constexpr double LargestCoordinate = 100000000.0;
// Both light sections load the same parent; their different brightness is set in
// ZvkMakeBackdropMaterial.
constexpr std::array<const char*, ZvkBackdropSectionCount> SectionMaterials{
    "/Game/Materials/City/MI_city_tower.MI_city_tower", "/Game/Materials/City/MI_city_glass.MI_city_glass",
    "/Game/Materials/City/M_CityLight.M_CityLight", "/Game/Materials/City/M_CityLight.M_CityLight"};
constexpr const char* DefaultSurface = "/Game/Materials/M_DefaultSurface.M_DefaultSurface";

// A placed element's frame: local (u, v, z) in map units lies at
// Origin + (u U + v V + z Z) s.
struct FFrame
{
    hv::Vector3 Origin;
    hv::Vector3 U;
    hv::Vector3 V;
    double Scale = 1.0;

    // The scale applies to the local offset, not to Origin, which is already in engine units. With
    // Scale 2 and U along x, local (100, 0, 50) lies at Origin + (200, 0, 100).
    hv::Vector3 At(double LocalU, double LocalV, double LocalZ) const
    {
        return Origin + (U * LocalU + V * LocalV + hv::Vector3{0.0, 0.0, LocalZ}) * Scale;
    }
    // Leaves out Origin and Scale, and does not normalise: the result is as long as the local
    // vector given.
    hv::Vector3 Direction(double LocalU, double LocalV, double LocalZ) const
    {
        return U * LocalU + V * LocalV + hv::Vector3{0.0, 0.0, LocalZ};
    }
};

struct FLocal
{
    double U = 0.0;
    double V = 0.0;
    double Z = 0.0;
};

// Five rings from base to top, as fractions of the tower's height, half width and half depth. A
// tower 10000 high has rings at 0, 1100, 7600, 9200 and 10000. AddTowerWindows has constants
// worked out from rings 1 and 2, so changes here must be carried over there.
constexpr std::array<double, 5> LevelHeights{0.0, 0.11, 0.76, 0.92, 1.0};
constexpr std::array<double, 5> LevelWidths{1.0, 0.94, 0.87, 0.69, 0.57};
constexpr std::array<double, 5> LevelDepths{1.0, 0.94, 0.9, 0.75, 0.7};

// A rectangle with cut corners, shifted along U by Lean. Corners run anticlockwise in (U, V) from
// the -V side, so even sides are the main faces and odd sides the cut corners. Half sizes 400 and
// 300 give a cut of 66, and side 0 then runs from -334 to 334 at V = -300. The roof quads and the
// glass choice rely on this order.
std::array<FLocal, 8> Octagon(double HalfWidth, double HalfDepth, double Lean, double Height)
{
    const double Cut = 0.22 * std::min(HalfWidth, HalfDepth);
    const std::array<std::array<double, 2>, 8> Corners{{{Cut - HalfWidth, -HalfDepth},
                                                        {HalfWidth - Cut, -HalfDepth},
                                                        {HalfWidth, Cut - HalfDepth},
                                                        {HalfWidth, HalfDepth - Cut},
                                                        {HalfWidth - Cut, HalfDepth},
                                                        {Cut - HalfWidth, HalfDepth},
                                                        {-HalfWidth, HalfDepth - Cut},
                                                        {-HalfWidth, Cut - HalfDepth}}};
    std::array<FLocal, 8> Ring;
    for (size_t Corner = 0; Corner < 8; ++Corner)
        Ring[Corner] = {Corners[Corner][0] + Lean, Corners[Corner][1], Height};
    return Ring;
}

class FSkylineBuilder
{
public:
    FSkylineBuilder(hv::RandomStream& InStream) : Mesh(ZvkBackdropSectionCount, ZvkBackdropTriangleLimit), Stream(InStream) {}

    void AddTower(const FFrame& Frame, double Width, double Depth, double Height, int32_t Index);
    void AddStructure(const FFrame& Frame, double HalfLength, double BaseHeight, bool bLoop);

    FZvkCityMeshBuilder Mesh;

private:
    hv::Vector3 At(const FFrame& Frame, const FLocal& Point) const { return Frame.At(Point.U, Point.V, Point.Z); }
    void AddTowerWalls(const FFrame& Frame, const std::array<std::array<FLocal, 8>, 5>& Levels);
    void AddTowerRibs(const FFrame& Frame, const std::array<std::array<FLocal, 8>, 5>& Levels, const std::array<double, 5>& HalfWidths,
                      const std::array<double, 5>& HalfDepths, const std::array<double, 5>& Leans);
    void AddTowerWindows(const FFrame& Frame, double Width, double Depth, double Height, double Lean);

    hv::RandomStream& Stream;
};

// Width and Depth are half sizes, as the rings use them unhalved. Index picks the lean through its
// remainder by 3: toward -U, upright or toward +U.
void FSkylineBuilder::AddTower(const FFrame& Frame, double Width, double Depth, double Height, int32_t Index)
{
    const double Lean = static_cast<double>(Index % 3 - 1) * Width;
    std::array<std::array<FLocal, 8>, 5> Levels;
    std::array<double, 5> HalfWidths{}, HalfDepths{}, Leans{};
    for (size_t Level = 0; Level < 5; ++Level)
    {
        HalfWidths[Level] = Width * LevelWidths[Level];
        HalfDepths[Level] = Depth * LevelDepths[Level];
        // The shift grows evenly per ring and reaches 0.17 of Lean at the top; the mast below uses
        // that same 0.17 to stand on the middle of the roof.
        Leans[Level] = static_cast<double>(Level) * 0.0425 * Lean;
        Levels[Level] = Octagon(HalfWidths[Level], HalfDepths[Level], Leans[Level], LevelHeights[Level] * Height);
    }
    AddTowerWalls(Frame, Levels);
    const std::array<FLocal, 8>& Top = Levels[4];
    const hv::Vector3 Up = Frame.Direction(0.0, 0.0, 1.0);
    // Three quads fill the octagonal roof: a glass strip from front to back and a wall piece on
    // either side of it.
    Mesh.AddQuad(Glass, At(Frame, Top[0]), At(Frame, Top[1]), At(Frame, Top[4]), At(Frame, Top[5]), Up);
    Mesh.AddQuad(Walls, At(Frame, Top[1]), At(Frame, Top[2]), At(Frame, Top[3]), At(Frame, Top[4]), Up);
    Mesh.AddQuad(Walls, At(Frame, Top[5]), At(Frame, Top[6]), At(Frame, Top[7]), At(Frame, Top[0]), Up);
    AddTowerRibs(Frame, Levels, HalfWidths, HalfDepths, Leans);
    AddTowerWindows(Frame, Width, Depth, Height, Lean);
    // Here the remainder is 0, so the masts stand on towers that lean toward -U. The light begins
    // at 220 above the roof, where the mast ends.
    if (Index % 3 == 0)
    {
        const hv::Vector3 Away = Frame.Direction(0.0, 1.0, 0.0);
        Mesh.AddBox(Glass, Frame.At(0.17 * Lean, 0.0, Height), Frame.At(0.17 * Lean, 0.0, Height + 220.0), 14.0 * Frame.Scale,
                    14.0 * Frame.Scale, Away);
        Mesh.AddBox(DimLights, Frame.At(0.17 * Lean, 0.0, Height + 220.0), Frame.At(0.17 * Lean, 0.0, Height + 240.0), 7.0 * Frame.Scale,
                    7.0 * Frame.Scale, Away);
    }
}

void FSkylineBuilder::AddTowerWalls(const FFrame& Frame, const std::array<std::array<FLocal, 8>, 5>& Levels)
{
    for (size_t Level = 0; Level < 4; ++Level)
        for (size_t Side = 0; Side < 8; ++Side)
        {
            const FLocal& Start = Levels[Level][Side];
            const FLocal& End = Levels[Level][(Side + 1) % 8];
            // The edge's midpoint, seen from the frame's axis, serves as the outward direction.
            // The lean is part of it but cannot turn it inward: at ring 3 the shift is at most
            // 0.1275 of Width against a half width of 0.69.
            const hv::Vector3 Outward = Frame.Direction((Start.U + End.U) * 0.5, (Start.V + End.V) * 0.5, 0.0);
            // The cut corners are glass all the way up, and the top tier, from 0.92 of the height,
            // is glass on all sides.
            const int32_t Section = (Side % 2 == 1 || Level == 3) ? Glass : Walls;
            Mesh.AddQuad(Section, At(Frame, Start), At(Frame, End), At(Frame, Levels[Level + 1][(Side + 1) % 8]),
                         At(Frame, Levels[Level + 1][Side]), Outward);
        }
}

void FSkylineBuilder::AddTowerRibs(const FFrame& Frame, const std::array<std::array<FLocal, 8>, 5>& Levels,
                                   const std::array<double, 5>& HalfWidths, const std::array<double, 5>& HalfDepths,
                                   const std::array<double, 5>& Leans)
{
    // V points away from the course in the frames built below, so -V is the face seen from it.
    const hv::Vector3 TowardCourse = Frame.Direction(0.0, -1.0, 0.0);
    // Each rib: a wide base, a narrower fin 3 nearer the course, a light 5 nearer.
    struct FRibPart
    {
        double Offset;
        double Width;
        double Height;
        int32_t Section;
    };
    constexpr std::array<FRibPart, 3> Parts{{{0.0, 29.0, 3.0, Walls}, {3.0, 13.0, 3.0, Glass}, {5.0, 4.5, 2.0, BrightLights}}};
    // Two ribs, at 0.58 of the half width to either side. The corner cut takes at most 0.22 of it,
    // so they stay on the flat front face. The lowest tier has none.
    for (const double Fraction : {-0.58, 0.58})
        for (size_t Tier = 1; Tier <= 3; ++Tier)
            for (const FRibPart& Part : Parts)
            {
                // Each end takes width, depth and lean from its own ring, so the rib follows the
                // taper and meets the next tier's piece. The 1.8 holds it just in front of the
                // wall.
                const hv::Vector3 Low = Frame.At(Fraction * HalfWidths[Tier] + Leans[Tier], -HalfDepths[Tier] - 1.8 - Part.Offset,
                                                 Levels[Tier][0].Z);
                const hv::Vector3 High = Frame.At(Fraction * HalfWidths[Tier + 1] + Leans[Tier + 1],
                                                  -HalfDepths[Tier + 1] - 1.8 - Part.Offset, Levels[Tier + 1][0].Z);
                Mesh.AddBox(Part.Section, Low, High, Part.Width * Frame.Scale, Part.Height * Frame.Scale, TowardCourse);
            }
}

// Window rows lie between 0.15 and about 0.706 of the height, inside the tier from ring 1 (0.11)
// to ring 2 (0.76).
void FSkylineBuilder::AddTowerWindows(const FFrame& Frame, double Width, double Depth, double Height, double Lean)
{
    const hv::Vector3 TowardCourse = Frame.Direction(0.0, -1.0, 0.0);
    for (int32_t Row = 0; Row < 24; ++Row)
    {
        const double R = static_cast<double>(Row);
        const double Z = (0.15 + 0.0241667 * R) * Height;
        // How far the row is up that tier: (0.15 - 0.11) / 0.65 = 0.0615385 for row 0, and
        // 0.0241667 / 0.65 = 0.0371795 more per row. Half width, face and lean are interpolated
        // with it, so the windows follow the sloping wall; 2.1 keeps them in front of it.
        const double F = 0.0615385 + 0.0371795 * R;
        const double HalfWidth = 0.94 * Width + F * (0.87 * Width - 0.94 * Width);
        const double Face = -(0.94 * Depth + F * (0.9 * Depth - 0.94 * Depth)) - 2.1;
        // The rings' own lean, 0.0425 + 0.0425 * F, multiplied out per row.
        const double RowLean = (0.0451154 + 0.00158013 * R) * Lean;
        for (int32_t Column = -2; Column <= 2; ++Column)
        {
            // A dark window uses one draw and a lit one two. The stream is shared, so a change to
            // the number or order of draws here alters the towers that come after.
            if (Stream.GetFraction() > 0.39f)
                continue;
            const double WindowHalfWidth = 10.0 + 19.0 * static_cast<double>(Stream.GetFraction());
            const double Centre = static_cast<double>(Column) * 0.18 * HalfWidth + RowLean;
            Mesh.AddQuad(DimLights, Frame.At(Centre - WindowHalfWidth, Face, Z), Frame.At(Centre + WindowHalfWidth, Face, Z),
                         Frame.At(Centre + WindowHalfWidth, Face, Z + 9.0), Frame.At(Centre - WindowHalfWidth, Face, Z + 9.0), TowardCourse);
        }
    }
}

// Sweeps 64 boxes along a path and stands it on two feet. The arch rises in the U-Z plane from
// +HalfLength over a peak 0.68 HalfLength above BaseHeight to -HalfLength. The loop lies nearly
// level, 0.42 as deep as it is long, and waves up and down by 85.
void FSkylineBuilder::AddStructure(const FFrame& Frame, double HalfLength, double BaseHeight, bool bLoop)
{
    const hv::Vector3 SideDirection = bLoop ? Frame.Direction(0.0, 0.0, 1.0) : Frame.Direction(0.0, -1.0, 0.0);
    const auto PathPoint = [&](double Angle)
    {
        return bLoop ? FLocal{HalfLength * std::cos(Angle), 0.42 * HalfLength * std::sin(Angle), BaseHeight + 85.0 * std::sin(2.0 * Angle)}
                     : FLocal{HalfLength * std::cos(Angle), 0.0, BaseHeight + 0.68 * HalfLength * std::sin(Angle)};
    };
    const auto PathAngle = [&](int32_t Index)
    {
        // The loop runs from -28 to 250 degrees, 64 steps of about 4.34, and stays open on the
        // side toward the course. The arch covers 0 to 180 degrees.
        return bLoop ? -0.4886922 + 0.0758127 * static_cast<double>(Index) : static_cast<double>(Index) * std::numbers::pi / 64.0;
    };
    // Puts the bright strip above the loop's deck or on the arch's course side, and the dim strip
    // opposite.
    const hv::Vector3 Lift = SideDirection * (34.0 * Frame.Scale);
    hv::Vector3 Previous = At(Frame, PathPoint(PathAngle(0)));
    for (int32_t Index = 1; Index <= 64; ++Index)
    {
        const hv::Vector3 Current = At(Frame, PathPoint(PathAngle(Index)));
        Mesh.AddBox(Glass, Previous, Current, 118.0 * Frame.Scale, 62.0 * Frame.Scale, SideDirection);
        Mesh.AddBox(BrightLights, Previous + Lift, Current + Lift, 5.5 * Frame.Scale, 3.0 * Frame.Scale, SideDirection);
        Mesh.AddBox(DimLights, Previous - Lift, Current - Lift, 4.0 * Frame.Scale, 3.0 * Frame.Scale, SideDirection);
        Previous = Current;
    }
    const hv::Vector3 Away = Frame.Direction(0.0, 1.0, 0.0);
    // The loop's feet stand at 32 and 205 degrees, both within its swept part. Taking them from
    // PathPoint includes the wave, so they end about 76 and 65 above BaseHeight, at the path
    // itself.
    const std::array<FLocal, 2> Feet = bLoop ? std::array<FLocal, 2>{PathPoint(32.0 * std::numbers::pi / 180.0), PathPoint(205.0 * std::numbers::pi / 180.0)}
                                             : std::array<FLocal, 2>{FLocal{HalfLength, 0.0, BaseHeight}, FLocal{-HalfLength, 0.0, BaseHeight}};
    for (const FLocal& Foot : Feet)
        Mesh.AddBox(Walls, Frame.At(Foot.U, Foot.V, 0.0), At(Frame, Foot), 110.0 * Frame.Scale, 130.0 * Frame.Scale, Away);
}

// The negated comparison and the finite checks turn away NaN as well as zero, negative and huge
// values before they reach the divisions and the integer cast for the tower count.
bool BoundsUsable(const FZvkCityBounds& Bounds, float WorldScale)
{
    if (!Bounds.bValid || !std::isfinite(WorldScale) || !(WorldScale > 0.0f))
        return false;
    for (const hv::Vector3& Corner : {Bounds.Min, Bounds.Max})
        for (const double Coordinate : {Corner.X, Corner.Y, Corner.Z})
            if (!std::isfinite(Coordinate) || std::abs(Coordinate) > LargestCoordinate)
                return false;
    return true;
}

// Judged from above by the vertices: height plays no part, and a vertex exactly on the border
// counts as inside.
bool ReachesInto(const std::vector<hv::ProceduralMeshSection>& Sections, const FZvkCityBounds& Area)
{
    for (const hv::ProceduralMeshSection& Section : Sections)
        for (const hv::Vector3& Vertex : Section.Vertices)
            if (Vertex.X >= Area.Min.X && Vertex.X <= Area.Max.X && Vertex.Y >= Area.Min.Y && Vertex.Y <= Area.Max.Y)
                return true;
    return false;
}

// The margin is 1000 map units in x and y; z keeps the course's own range. The geometry function
// and Build both use this, so the stored area is the one that was tested.
FZvkCityBounds ProtectedAreaOf(const FZvkCityBounds& Bounds, double Scale)
{
    const hv::Vector3 Margin{1000.0 * Scale, 1000.0 * Scale, 0.0};
    return {Bounds.Min - Margin, Bounds.Max + Margin, true};
}

// Blends first, then multiplies, alpha included. With Amount 0 the second colour has no effect and
// the result is From * Times.
hv::LinearColor Mix(const hv::LinearColor& From, const hv::LinearColor& To, float Amount, float Times = 1.0f)
{
    return {Times * (From.R + Amount * (To.R - From.R)), Times * (From.G + Amount * (To.G - From.G)),
            Times * (From.B + Amount * (To.B - From.B)), Times * (From.A + Amount * (To.A - From.A))};
}
}

FZvkBackdropGeometry ZvkBuildCityBackdropGeometry(const FZvkCityBounds& Bounds, float WorldScale, const FZvkCityPalette& Palette)
{
    FZvkBackdropGeometry Result;
    if (!BoundsUsable(Bounds, WorldScale))
        return Result;
    const double Scale = WorldScale;
    const FZvkCityBounds Area = ProtectedAreaOf(Bounds, Scale);
    const double Width = Area.Max.X - Area.Min.X;
    const double Depth = Area.Max.Y - Area.Min.Y;
    // The ground of the backdrop lies 1500 map units below the lowest point of the course.
    const hv::Vector3 Centre{(Area.Min.X + Area.Max.X) * 0.5, (Area.Min.Y + Area.Max.Y) * 0.5, Bounds.Min.Z - 1500.0 * Scale};
    // Divided back to map units, since the limits below and the frames' local coordinates are in
    // them. A course 1000 high gives a tower limit of 8500 and structures based at 3400.
    const double CourseHeight = (Bounds.Max.Z - Bounds.Min.Z) / Scale;
    const double TowerLimit = std::clamp(CourseHeight + 7500.0, 8000.0, 18000.0);
    const double StructureHeight = std::min(CourseHeight + 2400.0, 12000.0);

    // The seed comes from the palette key alone, so the same key, bounds and scale give the same
    // skyline.
    hv::RandomStream Stream(static_cast<int32_t>(ZvkCitySeedFromKey(Palette.Key)));
    FSkylineBuilder Builder(Stream);
    // U runs along a side and V points away from the course. Each pair is a quarter turn of the
    // one before, which keeps U, V and up right-handed and the octagon's corner order the same on
    // all sides.
    const std::array<std::array<hv::Vector3, 2>, 4> SideAxes{{{hv::Vector3{1.0, 0.0, 0.0}, hv::Vector3{0.0, 1.0, 0.0}},
                                                              {hv::Vector3{0.0, -1.0, 0.0}, hv::Vector3{1.0, 0.0, 0.0}},
                                                              {hv::Vector3{-1.0, 0.0, 0.0}, hv::Vector3{0.0, -1.0, 0.0}},
                                                              {hv::Vector3{0.0, 1.0, 0.0}, hv::Vector3{-1.0, 0.0, 0.0}}}};
    for (int32_t Side = 0; Side < 4; ++Side)
    {
        const hv::Vector3& U = SideAxes[static_cast<size_t>(Side)][0];
        const hv::Vector3& V = SideAxes[static_cast<size_t>(Side)][1];
        const bool bAlongX = Side % 2 == 0;
        const double Length = bAlongX ? Width : Depth;
        const double Across = bAlongX ? Depth : Width;
        // One tower for each 2400 map units begun, from 3 to 7: a length of 10000 gives 5, and up
        // to 7200 gives 3.
        const int32_t Count = std::clamp(static_cast<int32_t>(std::ceil(Length / Scale / 2400.0)), 3, 7);
        for (int32_t Tower = 0; Tower < Count; ++Tower)
        {
            const double F1 = Stream.GetFraction();
            const double F2 = Stream.GetFraction();
            const double F3 = Stream.GetFraction();
            const double TowerWidth = 275.0 + 275.0 * F1;
            const double Setback = 240.0 * F2;
            const double TowerDepth = 250.0 + Setback;
            const double TowerHeight = 0.52 * TowerLimit + 0.48 * TowerLimit * F3;
            // The middle of equal slots: a length of 9000 with 4 towers gives -3375, -1125, 1125
            // and 3375.
            const double Along = -Length * 0.5 + (static_cast<double>(Tower) + 0.5) / static_cast<double>(Count) * Length;
            // Setback is in both the distance and the half depth, so it cancels at the front: the
            // base face stands 950 - 250 = 700 map units outside the protected area. Odd towers
            // stand 1350 further back, at 2050.
            const double Out = Across * 0.5 + (950.0 + Setback + (Tower % 2 == 1 ? 1350.0 : 0.0)) * Scale;
            const FFrame Frame{Centre + U * Along + V * Out, U, V, Scale};
            Builder.AddTower(Frame, TowerWidth, TowerDepth, TowerHeight, Side + Tower);
            ++Result.Towers;
        }
        const double Shift = (bAlongX ? 0.1 : -0.14) * Length;
        const FFrame Frame{Centre + U * Shift + V * (Across * 0.5 + 2400.0 * Scale), U, V, Scale};
        // The x sides get arches and the y sides loops. A loop reaches at most 0.42 * 3500 = 1470
        // toward the course, less than the 2400 its centre stands off.
        Builder.AddStructure(Frame, std::clamp(0.18 * Length / Scale, 1800.0, 3500.0), std::max(StructureHeight, 3000.0), !bAlongX);
    }
    Result.Sections = std::move(Builder.Mesh.GetSections());
    Result.Triangles = Builder.Mesh.GetTriangleCount();
    // A single vertex inside drops the whole skyline; the false flag tells Build's caller why
    // there are no towers.
    if (ReachesInto(Result.Sections, Area))
        return FZvkBackdropGeometry{{}, 0, 0, false};
    return Result;
}

// Section indexes the material table directly and must be from 0 to 3. If its material does not
// load, the default surface becomes the parent.
std::shared_ptr<hv::MaterialInstanceDynamic> ZvkMakeBackdropMaterial(int32_t Section, const FZvkCityPalette& Palette, hv::Object* Outer)
{
    std::shared_ptr<hv::MaterialInterface> Parent = hv::LoadAsset<hv::MaterialInterface>(SectionMaterials[static_cast<size_t>(Section)]);
    if (!Parent)
        Parent = hv::LoadAsset<hv::MaterialInterface>(DefaultSurface);
    std::shared_ptr<hv::MaterialInstanceDynamic> Material = hv::MaterialInstanceDynamic::Create(Parent, Outer);
    const hv::LinearColor& Tower = Palette.Colors[4];
    const hv::LinearColor& Accent = Palette.Colors[6];
    if (Section == Walls || Section == Glass)
    {
        const hv::LinearColor Base = Section == Walls ? hv::LinearColor{0.027f, 0.041f, 0.06f, 1.0f} : hv::LinearColor{0.068f, 0.088f, 0.116f, 1.0f};
        Material->SetVectorParameterValue("BaseColor", Mix(Base, Tower, 0.15f));
        Material->SetVectorParameterValue("SecondaryColor", Mix(Accent, {}, 0.0f, 0.024f));
        Material->SetScalarParameterValue("DetailStrength", 0.46f);
        Material->SetScalarParameterValue("EmissionStrength", 0.025f);
        Material->SetScalarParameterValue("PatternStyle", 0.0f);
        Material->SetScalarParameterValue("FacadeAmount", 0.0f);
        Material->SetScalarParameterValue("GlassAmount", Section == Walls ? 0.0f : 0.6f);
        Material->SetScalarParameterValue("SheenStrength", 0.04f);
    }
    else
    {
        // Both lights share one tint and differ in strength: an accent red of 1 blends to 0.838,
        // then becomes about 2.26 when bright and 0.52 when dim.
        Material->SetVectorParameterValue("LightColor", Mix(Accent, {0.46f, 0.76f, 1.0f, 1.0f}, 0.3f, Section == BrightLights ? 2.7f : 0.62f));
    }
    return Material;
}

AZvkCityBackdrop::AZvkCityBackdrop()
{
    Mesh = CreateDefaultSubobject<hv::ProceduralMeshComponent>("CityBackdrop");
    SetRootComponent(Mesh);
    Mesh->SetMobility(hv::ComponentMobility::Movable);
    Mesh->SetCollisionEnabled(false);
    Mesh->SetCastShadow(false);
    PrimaryActorTick.bCanEverTick = false;
}

AZvkCityBackdrop::~AZvkCityBackdrop() = default;

int32_t AZvkCityBackdrop::Build(const FZvkCityBounds& Bounds, float WorldScale, const FZvkCityPalette& Palette)
{
    // Old sections and results go first, so a build that yields nothing leaves an empty backdrop,
    // not the previous one.
    Mesh->ClearAllMeshSections();
    Materials.clear();
    ProtectedArea = {};
    TowerCount = 0;
    TriangleCount = 0;
    bBuildClear = true;
    FZvkBackdropGeometry Geometry = ZvkBuildCityBackdropGeometry(Bounds, WorldScale, Palette);
    bBuildClear = Geometry.bClear;
    // Zero is returned both for unusable bounds and for a skyline that reached into the protected
    // area; bBuildClear is false in the second case.
    if (Geometry.Towers == 0)
        return 0;
    ProtectedArea = ProtectedAreaOf(Bounds, WorldScale);
    for (int32_t Section = 0; Section < ZvkBackdropSectionCount; ++Section)
    {
        Materials.push_back(ZvkMakeBackdropMaterial(Section, Palette, this));
        Mesh->CreateMeshSection(Section, std::move(Geometry.Sections[static_cast<size_t>(Section)]));
        Mesh->SetMaterial(Section, Materials.back());
    }
    // The vertices are world positions.
    Mesh->SetUsingAbsoluteLocation(true);
    Mesh->SetUsingAbsoluteRotation(true);
    Mesh->SetUsingAbsoluteScale(true);
    // WorldScale and the course's position are already in the vertices, so the transform must stay
    // identity or they would be applied twice.
    Mesh->SetWorldTransform({});
    TriangleCount = Geometry.Triangles;
    TowerCount = Geometry.Towers;
    return TowerCount;
}
