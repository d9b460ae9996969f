#pragma once

#include "Platform/Render/ZvkGlBonePalette.h"
#include "Platform/Render/ZvkGlCaptureCubes.h"
#include "Platform/Render/ZvkGlFrameClock.h"
#include "Platform/Render/ZvkGlMatrices.h"
#include "Platform/Render/ZvkGlMeshCache.h"
#include "Platform/Render/ZvkGlProgram.h"
#include "Platform/Render/ZvkGlSceneLighting.h"
#include "Platform/Render/ZvkGlScenePrograms.h"
#include "Platform/Render/ZvkGlTextureCache.h"
#include "Platform/Render/ZvkGlVoidFog.h"
#include "Platform/Render/ZvkMaterialLibrary.h"

#include <array>
#include <optional>

namespace hv
{
// How one view looks at the scene.
struct SceneViewSetup
{
    Mat4 ViewProjection;
    // What first-person primitives draw with.
    Mat4 FirstPersonViewProjection;
    Vector3 Eye;
    // World-space plane (normal, offset): what lies behind it is not drawn.
    std::array<float, 4> ClipPlane{0.0f, 0.0f, 0.0f, 1.0f};
    // Main views leave out primitives that render only into captures.
    bool bMainPass = true;
    // Whether first-person primitives are drawn (with FirstPersonViewProjection).
    bool bFirstPersonPrimitives = true;
    // A face of a sphere reflection capture.
    bool bReflectionCapture = false;
    bool bTranslucency = true;
    // The target being drawn into, which no material may sample meanwhile.
    const Texture* DrawnInto = nullptr;
    // What a capture leaves out.
    const std::vector<const PrimitiveComponent*>* HiddenComponents = nullptr;
    const std::vector<const Actor*>* HiddenActors = nullptr;
    // Whose view it is, for owner-only primitives.
    const Actor* Viewer = nullptr;
    // The view's ambient occlusion (a texture half the target's size) and
    // how much of the sky light it may take from opaque surfaces.
    GLuint OcclusionTexture = 0;
    float OcclusionStrength = 0.0f;
    // The view's pixels along each side that one occlusion pixel covers.
    int32_t OcclusionDivisor = 2;
    // The viewport the view is drawn into (x, y, width, height), as its
    // caller set it on GL: the shaders read it. Asking GL for it would make
    // the game's thread wait for GL's own.
    std::array<int32_t, 4> Viewport{0, 0, 1, 1};
};

// Draws the scene's meshes into the bound framebuffer: opaque surfaces
// first, then the fog where none is, then translucent and additive ones
// from the farthest.
class GlScenePass
{
public:
    GlScenePass(GlScenePrograms& InPrograms, GlMeshCache& InMeshes, GlTextureCache& InTextures, MaterialLibrary& InMaterials,
                GlCaptureCubes* InCubes = nullptr, const GlVoidFog* InVoidFog = nullptr, GlBonePalette* InPalette = nullptr)
        : Programs(InPrograms), Program(&InPrograms.General()), Meshes(InMeshes), Textures(InTextures), Materials(InMaterials), Cubes(InCubes), VoidFog(InVoidFog), Palette(InPalette)
    {
    }

