/*
 * Works out where a catalogue entry lands and which placed piece a ray points at. ZvkPlaceAlone
 * builds the entry in a scratch document, so snapping and the rail check measure its real pieces
 * without touching the edited course. Snapping compares the scratch bounds with those of the
 * placed pieces and shifts the caller's point. Nothing is kept between calls.
 */
#include "Game/Pawn/CourseEditor/ZvkCoursePlacement.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr float SnapReach = 96.0f;
constexpr float SmallestSnap = 0.5f;
constexpr float HoverMargin = 8.0f;
constexpr float ParallelBelow = 1e-6f;
constexpr float DefaultRailRidge = 34.0f;
// How high a jump lifts the racer's feet above the floor.
constexpr float JumpReach = 53.0f;

// The smallest gap under SnapReach, on Axis, between the new bounds and a
// placed piece that lies beside them on the other horizontal axis.
bool FindSnapGap(const zvk_course_doc& Placed, int Axis, const float Mins[3], const float Maxs[3], float& OutGap)
{
    const int Other = 1 - Axis;
    float Best = SnapReach;
    bool bFound = false;
    for (int32_t Index = 0; Index < Placed.count; ++Index)
    {
        float PieceMins[3];
        float PieceMaxs[3];
        zvk_piece_bounds(&Placed.pieces[Index], PieceMins, PieceMaxs);
        if (PieceMaxs[Other] <= Mins[Other] - SnapReach || PieceMins[Other] >= Maxs[Other] + SnapReach)
            continue;
        // One gap brings the new low side to the piece's high side, the other the new high side to
        // its low side. New bounds from 40 to 140 beside a piece from -512 to 0 give -40 and -652;
        // only -40 is in reach, and adding it makes them touch at 0.
        for (const float Gap : {PieceMaxs[Axis] - Mins[Axis], PieceMins[Axis] - Maxs[Axis]})
        {
            const float Size = std::fabs(Gap);
            // Sides within 0.5 count as touching already and are not moved again.
            if (Size > SmallestSnap && Size < Best)
            {
                Best = Size;
                OutGap = Gap;
                bFound = true;
            }
        }
    }
    return bFound;
}
}

std::unique_ptr<zvk_course_doc> ZvkPlaceAlone(const char* Name, int32_t Entry, const float Point[3], int32_t Rotation)
{
    auto Scratch = std::make_unique<zvk_course_doc>();
    zvk_course_doc_init(Scratch.get(), Name);
    if (zvk_course_doc_place(Scratch.get(), Entry, Point, Rotation) < 1)
        return nullptr;
    return Scratch;
}

bool ZvkCourseBounds(const zvk_course_doc& Course, float OutMins[3], float OutMaxs[3])
{
    for (int32_t Index = 0; Index < Course.count; ++Index)
    {
        float Mins[3];
        float Maxs[3];
        zvk_piece_bounds(&Course.pieces[Index], Mins, Maxs);
        for (int Axis = 0; Axis < 3; ++Axis)
        {
            // The first piece sets the bounds, so the caller need not fill them; without pieces
            // they stay unset.
            OutMins[Axis] = Index == 0 ? Mins[Axis] : std::min(OutMins[Axis], Mins[Axis]);
            OutMaxs[Axis] = Index == 0 ? Maxs[Axis] : std::max(OutMaxs[Axis], Maxs[Axis]);
        }
    }
    return Course.count > 0;
}

bool ZvkSnapPlacement(const zvk_course_doc& Placed, int32_t Entry, int32_t Rotation, float Point[3])
{
    const std::unique_ptr<zvk_course_doc> Scratch = ZvkPlaceAlone("snap", Entry, Point, Rotation);
    float Mins[3];
    float Maxs[3];
    if (!Scratch || !ZvkCourseBounds(*Scratch, Mins, Maxs))
        return false;
    bool bMoved = false;
    for (int Axis = 0; Axis < 2; ++Axis)
    {
        float Gap = 0.0f;
        if (!FindSnapGap(Placed, Axis, Mins, Maxs, Gap))
            continue;
        Point[Axis] += Gap;
        // The bounds move along, so the y pass looks for neighbours from the place reached on x.
        // Height is never snapped.
        Mins[Axis] += Gap;
        Maxs[Axis] += Gap;
        bMoved = true;
    }
    return bMoved;
}

