/*
 * Turns a parsed map into a drawing manifest with one section and one material for each pair of
 * shader and lightmap page. FManifestMaker first adds the white texture, the lightmaps and the
 * map's vertices in their own order, then gathers the indices of each pair, and at last writes the
 * sections with their materials and images. Where the map has a tree and cluster sets, each
 * section also gets runs of indices with the clusters they lie in, which ZvkOriginalRunSeen later
 * tests against a viewpoint. An image that cannot be found or read becomes the white texture or is
 * left out, so it does not fail the map. ZvkManifestFromQ3Bsp hands the result over only if it has
 * at least one section.
 */
#include "Game/Quake3/Public/ZvkQ3BspManifest.h"

#include "Game/Quake3/Content/ZvkOriginalVisibility.h"
#include "Game/Quake3/Content/ZvkQ3MaterialCodes.h"
#include "Game/Quake3/Content/ZvkQ3Shaders.h"
#include "Game/Quake3/Public/ZvkPk3Archives.h"
#include "Game/Quake3/Public/ZvkQ3Image.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <bit>
#include <map>

namespace
{
// Surface flags of shaders that draw nothing of their own here.
constexpr int32_t SkySurface = 0x4;
constexpr int32_t NoDrawSurface = 0x80;
// Both a texture in the manifest and the answer for "no image": callers of ImageId compare with it
// to notice a failed lookup.
const char* const White = "$white";
// The lightmap key of sky surfaces, which have none.
constexpr int32_t SkyKey = -2;
// Sky triangles the presentation re-projects as the view moves, at most.
constexpr size_t SkyIndexBudget = 49152;
// The far box's images by suffix, in the order the sky master reads them.
const char* const FarBoxSuffixes[] = {"_rt", "_bk", "_lf", "_ft", "_up", "_dn"};

// Blend factor codes: one, zero, destination colour.
constexpr float One = 1.0f;
constexpr float Zero = 0.0f;
constexpr float DestinationColour = 4.0f;
constexpr float LightmapCoordinates = 1.0f;
constexpr float VertexColours = 2.0f;
constexpr float SkyCoordinates = 4.0f;
// Sky layers past this count, and coordinate moves past the next one, are dropped without an
// error.
constexpr size_t MostStages = 8;
constexpr int32_t MostTcMods = 4;

// Names that stand for the lightmap or plain white and have no image file to look up.
bool IsPlaceholder(const std::string& Name)
{
    return hv::ZvkEqualsIgnoreCase(Name, "$lightmap") || hv::ZvkEqualsIgnoreCase(Name, "$whiteimage") || hv::ZvkEqualsIgnoreCase(Name, "*white");
}

// Packs the codes into the two vectors of a stage. The second place of A holds the number of
// coordinate moves; it starts at zero and SkyMaterialOf raises it.
FZvkOriginalStage StageOf(std::string Image, float TcGen, float RgbGen, float Source, float Destination, float AlphaFunc = 0.0f)
{
    FZvkOriginalStage Stage;
    Stage.Textures = {std::move(Image)};
    Stage.A = {TcGen, 0.0f, RgbGen, 0.0f};
    Stage.B = {Source, Destination, AlphaFunc, 0.0f};
    return Stage;
}

// Keeps references only, so the map, the source and the manifest must outlive it. It is meant for
// one call of Make on a manifest without vertices, because the map's vertex numbers are used
// unchanged as manifest indices.
class FManifestMaker
{
public:
    FManifestMaker(const FZvkQ3Bsp& InBsp, const FZvkQ3BspManifestSource& InSource, FZvkOriginalManifest& InOut) : Bsp(InBsp), Source(InSource), Out(InOut)
    {
    }

