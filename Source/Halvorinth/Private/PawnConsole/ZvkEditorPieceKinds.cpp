/*
 * Translates piece kinds between number and name through one table.
 */
#include "PawnConsole/ZvkEditorPieceKinds.h"

namespace
{
// The position is the kind's number, so reordering entries would change what numbers mean.
constexpr const char* KindNames[ZvkEditorPieceKindCount] = {"floor", "slick", "block", "ramp", "rail", "start",
                                                             "checkpoint", "finish", "pit", "spawn", "arc", "trim"};
}

// Case counts: "ramp" gives 3, "Ramp" gives -1.
int32_t ZvkEditorPieceKindParse(std::string_view Name)
{
    for (int32_t Kind = 0; Kind < ZvkEditorPieceKindCount; ++Kind)
        if (Name == KindNames[Kind])
            return Kind;
    return -1;
}

const char* ZvkEditorPieceKindName(int32_t Kind)
{
    return Kind >= 0 && Kind < ZvkEditorPieceKindCount ? KindNames[Kind] : "?";
}
