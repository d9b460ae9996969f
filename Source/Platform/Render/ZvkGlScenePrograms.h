#pragma once

#include "Platform/Render/ZvkGlProgram.h"
#include "Platform/Render/ZvkMaterialLibrary.h"

#include <array>
#include <memory>

namespace hv
{
// The scene's shading program, and beside it one per shading family with
// the family fixed, built when first asked for: the rasteriser then runs
// only that family's code, and families that never discard keep their
// early depth test. A family's program that fails to build falls back to
// the general one.
class GlScenePrograms
{
public:
    // Null with the compiler's log in OutError.
    static std::unique_ptr<GlScenePrograms> Build(std::string& OutError);

    const GlProgram& General() const { return *Generic; }
    const GlProgram& For(ShadingFamily Family);
    // How many families' own programs could not be built.
    int32_t GetFailedFamilies() const { return Failed; }

private:
    static constexpr size_t FamilyCount = static_cast<size_t>(ShadingFamily::StageStack) + 1;
    std::unique_ptr<GlProgram> Generic;
    std::array<std::unique_ptr<GlProgram>, FamilyCount> Families;
    std::array<bool, FamilyCount> Tried{};
    int32_t Failed = 0;
};
}