    void Make()
    {
        // Comes first so that the texture exists before any material can fall back on it.
        AddWhite();
        for (size_t Page = 0; Page < Bsp.Lightmaps.size(); ++Page)
            AddLightmap(Page);
        // Vertices go in one for one and before any patch, so map vertex n is manifest vertex n.
        // Patch vertices follow behind them.
        for (const FZvkQ3BspVertex& Vertex : Bsp.Vertices)
            AddVertex(Vertex);
        // An ordered map, so the sections come out by shader number and then by lightmap key, the
        // same on each run.
        std::map<std::pair<int32_t, int32_t>, std::vector<uint32_t>> IndicesOf;
        std::map<std::pair<int32_t, int32_t>, std::vector<FZvkOriginalVisibleRun>> RunsOf;
        // Has to run before the loop, as it also fills InLeaf. An empty result means that there is
        // no visibility data, and InLeaf is then not read.
        const std::vector<std::vector<int32_t>> Clusters = ClustersOfSurfaces();
        for (size_t Number = 0; Number < Bsp.Surfaces.size(); ++Number)
        {
            const FZvkQ3BspSurface& Surface = Bsp.Surfaces[Number];
            const FZvkQ3BspShader& Shader = Bsp.Shaders[static_cast<size_t>(Surface.Shader)];
            if (Surface.Type == EZvkQ3SurfaceType::Flare || (Shader.SurfaceFlags & NoDrawSurface) != 0)
                continue;
            const bool bSky = (Shader.SurfaceFlags & SkySurface) != 0;
            // Every negative page becomes -1, so pages -1 and -3 share a section and neither can
            // collide with SkyKey, which is -2. Sky surfaces of one shader share a section
            // whatever page they name.
            const std::pair<int32_t, int32_t> Key{Surface.Shader, bSky ? SkyKey : std::max(Surface.Lightmap, -1)};
            std::vector<uint32_t>& Into = IndicesOf[Key];
            // Counts within this pair's own list, not within the manifest: after two triangles the
            // next run starts at 6.
            const auto First = static_cast<int32_t>(Into.size());
            if (Surface.Type == EZvkQ3SurfaceType::Patch)
                AddPatch(Surface, Into);
            else
                for (int32_t Corner = 0; Corner < Surface.IndexCount; ++Corner)
                    Into.push_back(static_cast<uint32_t>(Surface.FirstVertex + Bsp.Indices[static_cast<size_t>(Surface.FirstIndex + Corner)]));
            // A surface that no leaf lists has no clusters to test, so its run is marked as always
            // drawn. Sky gets no runs at all.
            if (!Clusters.empty() && !bSky)
                RunsOf[Key].push_back({First, static_cast<int32_t>(Into.size()) - First, !InLeaf[Number], Clusters[Number]});
        }
        auto Visibility = std::make_shared<FZvkOriginalVisibility>();
        // Skies that are left out still count towards the total. With skies of 40000, 20000 and
        // 1000 indices the first stays, the second reaches 60000 and is dropped, and so is the
        // third at 61000.
        size_t SkyIndices = 0;
        for (const auto& [Key, Indices] : IndicesOf)
        {
            // A sky past the budget is left out rather than failing the map.
            if (Key.second == SkyKey && (SkyIndices += Indices.size()) > SkyIndexBudget)
                continue;
            // The material number is the size of the list before the material is pushed below, so
            // the two steps must keep this order.
            Out.Sections.push_back({static_cast<int32_t>(Out.Indices.size()), static_cast<int32_t>(Indices.size()), static_cast<int32_t>(Out.Materials.size()), 0});
            const std::string& Name = Bsp.Shaders[static_cast<size_t>(Key.first)].Name;
            Out.Materials.push_back(Key.second == SkyKey ? SkyMaterialOf(Name) : MaterialOf(Name, Key.second));
            Out.Indices.insert(Out.Indices.end(), Indices.begin(), Indices.end());
            const auto Runs = RunsOf.find(Key);
            // Pushed for each section kept, even with nothing in it, so that entry n always
            // belongs to section n.
            Visibility->SectionRuns.push_back(Runs == RunsOf.end() ? std::vector<FZvkOriginalVisibleRun>{} : std::move(Runs->second));
        }
        // Without cluster data the manifest's visibility is left unset, instead of holding lists
        // that say nothing.
        if (!Clusters.empty())
        {
            Visibility->Tree = Bsp.Visibility;
            Out.Visibility = std::move(Visibility);
        }
    }

private:
    // For each surface the clusters of the leaves holding it, and whether
    // any leaf holds it at all; nothing without a tree and cluster sets.
    std::vector<std::vector<int32_t>> ClustersOfSurfaces()
    {
        const FZvkQ3BspVisibility& Tree = Bsp.Visibility;
        // Both are needed: the tree to place a viewpoint in a cluster, and the sets to tell what
        // that cluster sees.
        if (Tree.Nodes.empty() || Tree.ClusterCount <= 0)
            return {};
        std::vector<std::vector<int32_t>> Clusters(Bsp.Surfaces.size());
        InLeaf.assign(Bsp.Surfaces.size(), false);
        for (const FZvkQ3BspLeaf& Leaf : Tree.Leaves)
            for (int32_t Run = 0; Run < Leaf.SurfaceCount; ++Run)
            {
                // Used as an index without a test, since reading the map has already checked both
                // the leaf's range and the surface number.
                const auto Surface = static_cast<size_t>(Tree.LeafSurfaces[static_cast<size_t>(Leaf.FirstSurface + Run)]);
                // Set even when the leaf has no cluster. A surface found only in such leaves ends
                // with an empty cluster list and no always mark, so ZvkOriginalRunSeen never
                // reports it.
                InLeaf[Surface] = true;
                std::vector<int32_t>& Into = Clusters[Surface];
                // Several leaves may share a cluster and list the same surface; the search keeps
                // each cluster once.
                if (Leaf.Cluster >= 0 && std::find(Into.begin(), Into.end(), Leaf.Cluster) == Into.end())
                    Into.push_back(Leaf.Cluster);
            }
        return Clusters;
    }

