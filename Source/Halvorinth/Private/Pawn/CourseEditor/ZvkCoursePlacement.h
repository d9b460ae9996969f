#pragma once
// Where the course editor puts a catalogue piece and which placed piece it
// points at: plain functions on course documents, in library units.
#include "zvk_course_doc.h"

#include <cstdint>
#include <memory>

// How far the editor's ray reaches.
inline constexpr float ZvkEditRayLength = 16384.0f;

// A course named Name holding only catalogue entry Entry placed at Point
// with Rotation quarter turns; empty when the entry is not placed.
std::unique_ptr<zvk_course_doc> ZvkPlaceAlone(const char* Name, int32_t Entry, const float Point[3], int32_t Rotation);

// The union of the bounds of every piece; false for a course without pieces.
bool ZvkCourseBounds(const zvk_course_doc& Course, float OutMins[3], float OutMaxs[3]);

// Moves Point so that the entry placed there meets a piece of Placed less
// than 96 units away: first on x, then on y with the bounds already moved.
// True when it moved.
bool ZvkSnapPlacement(const zvk_course_doc& Placed, int32_t Entry, int32_t Rotation, float Point[3]);

// The nearest piece whose bounds, grown by 8, the ray enters before
// MaxDistance; -1 for none.
int32_t ZvkFindPieceOnRay(const zvk_course_doc& Course, const float Start[3], const float Direction[3], float MaxDistance);

// How far the highest rail of the entry placed at Point rises above what a
// jump from the floor under the cursor reaches (Lift raised the cursor
// above that floor); 0 when every rail is in reach.
float ZvkRailReachExcess(int32_t Entry, int32_t Rotation, const float Point[3], float Lift);

// Value on the nearest grid line; unchanged when the grid is off (0 or less).
float ZvkSnapToGrid(float Value, float Grid);

// Removes piece Index, the later pieces moving down by one; false out of range.
bool ZvkRemovePiece(zvk_course_doc& Course, int32_t Index);
