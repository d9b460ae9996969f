/*
 * Turns the gates of a course into mesh sections. Gates come from two sources, face-mesh edges
 * with a "gate" shader and the volumes of a timer, and both become named axis-aligned boxes that
 * share one entry type. Drawn edges are grouped by name and nearness and then merged; timer
 * volumes are flattened into sheets whose side depends on where the player comes from. The section
 * builder then makes a panel for a timer entry and gathers corner brackets in one frame section
 * per name. Boxes stay in map units until vertices are written, and section numbers run on from
 * the caller's first free index.
 */
#include "Game/Level/Public/ZvkLevelGates.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
// How far, in map units, an edge's midpoint may lie outside a gate's box on an axis and still join
// that gate.
constexpr double DrawnGateReach = 300.0;
// The widest gap on an axis across which two boxes of one name are merged; a gap of exactly 200
// still merges.
constexpr double DrawnGateMergeGap = 200.0;
// A gate narrower than this in either direction of its panel is not built at all.
constexpr double SmallestGateSide = 32.0;
constexpr double BarHalfWidth = 2.4;

// Returns a reference, so that an axis chosen at run time can be assigned. An index other than 0
// or 1 means Z.
double& Axis(hv::Vector3& V, int Index)
{
    return Index == 0 ? V.X : Index == 1 ? V.Y : V.Z;
}

double Axis(const hv::Vector3& V, int Index)
{
    return Index == 0 ? V.X : Index == 1 ? V.Y : V.Z;
}

hv::Vector3 Vec(const float V[3])
{
    return {V[0], V[1], V[2]};
}

void Grow(FZvkGateEntry& Entry, const hv::Vector3& Point)
{
    Entry.Min = {std::min(Entry.Min.X, Point.X), std::min(Entry.Min.Y, Point.Y), std::min(Entry.Min.Z, Point.Z)};
    Entry.Max = {std::max(Entry.Max.X, Point.X), std::max(Entry.Max.Y, Point.Y), std::max(Entry.Max.Z, Point.Z)};
}

bool SameName(const std::string& A, const std::string& B)
{
    return hv::ZvkLowerAscii(A) == hv::ZvkLowerAscii(B);
}

// Both limits are exclusive: around a box that is still the single point 0, a midpoint at 299 on
// an axis is taken and one at 300 is not.
bool StrictlyInsideGrown(const FZvkGateEntry& Entry, const hv::Vector3& Point)
{
    for (int A = 0; A < 3; ++A)
        if (!(Axis(Point, A) > Axis(Entry.Min, A) - DrawnGateReach && Axis(Point, A) < Axis(Entry.Max, A) + DrawnGateReach))
            return false;
    return true;
}

bool Near(const FZvkGateEntry& First, const FZvkGateEntry& Second)
{
    for (int A = 0; A < 3; ++A)
    {
        // The distance between the two boxes on this axis, negative where they overlap. For 0..100
        // and 250..300 it is max(150, -300) = 150, which is near enough to merge.
        const double Gap = std::max(Axis(Second.Min, A) - Axis(First.Max, A), Axis(First.Min, A) - Axis(Second.Max, A));
        if (Gap > DrawnGateMergeGap)
            return false;
    }
    return true;
}

// Passes repeat until one merges nothing, because a box that has grown may now be near an entry it
// was compared with earlier. Timer entries stay apart, since their sheets stand for separate sides
// or volumes.
void MergeDrawnGates(std::vector<FZvkGateEntry>& Entries)
{
    for (bool bMerged = true; bMerged;)
    {
        bMerged = false;
        for (size_t J = 0; J < Entries.size(); ++J)
            for (size_t K = J + 1; K < Entries.size();)
            {
                if (!Entries[J].bFromTimer && !Entries[K].bFromTimer && SameName(Entries[J].Name, Entries[K].Name) && Near(Entries[J], Entries[K]))
                {
                    // Taking in both corners of the other box makes this one the union of the two.
                    Grow(Entries[J], Entries[K].Min);
                    Grow(Entries[J], Entries[K].Max);
                    // The next entry moves into slot K, so K advances only when nothing was
                    // erased. J lies below K and stays valid.
                    Entries.erase(Entries.begin() + static_cast<std::ptrdiff_t>(K));
                    bMerged = true;
                }
                else
                    ++K;
            }
    }
}

