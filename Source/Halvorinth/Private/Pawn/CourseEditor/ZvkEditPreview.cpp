/*
 * Turns one course piece into triangles for the editor's preview mesh. ZvkAddPiecePreview picks a
 * shape by kind: boxes go through AddLibraryBox and ZvkAddPreviewBox, ramps and rails work out
 * their own corners, and these paths meet in AddSolid, which emits six quads. Sizes are reckoned
 * in library units, and ToEngine scales them and flips y once a corner is known. Shapes are
 * appended to the caller's buffers, so several pieces can share one mesh.
 */
#include "Game/Pawn/CourseEditor/ZvkEditPreview.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double FloorDepth = 64.0;
constexpr double PitDepth = 256.0;
// This height and the two after it stand in when a piece's p6 is zero or negative; a positive p6
// wins.
constexpr double DefaultBlockHeight = 256.0;
constexpr double DefaultRampRise = 320.0;
// A preview rail stands higher than the ridge it grinds on, so it shows.
constexpr double DefaultRailTop = 130.0;
constexpr double RailHalfWidth = 14.0;
constexpr double RailHeight = 20.0;
constexpr double GateHeight = 448.0;
constexpr double GateHalfThickness = 8.0;
constexpr double SpawnHalfWidth = 24.0;
constexpr double SpawnHeight = 72.0;

hv::Vector3 ToEngine(double X, double Y, double Z, double Scale)
{
    return {X * Scale, -Y * Scale, Z * Scale};
}

// Bottom and top corners in turn round the solid, each top corner above its
// bottom one.
void AddSolid(FZvkPreviewBuffers& Buffers, const hv::Vector3 (&Bottom)[4], const hv::Vector3 (&Top)[4])
{
    // The bottom runs round the other way from the top, so the two faces point in opposite
    // directions.
    ZvkAddPreviewQuad(Buffers, Bottom[0], Bottom[3], Bottom[2], Bottom[1]);
    ZvkAddPreviewQuad(Buffers, Top[0], Top[1], Top[2], Top[3]);
    for (int Side = 0; Side < 4; ++Side)
    {
        // The wrap closes the solid: side 3 joins corner 3 back to corner 0.
        const int Next = (Side + 1) % 4;
        ZvkAddPreviewQuad(Buffers, Bottom[Side], Bottom[Next], Top[Next], Top[Side]);
    }
}

// An axis-aligned box given in library units.
void AddLibraryBox(FZvkPreviewBuffers& Buffers, double X0, double Y0, double Z0, double X1, double Y1, double Z1, double Scale)
{
    const hv::Vector3 A = ToEngine(X0, Y0, Z0, Scale);
    const hv::Vector3 B = ToEngine(X1, Y1, Z1, Scale);
    // Flipping y swaps which end is lower: y from 0 to 64 at scale 1 becomes 0 to -64. The corners
    // are therefore sorted again after the conversion, not before it.
    ZvkAddPreviewBox(Buffers, {std::min(A.X, B.X), std::min(A.Y, B.Y), std::min(A.Z, B.Z)},
                     {std::max(A.X, B.X), std::max(A.Y, B.Y), std::max(A.Z, B.Z)});
}

// A wedge rising from Base at the first point's end to Base + Rise at the
// second point's end, over a flat bottom FloorDepth below Base.
void AddRamp(FZvkPreviewBuffers& Buffers, const zvk_piece& Piece, double Base, double Scale)
{
    const double X0 = std::min(Piece.p0, Piece.p3), X1 = std::max(Piece.p0, Piece.p3);
    const double Y0 = std::min(Piece.p1, Piece.p4), Y1 = std::max(Piece.p1, Piece.p4);
    // A p7 of 1 forces the climb along x and 2 along y; with another value the longer side
    // decides, and a square climbs along x.
    const bool bAlongX = Piece.p7 == 1.0f || (Piece.p7 != 2.0f && X1 - X0 >= Y1 - Y0);
    const double Rise = Piece.p6 > 0.0f ? Piece.p6 : DefaultRampRise;
    const double Corners[4][2] = {{X0, Y0}, {X1, Y0}, {X1, Y1}, {X0, Y1}};
    const double FirstEnd = bAlongX ? Piece.p0 : Piece.p1;
    hv::Vector3 Bottom[4];
    hv::Vector3 Top[4];
    for (int Corner = 0; Corner < 4; ++Corner)
    {
        const double Along = Corners[Corner][bAlongX ? 0 : 1];
        // The exact comparison holds because the corners are copies of the piece's own
        // coordinates, with no arithmetic between. With p0 = 256, p3 = 0 and a climb along x, the
        // corners at x = 256 stay at Base and those at x = 0 are raised by Rise.
        const double Height = Along == FirstEnd ? Base : Base + Rise;
        Bottom[Corner] = ToEngine(Corners[Corner][0], Corners[Corner][1], Base - FloorDepth, Scale);
        Top[Corner] = ToEngine(Corners[Corner][0], Corners[Corner][1], Height, Scale);
    }
    AddSolid(Buffers, Bottom, Top);
}