    void AddWhite()
    {
        FZvkOriginalTexture Texture;
        Texture.Pixels = {1, 1, {255, 255, 255, 255}};
        Out.Textures.emplace(White, std::move(Texture));
    }

    // Widens a page from three bytes per texel to four, brightening each texel and giving it full
    // alpha. Clamping keeps samples at the border from wrapping round to the opposite edge.
    void AddLightmap(size_t Page)
    {
        FZvkOriginalTexture Texture;
        Texture.Lighting = true;
        Texture.bClamp = true;
        Texture.Pixels.Width = FZvkQ3Bsp::LightmapSide;
        Texture.Pixels.Height = FZvkQ3Bsp::LightmapSide;
        const std::vector<uint8_t>& Rgb = Bsp.Lightmaps[Page];
        for (size_t Texel = 0; Texel + 2 < Rgb.size(); Texel += 3)
        {
            const std::array<uint8_t, 3> Light = ZvkBrightenQ3Light(Rgb[Texel], Rgb[Texel + 1], Rgb[Texel + 2]);
            Texture.Pixels.Rgba.insert(Texture.Pixels.Rgba.end(), {Light[0], Light[1], Light[2], 255});
        }
        // MaterialOf builds the same name from the page number, so the two must change together.
        Out.Textures.emplace("lightmap" + std::to_string(Page), std::move(Texture));
    }