const char* VolumeName(int32_t Kind)
{
    return Kind == ZVK_TIMER_VOLUME_START ? "start" : Kind == ZVK_TIMER_VOLUME_FINISH ? "finish" : "checkpoint";
}

hv::Vector3 Centre(const zvk_timer_volume& Volume)
{
    return (Vec(Volume.mins) + Vec(Volume.maxs)) * 0.5;
}

// The centre of the volume a finish or checkpoint is reached from.
hv::Vector3 PreviousCentre(const FZvkTimerGateContext& Context, const zvk_timer_volume& Volume)
{
    const zvk_timer& Timer = *Context.Timer;
    // Checkpoints count from 0. With three of them the finish looks for number 2 and checkpoint 2
    // for number 1; checkpoint 0, or a finish without checkpoints, gives -1, which stands for the
    // start volume.
    const int32_t Wanted = Volume.kind == ZVK_TIMER_VOLUME_FINISH ? Timer.checkpoint_total - 1 : Volume.number - 1;
    const zvk_timer_volume* Start = nullptr;
    for (int32_t Index = 0; Index < Timer.volume_count; ++Index)
    {
        const zvk_timer_volume& Other = Timer.volumes[Index];
        if (Wanted >= 0 && Other.kind == ZVK_TIMER_VOLUME_CHECKPOINT && Other.number == Wanted)
            return Centre(Other);
        if (!Start && Other.kind == ZVK_TIMER_VOLUME_START)
            Start = &Other;
    }
    // A wanted checkpoint that is not in the list does not fall back to the start volume; it ends
    // at the start origin below, as does a timer without a start volume.
    if (Wanted < 0 && Start)
        return Centre(*Start);
    return Vec(Context.StartOrigin);
}

// Gives the box no thickness along FlatAxis by setting both its ends to Value; the other two axes
// keep the full extent of the volume.
FZvkGateEntry Flattened(const std::string& Name, const zvk_timer_volume& Volume, int FlatAxis, double Value)
{
    FZvkGateEntry Entry{Name, Vec(Volume.mins), Vec(Volume.maxs), true};
    Axis(Entry.Min, FlatAxis) = Value;
    Axis(Entry.Max, FlatAxis) = Value;
    return Entry;
}

