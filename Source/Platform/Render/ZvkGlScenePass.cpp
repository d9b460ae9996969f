/*
 * Gathers a scene's visible mesh sections into draws and issues them to OpenGL, opaque ones from
 * the nearest and blended ones from the farthest. CollectDraws filters the primitives and hands
 * their placements to AddPlacement, which culls sections and resolves materials; DrawSection then
 * chooses a program and sets uniforms, textures and GL state for one draw. DrawDepth may run first
 * for a view and leaves its lists in Laid, which the next Draw consumes instead of gathering
 * again. BeginOpaque must come before DrawSection, since it sets the lighting and features that
 * UseProgram and DrawSection rely on. The program in use, the programs already given the view's
 * uniforms and the uploaded pose are remembered between draws to spare GL calls.
 */
#include "Platform/Render/ZvkGlScenePass.h"

#include <algorithm>
#include <cmath>

namespace hv
{
namespace
{
template <class T>
bool Lists(const std::vector<const T*>* List, const T* Item)
{
    // A null list hides nothing, and a null item, such as the owner of an unowned component,
    // matches nothing even if the list holds a null.
    return List && Item && std::find(List->begin(), List->end(), Item) != List->end();
}

bool IsHiddenFrom(const SceneViewSetup& View, const PrimitiveComponent& Component)
{
    return Lists(View.HiddenComponents, &Component) || Lists(View.HiddenActors, static_cast<const Actor*>(Component.GetOwner()));
}

// How far the eye is from the section's box, placed in the world.
double DistanceToBox(const Vector3& Eye, const Transform& World, const Vector3& Centre, const Vector3& HalfSize)
{
    const Vector3 Middle = World.TransformPosition(Centre);
    Vector3 Reach;
    for (const Vector3& Axis : {Vector3{HalfSize.X, 0.0, 0.0}, Vector3{0.0, HalfSize.Y, 0.0}, Vector3{0.0, 0.0, HalfSize.Z}})
    {
        // Adding up the absolute parts of the three turned half-axes gives the half-size of the
        // world-aligned box around the turned one. A box of half-size 10 by 10, turned 45 degrees
        // about Z, reaches 7.07 + 7.07 = 14.14 along X and along Y.
        const Vector3 Turned = World.Rotation.Rotate(World.Scale * Axis);
        Reach = Reach + Vector3{std::abs(Turned.X), std::abs(Turned.Y), std::abs(Turned.Z)};
    }
    // On each axis, how far the eye lies past the box's side; negative between the two sides. An
    // eye inside with (-5, -2, -9) is 2 from the nearest side.
    const Vector3 Beyond{std::abs(Eye.X - Middle.X) - Reach.X, std::abs(Eye.Y - Middle.Y) - Reach.Y, std::abs(Eye.Z - Middle.Z) - Reach.Z};
    // From inside (a sky box round the eye), what is seen lies at least as
    // far as the box's nearest side.
    if (Beyond.X <= 0.0 && Beyond.Y <= 0.0 && Beyond.Z <= 0.0)
        return -std::max({Beyond.X, Beyond.Y, Beyond.Z});
    // Axes on which the eye lies between the sides add nothing: (3, -2, 4) becomes (3, 0, 4), a
    // distance of 5.
    return Vector3{std::max(Beyond.X, 0.0), std::max(Beyond.Y, 0.0), std::max(Beyond.Z, 0.0)}.Length();
}
}

void GlScenePass::AddPlacement(const PrimitiveComponent& Primitive, const GlMeshSource& Mesh, const Transform& World,
                               const SceneContents& Scene, const SceneViewSetup& View, DrawLists& Out)
{
    // Measured to the placement's origin, so the sections of one placement share it. With their
    // common sort priority they tie in the blended order, and the stable sort then keeps them in
    // the mesh's order.
    const double Distance = (World.Location - View.Eye).Length();
    const auto* Sortable = dynamic_cast<const MeshComponent*>(&Primitive);
    const bool bSortTriangles = Sortable && Sortable->bSortTriangles;
    const bool bFirstPerson = Primitive.FirstPersonPrimitiveType == FirstPersonPrimitive::FirstPerson;
    // SectionIndex, not the place in the cache's list, ties a drawn section to its source in
    // Mesh.Sections and to its material slot.
    for (const GlMeshSection& Section : Meshes.SectionsOf(Mesh))
    {
        if (!Mesh.Sections[static_cast<size_t>(Section.SectionIndex)]->bVisible)
            continue;
        // A skinned section's bones carry it away from its box.
        if (!Section.bSkinned && IsBoxOutsideView(bFirstPerson ? View.FirstPersonViewProjection : View.ViewProjection, View.ClipPlane, World,
                                                  Section.Centre, Section.HalfSize))
        {
            ++Culled;
            continue;
        }
        const std::shared_ptr<MaterialInterface> Slot = Primitive.GetMaterial(Section.SectionIndex);
        SectionDraw Draw{&Section, World, Materials.Resolve(Slot.get(), &Scene.ParameterCollections), Distance, Primitive.GetTranslucentSortPriority(),
                         bFirstPerson, static_cast<int32_t>(Primitive.LightingChannels.Bits())};
        // Nearest orders the opaque draws and Distance the blended ones. A skinned section's box
        // says nothing of where its bones put it, so the origin's distance stands in for it.
        Draw.Nearest = Section.bSkinned ? Distance : DistanceToBox(View.Eye, World, Section.Centre, Section.HalfSize);
        ++SectionsDrawn;
        NoteShownTargets(Draw.Material);
        if (Draw.Material.Blend == BlendMode::Opaque)
            Out.Opaque.push_back(std::move(Draw));
        else if (View.bTranslucency)
        {
            // Opaque triangles are left in their order, as the depth test settles what hides what.
            // The draw borrows the mesh's own section here, so the mesh must live on, with its
            // sections in place, until Draw has used the list.
            if (bSortTriangles)
                Draw.SortedTriangles = Mesh.Sections[static_cast<size_t>(Section.SectionIndex)];
            Out.Blended.push_back(std::move(Draw));
        }
    }
}

void GlScenePass::NoteShownTargets(const ResolvedMaterial& Material)
{
    if (!Watched || !Shown)
        return;
    // The cheap search of Shown comes first, so that a target already noted is not looked for in
    // the material again. Nothing here empties Shown: it gathers over successive views until its
    // owner clears it.
    for (const Texture* Target : *Watched)
        if (std::find(Shown->begin(), Shown->end(), Target) == Shown->end() && SamplesTexture(Material, Target))
            Shown->push_back(Target);
}

void GlScenePass::AddSkeletal(const SkeletalMeshComponent& Skeletal, const Transform& World, const SceneContents& Scene, const SceneViewSetup& View,
                              DrawLists& Out)
{
    const std::shared_ptr<SkeletalMesh>& Mesh = Skeletal.GetSkeletalMesh();
    if (!Mesh || !Mesh->IsBuilt())
        return;
    // Gathered into lists of its own, so that the changes below touch this component's draws and
    // not those already in Out.
    DrawLists Mine;
    AddPlacement(Skeletal, GlMeshSource::Of(*Mesh), World, Scene, View, Mine);
    // The posed skeleton, not the component's origin, says how far a
    // skinned section lies: its bones may carry it anywhere.
    Vector3 Low;
    Vector3 High;
    Skeletal.GetLocalBounds(Low, High);
    // The middle of the posed bounds is taken in the component's space and then placed in the
    // world: bounds from (0, 0, 0) to (0, 0, 180) are measured from (0, 0, 90).
    const double PosedDistance = (World.TransformPosition((Low + High) * 0.5) - View.Eye).Length();
    for (std::vector<SectionDraw>* List : {&Mine.Opaque, &Mine.Blended})
        for (SectionDraw& Draw : *List)
        {
            if (!Skeletal.IsMaterialSectionShown(Draw.Section->SectionIndex))
                continue;
            // The shader blends the triangles where they lie; sorting
            // them by their reference pose would be no sort at all.
            Draw.SortedTriangles = nullptr;
            // Borrowed from the component, so the palette must stay in place until the draw is
            // issued. Its address also serves PrepareSkinning as the pose's identity, shared by
            // the skinned sections of this component.
            Draw.Bones = Draw.Section->bSkinned ? &Skeletal.GetSkinPalette() : nullptr;
            if (Draw.Bones)
                Draw.Distance = PosedDistance;
            (List == &Mine.Opaque ? Out.Opaque : Out.Blended).push_back(std::move(Draw));
        }
}

void GlScenePass::PrepareSkinning(const GlProgram& Used, const SectionDraw& Draw)
{
    const bool bSkinned = Draw.Bones && Palette;
    // Set for unskinned draws too: a uniform keeps its value in the program, and a rigid section
    // drawn after a skinned one would otherwise still be moved by bones.
    glUniform1i(Used.Uniform("uSkinned"), bSkinned);
    if (!bSkinned)
        return;
    // Poses are told apart by address, not by content. A palette refilled in place would pass for
    // the one uploaded before, which is why DrawDepth and Draw both clear UploadedBones before
    // their first draw.
    if (UploadedBones != Draw.Bones)
    {
        Palette->Upload(*Draw.Bones);
        UploadedBones = Draw.Bones;
    }
}

// Filters by component first, since that is cheap, and leaves the test against the view's bounds
// to AddPlacement, section by section. Out is added to and then sorted whole, so it should come in
// empty.
void GlScenePass::CollectDraws(const SceneContents& Scene, const SceneViewSetup& View, DrawLists& Out)
{
    for (const ScenePrimitive& Primitive : Scene.Primitives)
    {
        const PrimitiveComponent* Component = Primitive.Component;
        if (!Component || (View.bMainPass && !Component->GetRenderInMainPass()) || IsHiddenFrom(View, *Component))
            continue;
        if (View.bReflectionCapture && !Component->GetVisibleInReflectionCaptures())
            continue;
        if (!Component->IsVisibleToViewer(View.Viewer))
            continue;
        // What the player holds before the eye is no part of what a capture
        // sees, unless the capture looks through the player's eyes.
        if (!View.bFirstPersonPrimitives && Component->FirstPersonPrimitiveType == FirstPersonPrimitive::FirstPerson)
            continue;
        if (const auto* Procedural = dynamic_cast<const ProceduralMeshComponent*>(Component))
            AddPlacement(*Procedural, GlMeshSource::Of(*Procedural), Primitive.WorldTransform, Scene, View, Out);
        if (const auto* Skeletal = dynamic_cast<const SkeletalMeshComponent*>(Component))
            AddSkeletal(*Skeletal, Primitive.WorldTransform, Scene, View, Out);
        const auto* Static = dynamic_cast<const StaticMeshComponent*>(Component);
        if (!Static || !Static->GetStaticMesh())
            continue;
        const GlMeshSource Mesh = GlMeshSource::Of(*Static->GetStaticMesh());
        // An instance's transform is relative to its component. Each instance becomes a placement
        // of its own, culled and sorted apart from the others; a component with no instances draws
        // nothing.
        if (const auto* Instanced = dynamic_cast<const InstancedStaticMeshComponent*>(Static))
            for (const Transform& Instance : Instanced->GetInstances())
                AddPlacement(*Static, Mesh, Primitive.WorldTransform.Compose(Instance), Scene, View, Out);
        else
            AddPlacement(*Static, Mesh, Primitive.WorldTransform, Scene, View, Out);
    }
    // Opaque surfaces from the nearest: what lies behind them then fails the
    // depth test before it is shaded. First-person ones first of all, as
    // they stand before everything.
    std::stable_sort(Out.Opaque.begin(), Out.Opaque.end(), [](const SectionDraw& A, const SectionDraw& B) {
        // Nearest is compared just between two draws of the same kind, first-person or not.
        return A.bFirstPerson != B.bFirstPerson ? A.bFirstPerson : A.Nearest < B.Nearest;
    });
    // Priority outranks distance: a draw of priority 1 at distance 50 comes after one of priority
    // 0 at distance 10, and so lies over it. Draws equal in both keep the order of gathering, so
    // that they do not swap from frame to frame.
    std::stable_sort(Out.Blended.begin(), Out.Blended.end(), [](const SectionDraw& A, const SectionDraw& B) {
        return A.SortPriority != B.SortPriority ? A.SortPriority < B.SortPriority : A.Distance > B.Distance;
    });
}

// Writes to the program in use, so Program must have been made current first. The values stay with
// that program, and each further program used in the view needs its own call.
void GlScenePass::SetViewUniforms(const SceneLighting& Lighting, const SceneViewSetup& View) const
{
    glUniform4fv(Program->Uniform("uClipPlane"), 1, View.ClipPlane.data());
    glUniform3f(Program->Uniform("uEye"), static_cast<float>(View.Eye.X), static_cast<float>(View.Eye.Y), static_cast<float>(View.Eye.Z));
    glUniform1i(Program->Uniform("uLit"), Lighting.bLit);
    glUniform3fv(Program->Uniform("uSunDirection"), 1, Lighting.SunDirection.data());
    glUniform3fv(Program->Uniform("uSunColor"), 1, Lighting.SunColor.data());
    glUniform1i(Program->Uniform("uSunChannels"), Lighting.SunChannels);
    glUniform1f(Program->Uniform("uSunSpecularScale"), Lighting.SunSpecularScale);
    glUniform3fv(Program->Uniform("uAmbient"), 1, Lighting.Ambient.data());
    // Hands GL the whole array from its first term, which relies on the terms lying one after
    // another as three floats each.
    glUniform3fv(Program->Uniform("uSkyIrradiance"), static_cast<GLsizei>(Lighting.Sky.Terms.size()), Lighting.Sky.Terms[0].data());
    SetPointLightUniforms(*Program, Lighting);
    glUniform1i(Program->Uniform("uFog"), Lighting.bFog);
    glUniform3fv(Program->Uniform("uFogColor"), 1, Lighting.FogColor.data());
    glUniform4fv(Program->Uniform("uFogParams"), 1, Lighting.FogParams.data());
    glUniform1f(Program->Uniform("uFogMaxOpacity"), Lighting.FogMaxOpacity);
    glUniform1i(Program->Uniform("uTexture"), 0);
    // Samplers name units, not textures: uCubeFace0 reads unit 1 and uCubeFace5 unit 6, while
    // uStageImage0 reads unit 8 and uStageImage3 unit 11. BindCaptureCube and BindStages must bind
    // to these same units.
    for (GLint Face = 0; Face < 6; ++Face)
        glUniform1i(Program->Uniform(("uCubeFace" + std::to_string(Face)).c_str()), Face + 1);
    for (GLint Stage = 0; Stage < static_cast<GLint>(MaterialMaxStages); ++Stage)
        glUniform1i(Program->Uniform(("uStageImage" + std::to_string(Stage)).c_str()), FirstStageUnit + Stage);
    // Unit 7: units 1 to 6 hold a capture's faces.
    glActiveTexture(GL_TEXTURE7);
    // With no occlusion texture this binds 0, which clears what an earlier view left on the unit.
    // Unit 0 is made active again afterwards, for code that binds there.
    glBindTexture(GL_TEXTURE_2D, View.OcclusionTexture);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(Program->Uniform("uOcclusion"), 7);
    // Kept at 1 or more, so that a divisor of zero or less does not reach the shader.
    glUniform1f(Program->Uniform("uOcclusionDivisor"), static_cast<float>(std::max(View.OcclusionDivisor, 1)));
    const std::array<int32_t, 4>& Viewport = View.Viewport;
    glUniform4f(Program->Uniform("uViewport"), static_cast<float>(Viewport[0]), static_cast<float>(Viewport[1]), static_cast<float>(Viewport[2]),
                static_cast<float>(Viewport[3]));
}

void GlScenePass::DrawSection(const SectionDraw& Draw, const SceneViewSetup& View)
{
    const ResolvedMaterial& Material = Draw.Material;
    // Sampling the texture being drawn into is undefined in GL, so such a draw goes on as though
    // it had no texture.
    const bool bSampled = Material.BoundTexture && Material.BoundTexture.get() != View.DrawnInto;
    // Made active before TextureFor, whose upload binds on the active unit and would otherwise
    // replace the image held there.
    glActiveTexture(GL_TEXTURE0);
    const GLuint Texture = bSampled ? Textures.TextureFor(*Material.BoundTexture) : 0;
    // The draw's own features join the view's: its texture, its highlights.
    GlSceneFeatures Wanted = ViewFeatures;
    Wanted.bTexture = Texture != 0 && Material.Family != ShadingFamily::StageStack;
    // A lit surface with zero or less in Scalars[0] gets a program without highlights, so that its
    // pixels do not pay for them.
    Wanted.bHighlights = Material.Family == ShadingFamily::LitSurface && Material.Scalars[0] > 0.0f;
    Wanted.bFlatLight = Material.Family == ShadingFamily::LitSurface && Draw.Section->bFlat && Wanted.AllowFlatLight();
    // A stage stack's program is built for its shape, so that the shader
    // runs only the code of its own stages.
    std::optional<StageBindings> Stages;
    if (Material.Family == ShadingFamily::StageStack)
    {
        // Comes before the program is chosen, because the shape found here, which depends on the
        // images that could be had, is what selects it.
        Stages = GatherStages(Material, View);
        UseProgram(Programs.ForStack(Wanted, Stages->Shape), View);
    }
    else
        UseProgram(Programs.For(Material.Family, Wanted), View);
    const Mat4& ViewProjection = Draw.bFirstPerson ? View.FirstPersonViewProjection : View.ViewProjection;
    // From here on uniforms go to the program just chosen. They are set again for every draw,
    // since the program may last have served another section.
    glUniformMatrix4fv(Program->Uniform("uViewProjection"), 1, GL_FALSE, ViewProjection.M.data());
    glUniform1i(Program->Uniform("uPrimitiveChannels"), Draw.Channels);
    PrepareSkinning(*Program, Draw);
    const Mat4 Model = MakeModelMatrix(Draw.World);
    const std::array<float, 9> Normal = MakeNormalMatrix(Draw.World);
    glUniformMatrix4fv(Program->Uniform("uModel"), 1, GL_FALSE, Model.M.data());
    glUniformMatrix3fv(Program->Uniform("uNormalMatrix"), 1, GL_FALSE, Normal.data());
    glUniform1i(Program->Uniform("uFamily"), static_cast<GLint>(Material.Family));
    glUniform1i(Program->Uniform("uBlend"), static_cast<GLint>(Material.Blend));
    // Reads the colours as one run of floats from the first one's R, so LinearColor must stay four
    // packed floats.
    glUniform4fv(Program->Uniform("uColor"), static_cast<GLsizei>(MaterialColorSlots), &Material.Colors[0].R);
    glUniform1fv(Program->Uniform("uScalar"), static_cast<GLsizei>(MaterialScalarSlots), Material.Scalars.data());
    // What is seen through a layer is not the layer's own crease, nor is the
    // world's crease behind a first-person primitive its own.
    const bool bOccluded = View.OcclusionTexture != 0 && Material.Blend == BlendMode::Opaque && !Draw.bFirstPerson;
    glUniform1f(Program->Uniform("uOcclusionStrength"), bOccluded ? View.OcclusionStrength : 0.0f);
    if (Stages)
        BindStages(Material, *Stages);
    glActiveTexture(GL_TEXTURE0);
    // Bound again although TextureFor may have done so already: GatherStages uploads on unit 0
    // too, and may have left another image there.
    glBindTexture(GL_TEXTURE_2D, Texture);
    glUniform1i(Program->Uniform("uHasTexture"), Texture != 0);
    if (Material.Family == ShadingFamily::CaptureReflection)
        BindCaptureCube(Draw, View);
    // For a stage stack, Scalars[1] above 0.5 asks for the same bias as bDepthBias. The negative
    // offset draws the surface slightly nearer, so that one lying flat on another passes the depth
    // test instead of flickering against it.
    if ((Material.Family == ShadingFamily::StageStack && Material.Scalars[1] > 0.5f) || Material.bDepthBias)
    {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);
    }
    else
        glDisable(GL_POLYGON_OFFSET_FILL);
    // What faces away is hidden behind what faces the eye, or never seen.
    if (Material.bTwoSided)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);
    if (Material.Blend == BlendMode::Opaque)
        glDisable(GL_BLEND);
    else
    {
        glEnable(GL_BLEND);
        // A stage stack's shader gives two colours: what it adds, and how much of the picture
        // behind comes through. With 0.1 added and 0.5 let through, a pixel of 0.8 becomes 0.1 +
        // 0.8 * 0.5 = 0.5. Here and in Multiply the target's alpha is kept. Additive adds alpha as
        // well, and the last case builds up coverage: 0.5 over 0.5 gives 0.75.
        if (Material.Family == ShadingFamily::StageStack)
            glBlendFuncSeparate(GL_ONE, GL_SRC1_COLOR, GL_ZERO, GL_ONE);
        else if (Material.Blend == BlendMode::Additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else if (Material.Blend == BlendMode::Multiply)
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Must come before SortTriangles, which writes to whichever index buffer the bound vertex
    // array holds.
    glBindVertexArray(Draw.Section->VertexArray);
    if (Draw.SortedTriangles)
        SortTriangles(Draw, View);
    glDrawElements(GL_TRIANGLES, Draw.Section->IndexCount, GL_UNSIGNED_INT, nullptr);
}

void GlScenePass::SortTriangles(const SectionDraw& Draw, const SceneViewSetup& View)
{
    // On a differing count the section's data no longer matches what was uploaded, and the indices
    // already in the buffer are drawn as they are. Equal counts also keep the write below within
    // the buffer.
    const ProceduralMeshSection& Section = *Draw.SortedTriangles;
    // The cache drew only sections whose indices fit their vertices.
    if (Section.Triangles.size() != static_cast<size_t>(Draw.Section->IndexCount))
        return;
    TriangleDepths.clear();
    // Adding to Corner, rather than taking 2 from the size, keeps an empty list from wrapping
    // round to a huge count. A trailing part of a triangle is left out: 7 indices give corners 0
    // and 3.
    for (size_t Corner = 0; Corner + 2 < Section.Triangles.size(); Corner += 3)
    {
        const Vector3 Middle = (Section.Vertices[static_cast<size_t>(Section.Triangles[Corner])] + Section.Vertices[static_cast<size_t>(Section.Triangles[Corner + 1])] +
                                Section.Vertices[static_cast<size_t>(Section.Triangles[Corner + 2])]) *
                               (1.0 / 3.0);
        // The squared distance orders the triangles just as the distance would, without a square
        // root for each.
        const Vector3 Away = Draw.World.TransformPosition(Middle) - View.Eye;
        TriangleDepths.emplace_back(Away.X * Away.X + Away.Y * Away.Y + Away.Z * Away.Z, static_cast<int32_t>(Corner));
    }
    // Ties keep the section's own order, so that a picture never flickers.
    std::stable_sort(TriangleDepths.begin(), TriangleDepths.end(), [](const auto& A, const auto& B) { return A.first > B.first; });
    // The order is written into the section's own index buffer and remains after the draw. Another
    // placement of the same section must therefore sort again before it draws, as DrawSection
    // does.
    SortedIndices.clear();
    for (const auto& [Depth, Corner] : TriangleDepths)
        SortedIndices.insert(SortedIndices.end(), Section.Triangles.begin() + Corner, Section.Triangles.begin() + Corner + 3);
    // The vertex array holds the index buffer's binding.
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(SortedIndices.size() * sizeof(int32_t)), SortedIndices.data());
}