    void AddVertex(const FZvkQ3BspVertex& Vertex)
    {
        const double Scale = Source.WorldScale;
        FZvkOriginalVertex Made;
        // Scales the position and mirrors it in Y. With a scale of 2, the point 10, 20, 5 becomes
        // 20, -40, 10. The normal below is mirrored too, or lighting would not match, but not
        // scaled, so its length stays.
        Made.Position = {Vertex.Position[0] * Scale, -Vertex.Position[1] * Scale, Vertex.Position[2] * Scale};
        Made.Normal = {Vertex.Normal[0], -Vertex.Normal[1], Vertex.Normal[2]};
        Made.UV0 = {Vertex.TexCoord[0], Vertex.TexCoord[1]};
        Made.UV1 = {Vertex.LightmapCoord[0], Vertex.LightmapCoord[1]};
        const std::array<uint8_t, 3> Light = ZvkBrightenQ3Light(Vertex.Colour[0], Vertex.Colour[1], Vertex.Colour[2]);
        // Only the three light channels are brightened; alpha passes through as it is.
        Made.Colour = {Light[0], Light[1], Light[2], Vertex.Colour[3]};
        Out.Vertices.push_back(Made);
    }

    // Tessellates into empty local arrays, so the indices start from zero and need only the shift
    // by Base.
    void AddPatch(const FZvkQ3BspSurface& Surface, std::vector<uint32_t>& Into)
    {
        std::vector<FZvkQ3BspVertex> Vertices;
        std::vector<uint32_t> Indices;
        ZvkTessellateQ3Patch(Bsp, Surface, Source.PatchSteps, Vertices, Indices);
        // Must be read before the loop below makes the list grow. With 500 vertices present, patch
        // index 3 becomes 503.
        const auto Base = static_cast<uint32_t>(Out.Vertices.size());
        for (const FZvkQ3BspVertex& Vertex : Vertices)
            AddVertex(Vertex);
        for (const uint32_t Index : Indices)
            Into.push_back(Base + Index);
    }

    // The image a shader shows, and the alpha test of the stage showing it.
    std::pair<std::string, float> BaseImageOf(const std::string& ShaderName)
    {
        const FZvkQ3Shader* Shader = Source.ShaderOf ? Source.ShaderOf(ZvkQ3ShaderKey(ShaderName)) : nullptr;
        // Takes the first image that really loads, going on past placeholders and failed lookups.
        // If there is no script or no stage yields one, the shader's own name is tried as an image
        // path. Any alpha test in the stage gives the same code, 3, whichever test it names.
        for (size_t Stage = 0; Shader && Stage < Shader->Stages.size(); ++Stage)
            for (const std::string& Image : Shader->Stages[Stage].Textures)
                if (!IsPlaceholder(Image))
                    if (const std::string Id = ImageId(Image); Id != White)
                        return {Id, Shader->Stages[Stage].AlphaFunc.empty() ? 0.0f : 3.0f};
        return {ImageId(ShaderName), 0.0f};
    }

    // The decoded image of a path (any of the image extensions), kept once;
    // "$white" when there is none.
    std::string ImageId(const std::string& Path)
    {
        const std::string Member = Source.Archives ? Source.Archives->FindImage(Path) : std::string();
        if (Member.empty())
            return White;
        // Lower case makes paths that differ only in case share one texture.
        const std::string Id = hv::ZvkLowerAscii(Member);
        if (Out.Textures.contains(Id))
            return Id;
        std::vector<uint8_t> Bytes;
        FZvkQ3Image Decoded;
        std::string Ignored;
        // The reason for a failure is dropped and nothing is stored, so a later call for the same
        // path tries again.
        if (!Source.Archives->ReadMember(Member, Bytes, Ignored) || !FZvkQ3ImageReader::Read(Bytes, Decoded, Ignored, true))
            return White;
        FZvkOriginalTexture Texture;
        Texture.Pixels.Width = Decoded.Width;
        Texture.Pixels.Height = Decoded.Height;
        Texture.Pixels.Rgba = std::move(Decoded.Pixels);
        // Swaps the first and third byte of each texel, which exchanges red and blue.
        for (size_t Texel = 0; Texel + 3 < Texture.Pixels.Rgba.size(); Texel += 4)
            std::swap(Texture.Pixels.Rgba[Texel], Texture.Pixels.Rgba[Texel + 2]);
        // Mips are asked for only when both sides are powers of two: 256 by 128 gets them, 100 by
        // 64 does not.
        Texture.bMips = std::has_single_bit(static_cast<uint32_t>(Decoded.Width)) && std::has_single_bit(static_cast<uint32_t>(Decoded.Height));
        Out.Textures.emplace(Id, std::move(Texture));
        return Id;
    }