int32_t ZvkFindPieceOnRay(const zvk_course_doc& Course, const float Start[3], const float Direction[3], float MaxDistance)
{
    int32_t Nearest = -1;
    float NearestDistance = MaxDistance;
    for (int32_t Index = 0; Index < Course.count; ++Index)
    {
        float Mins[3];
        float Maxs[3];
        zvk_piece_bounds(&Course.pieces[Index], Mins, Maxs);
        // Starting at 0 leaves out boxes behind the ray and gives distance 0 when it starts inside
        // one. Distances count in lengths of Direction, so MaxDistance is in units only for a unit
        // vector.
        float Enter = 0.0f;
        float Leave = std::numeric_limits<float>::max();
        bool bMissed = false;
        for (int Axis = 0; Axis < 3 && !bMissed; ++Axis)
        {
            const float Low = Mins[Axis] - HoverMargin;
            const float High = Maxs[Axis] + HoverMargin;
            // Dividing by a direction near 0 would be useless; such a ray misses unless it starts
            // between the two sides.
            if (std::fabs(Direction[Axis]) < ParallelBelow)
            {
                bMissed = Start[Axis] < Low || Start[Axis] > High;
                continue;
            }
            float Near = (Low - Start[Axis]) / Direction[Axis];
            float Far = (High - Start[Axis]) / Direction[Axis];
            if (Near > Far)
                std::swap(Near, Far);
            Enter = std::max(Enter, Near);
            Leave = std::min(Leave, Far);
            bMissed = Enter > Leave;
        }
        if (!bMissed && Enter < NearestDistance)
        {
            Nearest = Index;
            NearestDistance = Enter;
        }
    }
    return Nearest;
}

float ZvkRailReachExcess(int32_t Entry, int32_t Rotation, const float Point[3], float Lift)
{
    const std::unique_ptr<zvk_course_doc> Scratch = ZvkPlaceAlone("reach", Entry, Point, Rotation);
    float Excess = 0.0f;
    for (int32_t Index = 0; Scratch && Index < Scratch->count; ++Index)
    {
        const zvk_piece& Piece = Scratch->pieces[Index];
        if (Piece.kind != ZVK_PIECE_RAIL)
            continue;
        const float Ridge = Piece.p6 > 0.0f ? Piece.p6 : DefaultRailRidge;
        // The lower end decides, and taking Lift off gives the floor's height. A cursor at 64 with
        // lift 64 and a rail there with ridge 34 gives 64 + 34 - 0 - 53 = 45 too high.
        Excess = std::max(Excess, std::min(Piece.p2, Piece.p5) + Ridge - (Point[2] - Lift) - JumpReach);
    }
    return Excess;
}

float ZvkSnapToGrid(float Value, float Grid)
{
    // Halfway values go up: on a grid of 64, 96 gives 128 and -96 gives -64.
    return Grid > 0.0f ? std::floor((Value + Grid / 2.0f) / Grid) * Grid : Value;
}

bool ZvkRemovePiece(zvk_course_doc& Course, int32_t Index)
{
    if (Index < 0 || Index >= Course.count)
        return false;
    // The ranges overlap, which memmove allows and memcpy does not. Removing piece 1 of 5 moves
    // three pieces.
    std::memmove(&Course.pieces[Index], &Course.pieces[Index + 1], sizeof(zvk_piece) * static_cast<size_t>(Course.count - Index - 1));
    --Course.count;
    return true;
}