GlScenePass::StageBindings GlScenePass::GatherStages(const ResolvedMaterial& Material, const SceneViewSetup& View)
{
    // Uploading binds on the active unit, so every image is uploaded here,
    // before any unit is bound.
    const auto Upload = [&](const std::shared_ptr<Texture>& Image) { return Image && Image.get() != View.DrawnInto ? Textures.TextureFor(*Image) : 0; };
    StageBindings Made;
    const size_t Count = std::min(Material.Stages.size(), MaterialMaxStages);
    for (size_t Index = 0; Index < Count; ++Index)
    {
        const ResolvedStage& Stage = Material.Stages[Index];
        Made.Images[Index] = Upload(Stage.Image);
        // One bit for each stage that has an image: images on stages 0 and 2 give 1 + 4 = 5.
        if (Made.Images[Index] != 0)
            Made.Shape.Images |= 1 << Index;
        // As the shader reads the codes from the stage's uniforms.
        const auto Code = [](float Value) { return std::isfinite(Value) ? static_cast<int32_t>(std::clamp(Value, -64.0f, 64.0f) + 0.5f) : 0; };
        // Adding a half and cutting off the fraction rounds to the nearest code: 2.6 becomes 3 and
        // 2.4 becomes 2. NaN and infinity count as 0 and large values are clamped, since casting a
        // float that does not fit an integer is undefined.
        Made.Shape.Stages.push_back({Code(Stage.Blend.A), Code(Stage.Blend.B), Code(Stage.Blend.R), Code(Stage.Blend.G)});
    }
    // The far box and the recipe take the units of a capture's faces, which
    // a stage stack does not read otherwise: the far box when all six faces
    // are there, else the recipe's images.
    bool bFarBox = true;
    for (size_t Face = 0; Face < Made.Units.size(); ++Face)
    {
        Made.Units[Face] = Upload(Material.FarBox[Face]);
        bFarBox = bFarBox && Made.Units[Face] != 0;
    }
    // A far box with even one face missing is given up whole. The recipe then overwrites all six
    // units, with 0 where it lacks an image, so no stray face is left among them. With neither,
    // BindStages leaves the units alone.
    const bool bRecipe = !bFarBox && Material.Recipe.bPresent;
    for (size_t Role = 0; bRecipe && Role < Made.Units.size(); ++Role)
    {
        Made.Units[Role] = Upload(Material.Recipe.Images[Role]);
        if (Made.Units[Role] != 0)
            Made.RecipeImages |= 1 << Role;
    }
    Made.Shape.bFarBox = bFarBox;
    Made.Shape.bRecipe = bRecipe;
    return Made;
}