    // The image filtered by its lightmap page, or lit by the vertex colours
    // without one; an alpha-tested image goes first so that its holes cut
    // the surface.
    FZvkOriginalMaterial MaterialOf(const std::string& ShaderName, int32_t Lightmap)
    {
        const auto [Image, AlphaFunc] = BaseImageOf(ShaderName);
        FZvkOriginalMaterial Material;
        Material.Name = ShaderName;
        // A shader culls its back faces unless it says otherwise; one with
        // no script is a plain wall.
        const FZvkQ3Shader* Shader = Source.ShaderOf ? Source.ShaderOf(ZvkQ3ShaderKey(ShaderName)) : nullptr;
        const std::string Cull = Shader ? Shader->Cull : "front";
        // Any other word, "front" included, leaves both flags false.
        Material.TwoSided = Cull == "none" || Cull == "disable" || Cull == "twosided";
        Material.CullBack = Cull == "back" || Cull == "backside" || Cull == "backsided";
        Material.Passes = {AlphaFunc > 0.0f ? EZvkOriginalPass::Masked : EZvkOriginalPass::Opaque};
        // The second stage of a pair multiplies what the first one drew: a destination colour of
        // 0.5 times 0.8 gives 0.4. The product is the same in either order, so the order can
        // follow the alpha test. With no page there is a single stage that takes its light from
        // the vertex colours.
        if (Lightmap < 0)
            Material.Stages = {StageOf(Image, Zero, VertexColours, One, Zero, AlphaFunc)};
        else if (AlphaFunc > 0.0f)
            Material.Stages = {StageOf(Image, Zero, Zero, One, Zero, AlphaFunc),
                               StageOf("lightmap" + std::to_string(Lightmap), LightmapCoordinates, Zero, DestinationColour, Zero)};
        else
            Material.Stages = {StageOf("lightmap" + std::to_string(Lightmap), LightmapCoordinates, Zero, One, Zero),
                               StageOf(Image, Zero, Zero, DestinationColour, Zero)};
        return Material;
    }

    // The sky's far box from its skyParms (all six images, or none), and
    // its cloud layers on the dome with their blend and coordinate moves;
    // their colour and alpha generators are left out.
    FZvkOriginalMaterial SkyMaterialOf(const std::string& ShaderName)
    {
        FZvkOriginalMaterial Material;
        Material.Name = ShaderName;
        Material.Passes = {EZvkOriginalPass::Sky};
        Material.Sky = true;
        const FZvkQ3Shader* Shader = Source.ShaderOf ? Source.ShaderOf(ZvkQ3ShaderKey(ShaderName)) : nullptr;
        // A sky without a script keeps its name and pass, but has no layers and no far box.
        if (!Shader)
            return Material;
        for (const FZvkQ3ShaderStage& Stage : Shader->Stages)
        {
            // The first name that is not a placeholder stands for the whole stage. A stage whose
            // image is missing is skipped, as a white layer would cover the sky.
            const auto Named = std::find_if(Stage.Textures.begin(), Stage.Textures.end(), [](const std::string& Name) { return !IsPlaceholder(Name); });
            const std::string Image = Named == Stage.Textures.end() ? White : ImageId(*Named);
            if (Image == White || Material.Stages.size() == MostStages)
                continue;
            FZvkOriginalStage Layer = StageOf(Image, SkyCoordinates, Zero, static_cast<float>(ZvkQ3BlendFactorCode(Stage.BlendSrc)),
                                              static_cast<float>(ZvkQ3BlendFactorCode(Stage.BlendDst)));
            for (const FZvkQ3ShaderDirective& Mod : Stage.TcMods)
                if (Layer.ModCount < MostTcMods)
                {
                    const auto [ModA, ModB] = ZvkQ3TcModNumbers(Mod.Keyword, Mod.Arguments);
                    Layer.ModA[static_cast<size_t>(Layer.ModCount)] = ModA;
                    Layer.ModB[static_cast<size_t>(Layer.ModCount)] = ModB;
                    // The count is raised after the slot is filled, and its new value goes into
                    // the stage too: the first move uses slot 0 and leaves 1 in both places.
                    Layer.A[1] = static_cast<float>(++Layer.ModCount);
                }
            Material.Stages.push_back(std::move(Layer));
        }
        for (const FZvkQ3ShaderDirective& Directive : Shader->Directives)
        {
            // A dash as the first argument says that the sky has no far box.
            if (!hv::ZvkEqualsIgnoreCase(Directive.Keyword, "skyparms") || Directive.Arguments.empty() || Directive.Arguments[0] == "-")
                continue;
            std::vector<std::string> Faces;
            for (const char* Suffix : FarBoxSuffixes)
                if (const std::string Id = ImageId(Directive.Arguments[0] + Suffix); Id != White)
                {
                    // Clamps the entry in the shared texture table, so another material that uses
                    // the same image gets it clamped as well. Without it, filtering could show
                    // seams where two faces meet.
                    Out.Textures.at(Id).bClamp = true;
                    Faces.push_back(Id);
                }
            // A missing face would shift the later ones out of suffix order, so only a full set of
            // six is taken.
            if (Faces.size() == std::size(FarBoxSuffixes))
                Material.FarBox = std::move(Faces);
        }
        return Material;
    }

