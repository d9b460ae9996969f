#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The course editor's placement as its keys and words set it: the grid and
// the lift, the free shape, the piece's family, variant and quarter turns,
// the pieces each placement added for undo, and the course's name.
struct FZvkEditorPlacement
{
    float EditGrid = 64.0f;
    float EditLift = 0.0f;
    int32_t EditFreeKind = 0;
    float EditFreeParam = 0.0f;
    bool bEditFreeMode = false;
    bool bEditCornerSet = false;
    int32_t EditFamily = -1;
    int32_t EditVariant = 0;
    std::vector<int32_t> EditUndoCounts;
    std::string EditCourseName;
    // Quarter turns of the piece being placed, 0..3; Restart turns it on.
    int32_t EditRotation = 0;
};