void GlScenePass::BindStages(const ResolvedMaterial& Material, const StageBindings& Bindings)
{
    constexpr size_t Floats = 4 * MaterialMaxStages;
    // One row for each uniform array, four floats for each stage: stage 2's colour fills places 8
    // to 11 of the first row. Stages beyond the count stay zero.
    std::array<std::array<float, Floats>, 8> Rows{};
    // Taken from the shape, which GatherStages capped at MaterialMaxStages. Bindings must come
    // from this same material, or the index could run past its stages.
    const size_t Count = Bindings.Shape.Stages.size();
    for (size_t Index = 0; Index < Count; ++Index)
    {
        const ResolvedStage& Stage = Material.Stages[Index];
        const LinearColor* Fields[] = {&Stage.Color, &Stage.UvS, &Stage.UvT, &Stage.Blend, &Stage.Vertex, &Stage.Atlas, &Stage.VectorS, &Stage.VectorT};
        for (size_t Field = 0; Field < Rows.size(); ++Field)
            std::copy_n(&Fields[Field]->R, 4, Rows[Field].begin() + static_cast<std::ptrdiff_t>(4 * Index));
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(FirstStageUnit + static_cast<GLint>(Index)));
        // An image of 0 is bound as well, which takes away what an earlier stack left on the unit.
        glBindTexture(GL_TEXTURE_2D, Bindings.Images[Index]);
    }
    // In the same order as Fields above: the place in the list is all that joins a stage's value
    // to its uniform. A new field needs an entry in both and one more row.
    const char* Names[] = {"uStageColor", "uStageUvS", "uStageUvT", "uStageBlend", "uStageVertex", "uStageAtlas", "uStageVectorS", "uStageVectorT"};
    for (size_t Field = 0; Field < Rows.size(); ++Field)
        glUniform4fv(Program->Uniform(Names[Field]), static_cast<GLsizei>(MaterialMaxStages), Rows[Field].data());
    glUniform1i(Program->Uniform("uStageCount"), static_cast<GLint>(Count));
    glUniform1i(Program->Uniform("uStageImages"), Bindings.Shape.Images);
    const bool bFarBox = Bindings.Shape.bFarBox;
    const bool bRecipe = Bindings.Shape.bRecipe;
    for (size_t Unit = 0; (bFarBox || bRecipe) && Unit < Bindings.Units.size(); ++Unit)
    {
        glActiveTexture(GL_TEXTURE1 + static_cast<GLenum>(Unit));
        glBindTexture(GL_TEXTURE_2D, Bindings.Units[Unit]);
    }
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(Program->Uniform("uFarBox"), bFarBox);
    glUniform1i(Program->Uniform("uRecipe"), bRecipe);
    glUniform1i(Program->Uniform("uRecipeImages"), Bindings.RecipeImages);
    glUniform4fv(Program->Uniform("uRecipeStages"), 1, &Material.Recipe.Stages.R);
    glUniform4fv(Program->Uniform("uRecipeGloss"), 1, &Material.Recipe.Gloss.R);
    glUniform4fv(Program->Uniform("uRecipeReflection"), 1, &Material.Recipe.Reflection.R);
    glUniform1f(Program->Uniform("uRecipeFullbright"), Material.Recipe.Fullbright);
}