void AppendTimerGates(const FZvkTimerGateContext& Context, const zvk_timer_volume& Volume, std::vector<FZvkGateEntry>& Out)
{
    const hv::Vector3 Min = Vec(Volume.mins);
    const hv::Vector3 Max = Vec(Volume.maxs);
    const hv::Vector3 Size = Max - Min;
    const std::string Name = std::string("gate/") + VolumeName(Volume.kind);
    // A start box of at least 32 units each way shows its four upright sides, so the start yaw
    // plays no part in it.
    if (Volume.kind == ZVK_TIMER_VOLUME_START && Size.X >= 32 && Size.Y >= 32 && Size.Z >= 32)
    {
        Out.push_back(Flattened(Name, Volume, 0, Min.X));
        Out.push_back(Flattened(Name, Volume, 0, Max.X));
        Out.push_back(Flattened(Name, Volume, 1, Min.Y));
        Out.push_back(Flattened(Name, Volume, 1, Max.Y));
        return;
    }
    // A low, wide volume becomes a level sheet half a unit above its top: with a top at 8 the
    // sheet lies at 8.5. This holds for all three kinds, as a start this low has failed the test
    // above.
    if (Context.bOriginalPresentation && Size.Z < 32 && Size.X >= 32 && Size.Y >= 32)
    {
        Out.push_back(Flattened(Name, Volume, 2, Max.Z + 0.5));
        return;
    }
    int FlatAxis = 0;
    bool bHigh = false;
    if (Volume.kind == ZVK_TIMER_VOLUME_START)
    {
        // A smaller start is marked on the one side the player faces. A yaw of 90 has its larger
        // part in the sine, which is positive, so the high Y side is used; a yaw of 180 gives the
        // low X side.
        const double Radians = Context.StartYaw * 3.14159265358979323846 / 180.0;
        const double Cos = std::cos(Radians);
        const double Sin = std::sin(Radians);
        FlatAxis = std::abs(Cos) >= std::abs(Sin) ? 0 : 1;
        bHigh = (FlatAxis == 0 ? Cos : Sin) >= 0.0;
    }
    else
    {
        // A finish or checkpoint is cut across its thinner horizontal axis, X on a tie, and shown
        // on the side it is reached from. A volume 16 by 256 whose predecessor lies at lower X
        // gets its sheet at Min.X.
        FlatAxis = Size.Y < Size.X ? 1 : 0;
        bHigh = Axis(PreviousCentre(Context, Volume), FlatAxis) > Axis(Centre(Volume), FlatAxis);
    }
    Out.push_back(Flattened(Name, Volume, FlatAxis, bHigh ? Axis(Max, FlatAxis) : Axis(Min, FlatAxis)));
}

// The axis to treat as the gate's depth. Comparisons are strict, so ties go to the earlier axis
// and a cube is taken as thin in X.
int ThinAxis(const hv::Vector3& Size)
{
    int Thin = Size.Y < Size.X ? 1 : 0;
    return Size.Z < Axis(Size, Thin) ? 2 : Thin;
}

FZvkGeometrySection Panel(const FZvkGateEntry& Entry, int Thin, int32_t Index, const FZvkGeometryOptions& Options)
{
    // The two axes of the panel follow Thin in cyclic order: Thin 1 gives P = 2 and Q = 0.
    // AppendBrackets uses the same rule.
    const int P = (Thin + 1) % 3;
    const int Q = (Thin + 2) % 3;
    FZvkGeometrySection Section;
    Section.Index = Index;
    Section.Shader = Entry.Name;
    Section.MaterialPath = ZvkMaterialInstancePath(Options.MaterialPath, "MI_", Entry.Name);
    const double Corners[4][2] = {{Axis(Entry.Min, P), Axis(Entry.Min, Q)}, {Axis(Entry.Max, P), Axis(Entry.Min, Q)},
                                  {Axis(Entry.Max, P), Axis(Entry.Max, Q)}, {Axis(Entry.Min, P), Axis(Entry.Max, Q)}};
    hv::Vector3 Normal;
    Axis(Normal, Thin) = 1.0;
    for (const auto& Corner : Corners)
    {
        hv::Vector3 Point;
        // A timer entry is flat along Thin, so its Min and Max agree here and one quad is enough.
        Axis(Point, Thin) = Axis(Entry.Min, Thin);
        Axis(Point, P) = Corner[0];
        Axis(Point, Q) = Corner[1];
        Section.Mesh.Vertices.push_back(ZvkMapToWorld(Point, Options.WorldScale));
        Section.Mesh.Normals.push_back(ZvkMapNormalToWorld(Normal));
    }
    // In the order of Corners, so U runs along P and V along Q, and the texture spans the panel
    // once whatever its size.
    Section.Mesh.UV0 = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Section.Mesh.Triangles = {0, 1, 2, 0, 2, 3};
    return Section;
}