// A beam over the segment, its top at each point's height plus the ridge.
void AddRail(FZvkPreviewBuffers& Buffers, const zvk_piece& Piece, double Scale)
{
    const double DX = Piece.p3 - Piece.p0, DY = Piece.p4 - Piece.p1;
    const double Length = std::sqrt(DX * DX + DY * DY);
    // Length is measured in plan only, so a vertical or nearly pointlike rail draws nothing, and
    // the division below never meets zero.
    if (Length < 1.0)
        return;
    // The offset is at right angles to the rail in plan: a rail running along +x gets (0, 14),
    // which makes the beam 28 wide.
    const double NX = -DY / Length * RailHalfWidth, NY = DX / Length * RailHalfWidth;
    const double Ridge = Piece.p6 > 0.0f ? Piece.p6 : DefaultRailTop;
    const double TopStart = Piece.p2 + Ridge, TopEnd = Piece.p5 + Ridge;
    const double Ends[4][3] = {{Piece.p0 - NX, Piece.p1 - NY, TopStart},
                               {Piece.p3 - NX, Piece.p4 - NY, TopEnd},
                               {Piece.p3 + NX, Piece.p4 + NY, TopEnd},
                               {Piece.p0 + NX, Piece.p1 + NY, TopStart}};
    hv::Vector3 Bottom[4];
    hv::Vector3 Top[4];
    for (int Corner = 0; Corner < 4; ++Corner)
    {
        Bottom[Corner] = ToEngine(Ends[Corner][0], Ends[Corner][1], Ends[Corner][2] - RailHeight, Scale);
        Top[Corner] = ToEngine(Ends[Corner][0], Ends[Corner][1], Ends[Corner][2], Scale);
    }
    AddSolid(Buffers, Bottom, Top);
}
}

void ZvkAddPreviewQuad(FZvkPreviewBuffers& Buffers, const hv::Vector3& A, const hv::Vector3& B, const hv::Vector3& C, const hv::Vector3& D)
{
    // Indices count from the vertices already present, so First must be read before the insert. A
    // second quad starts at 4 and adds 4, 5, 6 and 4, 6, 7.
    const int32_t First = static_cast<int32_t>(Buffers.Vertices.size());
    Buffers.Vertices.insert(Buffers.Vertices.end(), {A, B, C, D});
    Buffers.Triangles.insert(Buffers.Triangles.end(), {First, First + 1, First + 2, First, First + 2, First + 3});
}

void ZvkAddPreviewBox(FZvkPreviewBuffers& Buffers, const hv::Vector3& Min, const hv::Vector3& Max)
{
    const hv::Vector3 Bottom[4] = {{Min.X, Min.Y, Min.Z}, {Max.X, Min.Y, Min.Z}, {Max.X, Max.Y, Min.Z}, {Min.X, Max.Y, Min.Z}};
    const hv::Vector3 Top[4] = {{Min.X, Min.Y, Max.Z}, {Max.X, Min.Y, Max.Z}, {Max.X, Max.Y, Max.Z}, {Min.X, Max.Y, Max.Z}};
    AddSolid(Buffers, Bottom, Top);
}

void ZvkAddPiecePreview(FZvkPreviewBuffers& Buffers, const zvk_piece& Piece, double Scale)
{
    // The two points may be any opposite corners, so the extents are sorted here. Ramps and rails
    // get the piece itself, because there the order of the points matters.
    const double X0 = std::min(Piece.p0, Piece.p3), X1 = std::max(Piece.p0, Piece.p3);
    const double Y0 = std::min(Piece.p1, Piece.p4), Y1 = std::max(Piece.p1, Piece.p4);
    const double Base = std::min(Piece.p2, Piece.p5);
    switch (Piece.kind)
    {
    case ZVK_PIECE_FLOOR:
    case ZVK_PIECE_SLICK:
        return AddLibraryBox(Buffers, X0, Y0, Base - FloorDepth, X1, Y1, Base, Scale);
    case ZVK_PIECE_BLOCK:
        return AddLibraryBox(Buffers, X0, Y0, Base, X1, Y1, Base + (Piece.p6 > 0.0f ? Piece.p6 : DefaultBlockHeight), Scale);
    case ZVK_PIECE_RAMP:
        return AddRamp(Buffers, Piece, Base, Scale);
    case ZVK_PIECE_RAIL:
        return AddRail(Buffers, Piece, Scale);
    case ZVK_PIECE_START:
    case ZVK_PIECE_CHECKPOINT:
    case ZVK_PIECE_FINISH:
    {
        // A panel spanning the longer extent, centred across the shorter one.
        const double MiddleX = (X0 + X1) / 2.0, MiddleY = (Y0 + Y1) / 2.0;
        // An extent of 512 by 64 gives a panel 512 wide and 16 thick in the middle of the 64; a
        // square one spans x.
        if (X1 - X0 >= Y1 - Y0)
            return AddLibraryBox(Buffers, X0, MiddleY - GateHalfThickness, Base, X1, MiddleY + GateHalfThickness, Base + GateHeight, Scale);
        return AddLibraryBox(Buffers, MiddleX - GateHalfThickness, Y0, Base, MiddleX + GateHalfThickness, Y1, Base + GateHeight, Scale);
    }
    case ZVK_PIECE_PIT:
        return AddLibraryBox(Buffers, X0, Y0, Base - PitDepth, X1, Y1, Base, Scale);
    // Only the first point counts. PlaceEditPiece stores zeros as a spawn's second point, so the
    // sorted extents would stretch the box towards the origin.
    case ZVK_PIECE_SPAWN:
        return AddLibraryBox(Buffers, Piece.p0 - SpawnHalfWidth, Piece.p1 - SpawnHalfWidth, Piece.p2, Piece.p0 + SpawnHalfWidth,
                             Piece.p1 + SpawnHalfWidth, Piece.p2 + SpawnHeight, Scale);
    default:
        return;
    }
}