void GlScenePass::BindCaptureCube(const SectionDraw& Draw, const SceneViewSetup& View)
{
    // Each surface reflects the capture nearest to its own middle, not to
    // its component's origin: one mesh may spread over many captures.
    const GlCaptureCube* Cube = Cubes ? Cubes->NearestTo(Draw.World.TransformPosition(Draw.Section->Centre)) : nullptr;
    // Stays true just when all six faces have a texture. If one target has expired or is the one
    // being drawn into, uHasCube is false and the surface does without the whole cube.
    bool bBound = Cube != nullptr;
    for (size_t Face = 0; Cube && Face < 6; ++Face)
    {
        // The cube holds its faces weakly; the lock keeps the target alive while its texture is
        // looked up and bound.
        const std::shared_ptr<TextureRenderTarget2D> Target = Cube->Faces[Face].lock();
        const GLuint Texture = Target && Target.get() != View.DrawnInto ? Textures.TextureFor(*Target) : 0;
        bBound = bBound && Texture != 0;
        glActiveTexture(GL_TEXTURE1 + static_cast<GLenum>(Face));
        glBindTexture(GL_TEXTURE_2D, Texture);
        const std::string Index = "[" + std::to_string(Face) + "]";
        // Forward, right and up, in the order of Names below, so that face 2's second axis goes to
        // uCubeRight[2].
        const std::array<Vector3, 3>& Axes = Cube->Axes[Face];
        for (size_t Axis = 0; Axis < 3; ++Axis)
        {
            const char* Names[3] = {"uCubeForward", "uCubeRight", "uCubeUp"};
            glUniform3f(Program->Uniform((Names[Axis] + Index).c_str()), static_cast<float>(Axes[Axis].X), static_cast<float>(Axes[Axis].Y),
                        static_cast<float>(Axes[Axis].Z));
        }
    }
    glUniform1i(Program->Uniform("uHasCube"), bBound);
    glUniform1f(Program->Uniform("uCubeBrightness"), Cube ? Cube->Brightness : 0.0f);
    glActiveTexture(GL_TEXTURE0);
}