// Puts two bars at each corner of the gate, both running inwards along its edges.
void AppendBrackets(hv::ProceduralMeshSection& Frame, const FZvkGateEntry& Entry, int Thin, double Scale)
{
    const int P = (Thin + 1) % 3;
    const int Q = (Thin + 2) % 3;
    const hv::Vector3 Size = Entry.Max - Entry.Min;
    // A drawn gate may have depth; its brackets sit halfway through it, so that it gets one frame
    // and not one per face.
    const double Mid = 0.5 * (Axis(Entry.Min, Thin) + Axis(Entry.Max, Thin));
    // A quarter of the side, up to a limit: 256 units give 64, while 1000 would give 250 and are
    // held to 170. Bars from opposite corners therefore leave at least half the side open.
    const double LengthP = std::min(0.25 * Axis(Size, P), 170.0);
    const double LengthQ = std::min(0.25 * Axis(Size, Q), 150.0);
    for (const bool bHighP : {false, true})
        for (const bool bHighQ : {false, true})
        {
            hv::Vector3 Corner;
            Axis(Corner, Thin) = Mid;
            Axis(Corner, P) = bHighP ? Axis(Entry.Max, P) : Axis(Entry.Min, P);
            Axis(Corner, Q) = bHighQ ? Axis(Entry.Max, Q) : Axis(Entry.Min, Q);
            hv::Vector3 AlongP = Corner;
            Axis(AlongP, P) += bHighP ? -LengthP : LengthP;
            hv::Vector3 AlongQ = Corner;
            Axis(AlongQ, Q) += bHighQ ? -LengthQ : LengthQ;
            ZvkAppendGateBar(Frame, Corner, AlongP, BarHalfWidth, 0.0, Scale);
            ZvkAppendGateBar(Frame, Corner, AlongQ, BarHalfWidth, 0.0, Scale);
        }
}

// The prefix is matched in any case but the rest keeps its spelling, so "Gate/Start" becomes
// "Start" and a name without the prefix is returned whole.
std::string FrameName(const std::string& GateName)
{
    return hv::ZvkLowerAscii(GateName).starts_with("gate/") ? GateName.substr(5) : GateName;
}
}

std::vector<FZvkGateEntry> ZvkDrawnGates(const zvk_face_mesh& Faces)
{
    std::vector<FZvkGateEntry> Entries;
    for (int32_t Index = 0; Index < Faces.edge_count; ++Index)
    {
        const zvk_mesh_edge& Edge = Faces.edges[Index];
        const std::string_view First = Edge.shader_first;
        const std::string_view Second = Edge.shader_second;
        if (!First.starts_with("gate") && !Second.starts_with("gate"))
            continue;
        // The first shader wins when both sides of the edge are gates.
        const std::string Name(First.starts_with("gate") ? First : Second);
        const hv::Vector3 Start = Vec(Edge.start);
        const hv::Vector3 End = Vec(Edge.end);
        const hv::Vector3 Middle = (Start + End) * 0.5;
        auto Found = std::find_if(Entries.begin(), Entries.end(),
                                  [&](const FZvkGateEntry& Entry) { return SameName(Entry.Name, Name) && StrictlyInsideGrown(Entry, Middle); });
        // A new gate begins as the edge's midpoint and grows to both ends below, which keeps Min
        // no greater than Max. Which gate an edge joins depends on the order of edges; the merge
        // at the end joins groups that this order kept apart.
        if (Found == Entries.end())
            Found = Entries.insert(Entries.end(), {Name, Middle, Middle, false});
        Grow(*Found, Start);
        Grow(*Found, End);
    }
    MergeDrawnGates(Entries);
    return Entries;
}

std::vector<FZvkGateEntry> ZvkTimerGates(const FZvkTimerGateContext& Context)
{
    std::vector<FZvkGateEntry> Entries;
    if (!Context.Timer)
        return Entries;
    for (int32_t Index = 0; Index < Context.Timer->volume_count; ++Index)
    {
        const zvk_timer_volume& Volume = Context.Timer->volumes[Index];
        if (Volume.kind == ZVK_TIMER_VOLUME_START || Volume.kind == ZVK_TIMER_VOLUME_FINISH || Volume.kind == ZVK_TIMER_VOLUME_CHECKPOINT)
            AppendTimerGates(Context, Volume, Entries);
    }
    return Entries;
}