    const FZvkQ3Bsp& Bsp;
    const FZvkQ3BspManifestSource& Source;
    FZvkOriginalManifest& Out;
    // Filled by ClustersOfSurfaces, one entry per surface, and left empty when the map has no
    // visibility data.
    std::vector<bool> InLeaf;
};
}

// One visible cluster is enough. A run without clusters is seen only if it is marked as always
// drawn, and a viewpoint outside all clusters sees each run that has at least one.
bool ZvkOriginalRunSeen(const FZvkQ3BspVisibility& Tree, const FZvkOriginalVisibleRun& Run, int32_t From)
{
    return Run.bAlways ||
           std::any_of(Run.Clusters.begin(), Run.Clusters.end(), [&Tree, From](int32_t To) { return ZvkQ3ClusterSees(Tree, From, To); });
}

// Multiplies by four, then scales all three channels by the same ratio if the largest passes 255,
// which keeps the hue where clamping each one would wash it out. 100, 50, 20 becomes 400, 200, 80
// and then 255, 127, 51, while 10, 20, 30 simply becomes 40, 80, 120.
std::array<uint8_t, 3> ZvkBrightenQ3Light(uint8_t Red, uint8_t Green, uint8_t Blue)
{
    int32_t Channels[3] = {Red * 4, Green * 4, Blue * 4};
    const int32_t Largest = std::max({Channels[0], Channels[1], Channels[2]});
    if (Largest > 255)
        for (int32_t& Channel : Channels)
            Channel = Channel * 255 / Largest;
    return {static_cast<uint8_t>(Channels[0]), static_cast<uint8_t>(Channels[1]), static_cast<uint8_t>(Channels[2])};
}

bool ZvkManifestFromQ3Bsp(const FZvkQ3Bsp& Bsp, const FZvkQ3BspManifestSource& Source, FZvkOriginalManifest& OutManifest, std::string& OutError)
{
    OutError.clear();
    FZvkOriginalManifest Made;
    Made.Version = 9;
    FManifestMaker(Bsp, Source, Made).Make();
    // Happens when every surface is a flare, is marked as not drawn, or is sky beyond the budget.
    // OutManifest then keeps what it held before.
    if (Made.Sections.empty())
    {
        OutError = "The map has no surface to draw.";
        return false;
    }
    OutManifest = std::move(Made);
    return true;
}