void GlScenePass::UseProgram(const GlProgram& Wanted, const SceneViewSetup& View)
{
    // Trusts that GL still has Program in use. Code that puts another program in use meanwhile
    // must restore this one, as Draw does after the fog.
    if (&Wanted == Program)
        return;
    Program = &Wanted;
    Program->Use();
    // A program's first use in the view gives it the view's uniforms; later switches back to it
    // find them still set.
    if (std::find(ViewSetOn.begin(), ViewSetOn.end(), Program) == ViewSetOn.end())
    {
        SetViewUniforms(*ViewLighting, View);
        ViewSetOn.push_back(Program);
    }
}

void GlScenePass::BeginOpaque(const SceneLighting& Lighting, const SceneViewSetup& View)
{
    // Set without UseProgram, whose shortcut could go wrong here: Program may still name this one
    // from an earlier view while GL has the depth pass's program in use.
    Program = &Programs.General();
    Program->Use();
    // Kept as a pointer for programs that are first used later in the view, so Lighting must
    // outlive the pass.
    ViewLighting = &Lighting;
    ViewFeatures.bLit = Lighting.bLit;
    ViewFeatures.bFog = Lighting.bFog;
    ViewFeatures.bPointLights = !Lighting.Points.empty();
    ViewFeatures.bOcclusion = View.OcclusionTexture != 0 && View.OcclusionStrength > 0.0f;
    SetViewUniforms(Lighting, View);
    // Forgets the programs of the view before, whose uniforms are out of date, and notes the
    // general one as done.
    ViewSetOn.assign(1, Program);
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass: where DrawDepth has already laid a surface's depth, its shading
    // arrives at that very depth.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_CLIP_DISTANCE0);
    glDepthMask(GL_TRUE);
}