    void Draw(const SceneContents& Scene, const SceneLighting& Lighting, const SceneViewSetup& View);
    // Only the depth of the opaque surfaces, for passes that read it
    // before the view is shaded, and so that the shading pass shades each
    // pixel once; Depth is the scene's vertex shader with the depth-only
    // fragment shader. The next Draw shades the draws gathered here, for
    // the same view. The sky's depth is laid only where a pass reads it.
    // Unless a pass reads it, the depth is laid only where shading costs
    // more than laying it (see DepthFirstPays); bLightPerPixel says that
    // the view's lights reach lit surfaces pixel by pixel.
    void DrawDepth(const GlProgram& Depth, const SceneContents& Scene, const SceneViewSetup& View, bool bWithSky, bool bLightPerPixel = true);
    // Sections drawn, and left out as wholly outside their view, over this
    // pass object's draws.
    int32_t GetSectionsDrawn() const { return SectionsDrawn; }
    int32_t GetSectionsCulled() const { return Culled; }
    // Measuring mode: the pass laps the clock after gathering, after each
    // draw (by its family) and after the fog. Null: no waiting.
    void SetClock(GlFrameClock* InClock) { Clock = InClock; }
    // Of the Watched targets, those that a section drawn samples are added
    // to Shown (once each).
    void WatchTargets(const std::vector<const Texture*>* InWatched, std::vector<const Texture*>* InShown)
    {
        Watched = InWatched;
        Shown = InShown;
    }

private:
    struct SectionDraw
    {
        const GlMeshSection* Section = nullptr;
        Transform World;
        ResolvedMaterial Material;
        double Distance = 0.0;
        int32_t SortPriority = 0;
        bool bFirstPerson = false;
        int32_t Channels = 1;
        // A see-through section whose triangles go from the farthest.
        const ProceduralMeshSection* SortedTriangles = nullptr;
        // The posed bones of a skinned section.
        const std::vector<SkinMatrix>* Bones = nullptr;
        // From the eye to the nearest of the section's box that it sees.
        double Nearest = 0.0;
    };
    struct DrawLists
    {
        std::vector<SectionDraw> Opaque;
        std::vector<SectionDraw> Blended;
    };
    void CollectDraws(const SceneContents& Scene, const SceneViewSetup& View, DrawLists& Out);
    static bool MayLeaveHoles(const ResolvedMaterial& Material);
    // Whether an opaque draw's shading costs more than its depth: a stage
    // stack, a reflection or a surface lit pixel by pixel. Where none is,
    // the shading pass tests the depth itself.
    static bool DepthFirstPays(const DrawLists& Draws, bool bLightPerPixel);
    // What DrawDepth gathered, until Draw shades it.
    std::optional<DrawLists> Laid;
    // One placement of a mesh: its sections, each with the primitive's
    // material slot of the same index.
    void AddPlacement(const PrimitiveComponent& Primitive, const GlMeshSource& Mesh, const Transform& World, const SceneContents& Scene,
                      const SceneViewSetup& View, DrawLists& Out);
    void AddSkeletal(const SkeletalMeshComponent& Skeletal, const Transform& World, const SceneContents& Scene, const SceneViewSetup& View,
                     DrawLists& Out);
    // Sets the shader's skinning for the draw, from the palette (GlProgram
    // given: the scene's or the depth pass's program).
    void PrepareSkinning(const GlProgram& Used, const SectionDraw& Draw);
    void SetViewUniforms(const SceneLighting& Lighting, const SceneViewSetup& View) const;
    void DrawSection(const SectionDraw& Draw, const SceneViewSetup& View);
    // Rewrites the section's indices with its triangles from the farthest
    // from the eye to the nearest.
    void SortTriangles(const SectionDraw& Draw, const SceneViewSetup& View);
    // Binds the nearest capture's faces to texture units 1 to 6.
    void BindCaptureCube(const SectionDraw& Draw, const SceneViewSetup& View);
    // A stage stack's textures, uploaded, and the shape its program is
    // built for.
    struct StageBindings
    {
        std::array<GLuint, MaterialMaxStages> Images{};
        // The far box's faces, or else the lighting recipe's images.
        std::array<GLuint, 6> Units{};
        GLint RecipeImages = 0;
        GlStageStackShape Shape;
    };
    StageBindings GatherStages(const ResolvedMaterial& Material, const SceneViewSetup& View);
    // Its stages' images on the units from FirstStageUnit, its far box or
    // recipe on units 1 to 6, and their uniforms.
    void BindStages(const ResolvedMaterial& Material, const StageBindings& Bindings);
    // Units 1 to 6 hold a capture's faces, 7 the ambient occlusion.
    static constexpr GLint FirstStageUnit = 8;
    void BeginOpaque(const SceneLighting& Lighting, const SceneViewSetup& View);
    // Makes the program the one in use, its view uniforms set once a view.
    void UseProgram(const GlProgram& Wanted, const SceneViewSetup& View);

    GlScenePrograms& Programs;
    // The program in use, and those given the current view's uniforms.
    const GlProgram* Program = nullptr;
    std::vector<const GlProgram*> ViewSetOn;
    const SceneLighting* ViewLighting = nullptr;
    // What the current view's lighting asks of the programs.
    GlSceneFeatures ViewFeatures;
    GlMeshCache& Meshes;
    GlTextureCache& Textures;
    MaterialLibrary& Materials;
    GlCaptureCubes* Cubes = nullptr;
    const GlVoidFog* VoidFog = nullptr;
    GlBonePalette* Palette = nullptr;
    // The bones the palette holds now, so that the sections of one pose
    // are uploaded once.
    const std::vector<SkinMatrix>* UploadedBones = nullptr;
    int32_t SectionsDrawn = 0;
    int32_t Culled = 0;
    GlFrameClock* Clock = nullptr;
    const std::vector<const Texture*>* Watched = nullptr;
    std::vector<const Texture*>* Shown = nullptr;
    void NoteShownTargets(const ResolvedMaterial& Material);
    // Reused between sorts.
    std::vector<std::pair<double, int32_t>> TriangleDepths;
    std::vector<int32_t> SortedIndices;
};
}