std::vector<FZvkGeometrySection> ZvkBuildGateSections(const std::vector<FZvkGateEntry>& Entries, int32_t FirstSection, const FZvkGeometryOptions& Options)
{
    std::vector<FZvkGeometrySection> Sections;
    std::vector<FZvkGeometrySection> Frames;
    for (const FZvkGateEntry& Entry : Entries)
    {
        const hv::Vector3 Size = Entry.Max - Entry.Min;
        const int Thin = ThinAxis(Size);
        // Only the two sides across the depth are measured, since the depth of a sheet is 0.
        if (Axis(Size, (Thin + 1) % 3) < SmallestGateSide || Axis(Size, (Thin + 2) % 3) < SmallestGateSide)
            continue;
        // Drawn gates get brackets alone, as their brush faces are built with the other level
        // surfaces.
        if (Entry.bFromTimer)
            Sections.push_back(Panel(Entry, Thin, FirstSection + static_cast<int32_t>(Sections.size()), Options));
        // Gates whose names differ only in case share a frame section; the first spelling met
        // names its material.
        auto Frame = std::find_if(Frames.begin(), Frames.end(), [&](const FZvkGeometrySection& Made) { return SameName(Made.Shader, Entry.Name); });
        if (Frame == Frames.end())
        {
            Frame = Frames.insert(Frames.end(), FZvkGeometrySection{});
            Frame->Shader = Entry.Name;
            Frame->MaterialPath = ZvkMaterialInstancePath(Options.MaterialPath, "MI_frame_", FrameName(Entry.Name));
        }
        AppendBrackets(Frame->Mesh, Entry, Thin, Options.WorldScale);
    }
    // Frames are numbered after the last panel, so the panel numbers handed out above stay valid.
    // A frame that received no bars takes no number.
    for (FZvkGeometrySection& Frame : Frames)
        if (!Frame.Mesh.Vertices.empty())
        {
            Frame.Index = FirstSection + static_cast<int32_t>(Sections.size());
            Sections.push_back(std::move(Frame));
        }
    return Sections;
}

void ZvkAppendGateBar(hv::ProceduralMeshSection& Frame, const hv::Vector3& From, const hv::Vector3& To, double HalfWidth, double U0, double Scale)
{
    const hv::Vector3 D = ZvkUnitOrZero(To - From);
    if (!ZvkHasDirection(D))
        return;
    // The helper axis must not run along the bar or the cross product would vanish. Within about
    // 26 degrees of vertical, where D.Z passes 0.9, X stands in for Z.
    const hv::Vector3 Up = std::abs(D.Z) > 0.9 ? hv::Vector3{1.0, 0.0, 0.0} : hv::Vector3{0.0, 0.0, 1.0};
    const hv::Vector3 S = ZvkUnitOrZero(hv::Cross(D, Up));
    const hv::Vector3 R = ZvkUnitOrZero(hv::Cross(D, S));
    hv::Vector3 Rings[2][4];
    for (int Ring = 0; Ring < 2; ++Ring)
    {
        const hv::Vector3 Q = Ring == 0 ? From : To;
        // The corners lie on S and R themselves, so HalfWidth is the distance from the bar's
        // middle to a corner, not to a flat side.
        Rings[Ring][0] = Q + S * HalfWidth;
        Rings[Ring][1] = Q + R * HalfWidth;
        Rings[Ring][2] = Q - S * HalfWidth;
        Rings[Ring][3] = Q - R * HalfWidth;
    }
    // U grows by the bar's length in map units, so a pattern keeps its size on long and short
    // bars.
    ZvkAppendTube(Frame, Rings[0], Rings[1], S, U0, U0 + (To - From).Length(), Scale);
}