bool GlScenePass::MayLeaveHoles(const ResolvedMaterial& Material)
{
    // A stack whose first stage tests its alpha leaves its pixels undrawn
    // where the test fails: its depth there would hide what shows through.
    return Material.Family == ShadingFamily::StageStack && !Material.Stages.empty() && Material.Stages[0].Blend.B > 0.5f;
}

// One costly draw is enough. With bLightPerPixel false, a view of nothing but flat lit sections
// answers no; a single stage stack among them turns it to yes.
bool GlScenePass::DepthFirstPays(const DrawLists& Draws, bool bLightPerPixel)
{
    for (const SectionDraw& Draw : Draws.Opaque)
    {
        const ShadingFamily Family = Draw.Material.Family;
        if (Family == ShadingFamily::StageStack || Family == ShadingFamily::CaptureReflection ||
            (Family == ShadingFamily::LitSurface && (bLightPerPixel || !Draw.Section->bFlat)))
            return true;
    }
    return false;
}

void GlScenePass::DrawDepth(const GlProgram& Depth, const SceneContents& Scene, const SceneViewSetup& View, bool bWithSky, bool bLightPerPixel)
{
    Laid.emplace();
    CollectDraws(Scene, View, *Laid);
    if (Clock)
        Clock->Lap(GlFramePart::Gather);
    // Leaves before any GL state is touched, but with Laid filled, so that Draw need not gather
    // the scene a second time.
    if (!bWithSky && !DepthFirstPays(*Laid, bLightPerPixel))
        return;
    UploadedBones = nullptr;
    Depth.Use();
    glUniformMatrix4fv(Depth.Uniform("uViewProjection"), 1, GL_FALSE, View.ViewProjection.M.data());
    glUniform4fv(Depth.Uniform("uClipPlane"), 1, View.ClipPlane.data());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glEnable(GL_CLIP_DISTANCE0);
    glDepthMask(GL_TRUE);
    // Colour writes are off for the whole pass and must come back on below, or the shading pass
    // would leave no picture.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    for (const SectionDraw& Draw : Laid->Opaque)
    {
        // Through the view's own lens a first-person primitive's depth lies
        // where it is not seen: it would shade an offset copy of itself.
        // The sky lies behind everything: laid only for the shading pass,
        // it would cost its whole screen of depth twice.
        if (Draw.bFirstPerson || (!bWithSky && Draw.Material.Family == ShadingFamily::Sky) || MayLeaveHoles(Draw.Material))
            continue;
        // The faces the shading pass culls lay no depth either.
        if (Draw.Material.bTwoSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        // Built by the same function as in DrawSection, and skinned the same way: the shading pass
        // needs to find matching depths, or its own surfaces would fail the test.
        glUniformMatrix4fv(Depth.Uniform("uModel"), 1, GL_FALSE, MakeModelMatrix(Draw.World).M.data());
        PrepareSkinning(Depth, Draw);
        glBindVertexArray(Draw.Section->VertexArray);
        glDrawElements(GL_TRIANGLES, Draw.Section->IndexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_CLIP_DISTANCE0);
    glBindVertexArray(0);
    if (Clock)
        Clock->Lap(GlFramePart::DepthPrepass);
}

void GlScenePass::Draw(const SceneContents& Scene, const SceneLighting& Lighting, const SceneViewSetup& View)
{
    // The draws the depth pass gathered for this view are the ones shaded.
    DrawLists Lists;
    if (Laid)
        Lists = std::move(*Laid);
    else
        CollectDraws(Scene, View, Lists);
    // Moving the lists out leaves the optional filled. Without this reset the next Draw would take
    // the emptied lists for a gathered view and show nothing.
    Laid.reset();
    if (Clock)
        Clock->Lap(GlFramePart::Gather);
    UploadedBones = nullptr;
    BeginOpaque(Lighting, View);
    const auto DrawAll = [&](const std::vector<SectionDraw>& All) {
        for (const SectionDraw& Draw : All)
        {
            DrawSection(Draw, View);
            if (Clock)
                Clock->LapDraw(Draw.Material.Family);
        }
    };
    DrawAll(Lists.Opaque);
    glDisable(GL_CULL_FACE);
    // The fog and the blended draws are still tested against the opaque depth but write none, so
    // that one layer does not cut off another drawn after it.
    glDepthMask(GL_FALSE);
    if (VoidFog)
    {
        VoidFog->Draw(Lighting, View.ViewProjection, View.Eye);
        // The fog may leave another program in use, and UseProgram would skip the switch if the
        // first blended draw wanted the one Program names.
        Program->Use();
        if (Clock)
            Clock->Lap(GlFramePart::VoidFog);
    }
    DrawAll(Lists.Blended);
    // Puts back the states this pass changes from draw to draw, so that they do not leak into what
    // follows. The depth test, the blending function, the program and the bound textures are left
    // as they stand.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_CLIP_DISTANCE0);
    glBindVertexArray(0);
}
}
