#include "Platform/Render/ZvkGlScenePrograms.h"

#include "Platform/Render/ZvkGlBonePalette.h"
#include "Platform/Render/ZvkGlShaderSources.h"

namespace hv
{
namespace
{
const char* const FamilyUniform = "uniform int uFamily;";
}

std::unique_ptr<GlScenePrograms> GlScenePrograms::Build(std::string& OutError)
{
    std::unique_ptr<GlScenePrograms> Made(new GlScenePrograms());
    Made->Generic = GlProgram::Build("scene", SceneVertexShader, SceneFragmentShader.c_str(), OutError);
    if (!Made->Generic)
        return nullptr;
    GlBonePalette::Attach(*Made->Generic);
    return Made;
}

const GlProgram& GlScenePrograms::For(ShadingFamily Family)
{
    const size_t Index = static_cast<size_t>(Family);
    if (Index >= FamilyCount)
        return *Generic;
    if (!Tried[Index])
    {
        Tried[Index] = true;
        std::string Source = SceneFragmentShader;
        const size_t At = Source.find(FamilyUniform);
        if (At != std::string::npos)
        {
            Source.replace(At, std::char_traits<char>::length(FamilyUniform), "const int uFamily = " + std::to_string(Index) + ";");
            std::string Error;
            Families[Index] = GlProgram::Build("scene family " + std::to_string(Index), SceneVertexShader, Source.c_str(), Error);
        }
        if (Families[Index])
            GlBonePalette::Attach(*Families[Index]);
        else
            ++Failed;
    }
    return Families[Index] ? *Families[Index] : *Generic;
}
}
