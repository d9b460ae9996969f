/*
 * Turns a manifest's textures and materials into renderer textures and material instances.
 * ZvkMakeOriginalTextures runs first, because its map supplies the images that
 * ZvkMakeOriginalMaterialInstances binds by id. That function gives each material a text key,
 * reuses the instances of an earlier material with an equal key, and otherwise has FInstanceMaker
 * check the images, load one master per pass and write the parameters. The same walk fills the
 * set's lists of texture animations and lighting bindings, which point weakly at the instances.
 * The parameters of a pass end in ZvkQ3WriteDrawnStages, which reads them back to make the layers.
 */
#include "Game/Quake3/Look/ZvkOriginalMaterialInstances.h"

#include "Game/Quake3/Look/ZvkQ3ShaderClock.h"
#include "Game/Quake3/Look/ZvkRgbaDownsample.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <bit>
#include <cstdio>
#include <map>

namespace
{
const char* const MasterFolder = "/Game/Materials/Original/";
// The order must match the Images array in WriteRecipe, which pairs the two by index to form names
// such as XonoticGlossTexture; reordering one alone would bind images to the wrong roles.
const char* const RecipeImageRoles[] = {"Normal", "Deluxe", "Gloss", "Glow", "Reflect", "Cube"};
// rgbGen codes of the vertex-lit stages: vertex and exact vertex.
constexpr float VertexRgbGen = 2.0f;
constexpr float ExactVertexRgbGen = 3.0f;

// Writes the bit pattern, not a rounded decimal, so two floats give the same text only when their
// bits are equal: 1.0 becomes "3f800000,", while 0 and -0 differ. The eight digits, comma and
// terminator fit the buffer.
void AppendFloat(std::string& Key, float Value)
{
    char Bits[16];
    std::snprintf(Bits, sizeof Bits, "%08x,", std::bit_cast<uint32_t>(Value));
    Key += Bits;
}

void AppendVector(std::string& Key, const FZvkOriginalVector& Vector)
{
    for (const float Value : Vector)
        AppendFloat(Key, Value);
}

// The length in front keeps neighbouring ids apart: "ab" then "c" gives "2:ab1:c", while "a" then
// "bc" gives "1:a2:bc". Without it both would read "abc" and two different materials could share
// instances.
void AppendId(std::string& Key, const std::string& Id)
{
    Key += std::to_string(Id.size()) + ":" + Id;
}

hv::LinearColor Color(const FZvkOriginalVector& Vector)
{
    return {Vector[0], Vector[1], Vector[2], Vector[3]};
}

bool IsWhite(const std::string& Id)
{
    return hv::ZvkEqualsIgnoreCase(Id, "$white");
}

// Format must hold exactly one %zu, for Index. The formatted part is cut at 63 characters, but
// Suffix is added afterwards and is not: Named("Deform%zu", 2, "B") is "Deform2B".
std::string Named(const char* Format, size_t Index, const char* Suffix = "")
{
    char Name[64];
    std::snprintf(Name, sizeof Name, Format, Index);
    return std::string(Name) + Suffix;
}

// Makes the instances of one material at a time and records them, with their animations and
// lighting bindings, in a set shared by all calls. It holds references, so the manifest, the
// texture map and the set must outlive it.
class FInstanceMaker
{
public:
    FInstanceMaker(const FZvkOriginalManifest& InManifest, const FZvkOriginalTextureMap& InTextures, FZvkOriginalMaterialSet& InSet)
        : Manifest(InManifest), Textures(InTextures), Set(InSet)
    {
    }

    // Checks the images before anything is created, then makes one instance per pass in pass
    // order. A master that fails to load on a later pass leaves the earlier instances in Set and
    // OutInstances, so the caller must drop both on false, as ZvkMakeOriginalMaterialInstances
    // does with its local ones.
    bool Make(const FZvkOriginalMaterial& Material, std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>>& OutInstances, std::string& OutError)
    {
        if (!CheckImages(Material, OutError))
            return false;
        for (const EZvkOriginalPass Pass : Material.Passes)
        {
            const std::string Name = ZvkOriginalPassMaterialName(Pass, Material.TwoSided);
            // The asset path repeats the name after a dot, as in
            // "/Game/Materials/Original/M_OriginalSky.M_OriginalSky".
            const auto Master = hv::LoadAsset<hv::MaterialInterface>(MasterFolder + Name + "." + Name);
            if (!Master)
            {
                OutError = "Original master material is missing (run make_original_materials.py and cook it): " + std::string(MasterFolder) + Name;
                return false;
            }
            auto Instance = hv::MaterialInstanceDynamic::Create(Master, nullptr, Material.Name);
            if (!Instance)
            {
                OutError = "Could not create original material instance.";
                return false;
            }
            WriteParameters(Instance, Material, Pass);
            // The set's own list shares ownership of the instance, which the weak pointers in its
            // animations and bindings don't do.
            Set.Materials.push_back(Instance);
            OutInstances.push_back(std::move(Instance));
        }
        return true;
    }

private:
    const FZvkOriginalTexture* Find(const std::string& Id) const
    {
        const auto Found = Manifest.Textures.find(Id);
        return Found == Manifest.Textures.end() ? nullptr : &Found->second;
    }

    // Looks in the made textures, not in the manifest. An image whose pixels WritePixels refused
    // is missing from this map, so the result can be null for an id that Find knows.
    std::shared_ptr<hv::Texture2D> TextureOf(const std::string& Id) const
    {
        const auto Found = Textures.find(Id);
        return Found == Textures.end() ? nullptr : Found->second;
    }

    // Tests the manifest's images against the roles the material gives them and stops at the first
    // mismatch. WriteParameters repeats none of these tests, so this has to run before it.
    bool CheckImages(const FZvkOriginalMaterial& Material, std::string& OutError) const
    {
        if (Material.HasXonoticRecipe)
        {
            const std::string* Recipe[] = {&Material.NormalImage, &Material.DeluxeImage, &Material.GlossImage,
                                           &Material.GlowImage,   &Material.ReflectImage, &Material.CubeImage};
            for (const std::string* Id : Recipe)
            {
                const FZvkOriginalTexture* Image = Find(*Id);
                // Compares addresses, not text, so that the deluxe role alone asks for a direction
                // image, even if another role names the same id. "$white" in any role is excused
                // from the direction test below, but it must still exist in the manifest and not
                // be a lighting image.
                const bool bWantsDirection = Id == &Material.DeluxeImage && !IsWhite(*Id);
                if (!Image || Image->Lighting || (!IsWhite(*Id) && Image->Direction != bWantsDirection))
                {
                    OutError = "Xonotic companion references an absent/wrong-role image: " + Material.Name;
                    return false;
                }
            }
            // Cube can't be null here, since the loop above has already found CubeImage. The atlas
            // is four faces wide and two high, so a CubeSize of 64 needs 256 by 128 pixels; sizes
            // below 1 skip the test.
            const FZvkOriginalTexture* Cube = Find(Material.CubeImage);
            if (Material.CubeSize >= 1 && (Cube->Pixels.Width != 4 * Material.CubeSize || Cube->Pixels.Height != 2 * Material.CubeSize))
            {
                OutError = "Xonotic cube atlas dimensions do not match recipe.";
                return false;
            }
        }
        for (const std::string& Id : Material.FarBox)
            if (const FZvkOriginalTexture* Image = Find(Id); !Image || Image->Lighting)
            {
                OutError = "Original sky far box references an absent or lighting texture: " + Material.Name;
                return false;
            }
        for (const FZvkOriginalStage& Stage : Material.Stages)
            for (const std::string& Id : Stage.Textures)
            {
                const FZvkOriginalTexture* Image = Find(Id);
                if (!Image || Image->Direction)
                {
                    OutError = "Original stage references an absent or direction texture: " + Material.Name;
                    return false;
                }
                // A[0] holds the tcGen code, and a lighting image is accepted with codes 1 and 2
                // alone. It must also be the stage's single texture, so a lightmap can't be one
                // frame of an animation.
                const float TcGen = Stage.A[0];
                if (Image->Lighting && ((TcGen != 1.0f && TcGen != 2.0f) || Stage.Textures.size() != 1))
                {
                    OutError = "Original lighting image used without lightmap coordinates: " + Material.Name;
                    return false;
                }
                if (Stage.Atlas[0] > 0.0f && !Image->Lighting)
                {
                    OutError = "Original atlas coordinates require a lighting texture: " + Material.Name;
                    return false;
                }
            }
        return true;
    }

    // Writes the parameters shared by all passes, then the sky's or the deforms, then the stages.
    // The order matters at the end: the layers are worked out from parameters already on the
    // instance, not from Material.
    void WriteParameters(const std::shared_ptr<hv::MaterialInstanceDynamic>& Made, const FZvkOriginalMaterial& Material, EZvkOriginalPass Pass)
    {
        hv::MaterialInstanceDynamic& Instance = *Made;
        Instance.SetScalarParameterValue("ReceiveWeaponLight", 1.0f);
        Instance.SetScalarParameterValue("XonoticLighting", Manifest.XonoticProfile ? 2.0f : 0.0f);
        if (Material.HasXonoticRecipe)
            WriteRecipe(Instance, Material);
        // X is the number of stages and Y the pass code, from which ZvkQ3DrawnStages picks the
        // stages to draw. W becomes LayerDepthBias, 1 for a material with polygon offset.
        Instance.SetVectorParameterValue("Global", {static_cast<float>(Material.Stages.size()), static_cast<float>(ZvkOriginalPassShaderCode(Pass)), 0.0f,
                                                    Material.PolygonOffset ? 1.0f : 0.0f});
        Instance.SetVectorParameterValue("FogColourDepth", Color(Material.FogColourDepth));
        Instance.SetVectorParameterValue("FogPlane", Color(Material.FogPlane));
        Instance.SetVectorParameterValue("DepthRule", {Material.FirstStageWritesDepth ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f});
        if (Pass == EZvkOriginalPass::Sky)
        {
            // The far box counts as present only with exactly six images. CloudHeight goes in Y,
            // where ZvkQ3WriteDrawnStages reads it back for stages with sky coordinates.
            Instance.SetVectorParameterValue("Sky", {Material.FarBox.size() == 6 ? 1.0f : 0.0f, Material.CloudHeight, 0.0f, 0.0f});
            for (size_t Face = 0; Face < Material.FarBox.size(); ++Face)
                Instance.SetTextureParameterValue(Named("FarBox%zu", Face), TextureOf(Material.FarBox[Face]));
        }
        else
        {
            Instance.SetVectorParameterValue("Vertex", {static_cast<float>(Material.DeformA.size()), Material.VertexMode != 0 ? 1.0f : 0.0f, 0.0f, 0.0f});
            for (size_t Deform = 0; Deform < Material.DeformA.size(); ++Deform)
            {
                Instance.SetVectorParameterValue(Named("Deform%zu", Deform, "A"), Color(Material.DeformA[Deform]));
                Instance.SetVectorParameterValue(Named("Deform%zu", Deform, "B"), Color(Material.DeformB[Deform]));
                Instance.SetVectorParameterValue(Named("Deform%zu", Deform, "C"), Color(Material.DeformC[Deform]));
            }
        }
        for (size_t Index = 0; Index < Material.Stages.size(); ++Index)
            WriteStage(Made, Index, Material.Stages[Index], Pass);
        // Must stay last: it reads Global, Sky and the StageN values from the instance and copies
        // them into the LayerN ones. Time 0 and scale 1 give the instance a complete first state
        // before any clock has run.
        ZvkQ3WriteDrawnStages(Instance, 0.0, 1.0f);
    }

    void WriteRecipe(hv::MaterialInstanceDynamic& Instance, const FZvkOriginalMaterial& Material) const
    {
        // "$white" stands for a role with no picture of its own: its flag is 0, though its texture
        // is still bound below.
        const auto Flag = [](const std::string& Id) { return IsWhite(Id) ? 0.0f : 1.0f; };
        Instance.SetScalarParameterValue("XonoticSurfaceAlpha", Material.SurfaceAlpha);
        Instance.SetVectorParameterValue("XonoticStages", {static_cast<float>(Material.BaseStage), static_cast<float>(Material.LightmapStage),
                                                           Flag(Material.NormalImage), Flag(Material.DeluxeImage)});
        Instance.SetVectorParameterValue("XonoticGloss", {Material.GlossIntensity, Material.GlossExponent, Flag(Material.GlossImage), Flag(Material.GlowImage)});
        Instance.SetVectorParameterValue("XonoticReflection", {Material.CubeSize >= 0 && !IsWhite(Material.ReflectImage) ? 1.0f : 0.0f,
                                                               static_cast<float>(Material.CubeSize), 0.0f, 0.0f});
        const std::string* Images[] = {&Material.NormalImage, &Material.DeluxeImage, &Material.GlossImage,
                                       &Material.GlowImage,   &Material.ReflectImage, &Material.CubeImage};
        for (size_t Role = 0; Role < std::size(Images); ++Role)
            Instance.SetTextureParameterValue(std::string("Xonotic") + RecipeImageRoles[Role] + "Texture", TextureOf(*Images[Role]));
    }

    // Writes one stage under names starting with "Stage" and its index, such as Stage2A to
    // Stage2H. It also registers the stage with the set if it has several frames or depends on the
    // lighting, so it must run once per stage and pass or the lists would hold duplicates.
    void WriteStage(const std::shared_ptr<hv::MaterialInstanceDynamic>& Made, size_t Index, const FZvkOriginalStage& Stage, EZvkOriginalPass Pass)
    {
        hv::MaterialInstanceDynamic& Instance = *Made;
        const std::string TextureParameter = Named("Stage%zu", Index, "Texture");
        if (!Stage.Textures.empty())
            Instance.SetTextureParameterValue(TextureParameter, TextureOf(Stage.Textures.front()));
        const FZvkOriginalVector* Vectors[] = {&Stage.A, &Stage.B, &Stage.C, &Stage.D, &Stage.E, &Stage.F, &Stage.G, &Stage.H};
        for (size_t Letter = 0; Letter < std::size(Vectors); ++Letter)
            Instance.SetVectorParameterValue(Named("Stage%zu", Index, std::string(1, char('A' + Letter)).c_str()), Color(*Vectors[Letter]));
        Instance.SetVectorParameterValue(Named("Stage%zu", Index, "Atlas"), Color(Stage.Atlas));
        // The second bound keeps a ModCount larger than the array from reading past its end. ModB
        // is read at the same index as ModA.
        for (int32_t Mod = 0; Mod < Stage.ModCount && Mod < static_cast<int32_t>(Stage.ModA.size()); ++Mod)
        {
            char Name[64];
            std::snprintf(Name, sizeof Name, "Stage%zuMod%dA", Index, Mod);
            Instance.SetVectorParameterValue(Name, Color(Stage.ModA[static_cast<size_t>(Mod)]));
            std::snprintf(Name, sizeof Name, "Stage%zuMod%dB", Index, Mod);
            Instance.SetVectorParameterValue(Name, Color(Stage.ModB[static_cast<size_t>(Mod)]));
        }
        // A single texture needs no stepping, as the first frame was bound above. The frames are
        // weak pointers, so the texture map, or another owner, must keep the images alive while
        // the animation is in use.
        if (Stage.Textures.size() >= 2)
        {
            FZvkOriginalTextureAnimation Animation{Made, TextureParameter, {}, Stage.AnimFrequency};
            for (const std::string& Id : Stage.Textures)
                Animation.Frames.push_back(TextureOf(Id));
            Set.TextureAnimations.push_back(std::move(Animation));
        }
        const FZvkOriginalTexture* First = Stage.Textures.empty() ? nullptr : Find(Stage.Textures.front());
        const bool bLighting = First && First->Lighting;
        // A[2] holds the rgbGen code. The exact float comparison works because the codes are small
        // whole numbers, which a float stores exactly.
        const bool bVertexLit = Stage.A[2] == VertexRgbGen || Stage.A[2] == ExactVertexRgbGen;
        // Sky passes get no binding. A stage lit by its vertices alone has a null LightingTexture,
        // and a lightmap stage carries its image. Stage.A is copied along with the parameter
        // names, so the stage's first state can be put back without the manifest.
        if (Pass != EZvkOriginalPass::Sky && (bLighting || bVertexLit))
            Set.LightingBindings.push_back({Made, TextureParameter, Named("Stage%zu", Index, "A"),
                                       bLighting ? TextureOf(Stage.Textures.front()) : nullptr, Stage.A, bVertexLit});
    }

private:
    const FZvkOriginalManifest& Manifest;
    const FZvkOriginalTextureMap& Textures;
    FZvkOriginalMaterialSet& Set;
};
}

namespace
{
// Box-filtered levels below the top one, at most MipLevels in all.
void WriteMipChain(hv::Texture2D& Texture, const FZvkOriginalTexture& Source)
{
    // A copy, because the manifest is const and each level is made from the one before it.
    std::vector<uint8_t> Level = Source.Pixels.Rgba;
    int32_t Width = Source.Pixels.Width;
    int32_t Height = Source.Pixels.Height;
    // Level 0 was written by WritePixels, so counting starts at 1: with MipLevels 3, levels 1 and
    // 2 are written here. A level of 1 by 1 ends the chain early.
    for (int32_t Made = 1; (Width > 1 || Height > 1) && Made < Source.MipLevels; ++Made)
    {
        std::vector<uint8_t> Smaller;
        ZvkDownsampleRgba8(Level, Width, Height, Smaller, Width, Height);
        // Keeps a copy as the source of the next level, because Smaller is moved into the texture
        // on the next line.
        Level = Smaller;
        if (!Texture.WriteMip(Made, std::move(Smaller)))
            return;
    }
}
}

// The names must match the cooked assets. The shadow test in the model mesh code also looks for
// "/M_OriginalStack" in the path, which catches the opaque and masked masters with or without
// "TwoSided", so a rename here has to be followed there.
std::string ZvkOriginalPassMaterialName(EZvkOriginalPass Pass, bool bTwoSided)
{
    std::string Name;
    switch (Pass)
    {
    case EZvkOriginalPass::Opaque:
        Name = "M_OriginalStack";
        break;
    case EZvkOriginalPass::Masked:
        Name = "M_OriginalStackMasked";
        break;
    case EZvkOriginalPass::Composite:
        Name = "M_OriginalComposite";
        break;
    case EZvkOriginalPass::Multiply:
        Name = "M_OriginalMultiply";
        break;
    case EZvkOriginalPass::Sky:
        // Returns at once so that a two-sided sky never asks for a "TwoSided" master.
        return "M_OriginalSky";
    default:
        Name = "M_OriginalAdd";
        break;
    }
    return bTwoSided ? Name + "TwoSided" : Name;
}

// The shader clock compares these numbers with its own MultiplyPass (1) and AddPass (2), so both
// places must change together. Opaque and masked passes share 0.
int32_t ZvkOriginalPassShaderCode(EZvkOriginalPass Pass)
{
    switch (Pass)
    {
    case EZvkOriginalPass::Composite:
        return 3;
    case EZvkOriginalPass::Multiply:
        return 1;
    case EZvkOriginalPass::Add:
        return 2;
    case EZvkOriginalPass::Sky:
        return 4;
    default:
        return 0;
    }
}

// Counts stand in front of the lists so that a value can't slide from one part into the next. A
// new material field that affects the instances must be added here; otherwise materials that
// differ in it alone would share the instances of whichever came first.
std::string ZvkOriginalMaterialKey(const FZvkOriginalMaterial& Material)
{
    std::string Key = "p" + std::to_string(Material.Passes.size());
    for (const EZvkOriginalPass Pass : Material.Passes)
        Key += "," + std::to_string(static_cast<int32_t>(Pass));
    Key += "|" + std::to_string(int(Material.TwoSided)) + std::to_string(int(Material.CullBack)) + std::to_string(int(Material.PolygonOffset)) +
           std::to_string(int(Material.Sky)) + std::to_string(int(Material.FirstStageWritesDepth)) + std::to_string(Material.VertexMode) + "|";
    for (const FZvkOriginalStage& Stage : Material.Stages)
    {
        Key += "s" + std::to_string(Stage.Textures.size()) + ",";
        for (const std::string& Id : Stage.Textures)
            AppendId(Key, Id);
        AppendFloat(Key, Stage.AnimFrequency);
        for (const FZvkOriginalVector* Vector : {&Stage.A, &Stage.B, &Stage.C, &Stage.D, &Stage.E, &Stage.F, &Stage.G, &Stage.H, &Stage.Atlas})
            AppendVector(Key, *Vector);
        Key += "m" + std::to_string(Stage.ModCount) + ",";
        // Writes just the mods that WriteStage uses, with the same bounds, so leftover values
        // beyond ModCount don't split equal materials.
        for (int32_t Mod = 0; Mod < Stage.ModCount && Mod < static_cast<int32_t>(Stage.ModA.size()); ++Mod)
        {
            AppendVector(Key, Stage.ModA[static_cast<size_t>(Mod)]);
            AppendVector(Key, Stage.ModB[static_cast<size_t>(Mod)]);
        }
    }
    Key += "|d" + std::to_string(Material.DeformA.size()) + ",";
    for (size_t Deform = 0; Deform < Material.DeformA.size(); ++Deform)
    {
        AppendVector(Key, Material.DeformA[Deform]);
        AppendVector(Key, Material.DeformB[Deform]);
        AppendVector(Key, Material.DeformC[Deform]);
    }
    Key += "|f" + std::to_string(Material.FarBox.size()) + ",";
    for (const std::string& Id : Material.FarBox)
        AppendId(Key, Id);
    Key += "|x" + std::to_string(int(Material.HasXonoticRecipe)) + "," + std::to_string(Material.BaseStage) + "," + std::to_string(Material.LightmapStage) +
           ",";
    for (const std::string* Id : {&Material.NormalImage, &Material.DeluxeImage, &Material.GlossImage, &Material.GlowImage, &Material.ReflectImage,
                                  &Material.CubeImage})
        AppendId(Key, *Id);
    Key += "c" + std::to_string(Material.CubeSize) + ",";
    for (const float Value : {Material.GlossIntensity, Material.GlossExponent, Material.SurfaceAlpha, Material.CloudHeight})
        AppendFloat(Key, Value);
    AppendVector(Key, Material.FogColourDepth);
    AppendVector(Key, Material.FogPlane);
    return Key;
}

// Makes one texture per manifest image under the same id. The manifest is only read; pixels and
// smaller levels are written before the texture enters the map.
FZvkOriginalTextureMap ZvkMakeOriginalTextures(const FZvkOriginalManifest& Manifest)
{
    FZvkOriginalTextureMap Made;
    for (const auto& [Id, Texture] : Manifest.Textures)
    {
        auto Made2D = hv::Texture2D::CreateTransient(Texture.Pixels.Width, Texture.Pixels.Height, nullptr, "Original_" + Id);
        // An image with refused pixels is left out without an error, and the remaining ones are
        // still made.
        if (!Made2D->WritePixels(Texture.Pixels.Rgba))
            continue;
        Made2D->bClampAddress = Texture.bClamp;
        // An image that wants mips but lists one level or fewer is also treated as single-level,
        // so no chain is written for it.
        Made2D->bSingleLevel = !Texture.bMips || Texture.MipLevels <= 1;
        if (!Made2D->bSingleLevel)
            WriteMipChain(*Made2D, Texture);
        Made.emplace(Id, std::move(Made2D));
    }
    return Made;
}

// Goes through the materials in manifest order, so InstancesOf[i] belongs to Materials[i].
// Everything is gathered in a local set and moved out at the end, so a failure midway leaves the
// caller's OutSet as it was.
bool ZvkMakeOriginalMaterialInstances(const FZvkOriginalManifest& Manifest, const FZvkOriginalTextureMap& Textures, FZvkOriginalMaterialSet& OutSet,
                                      std::string& OutError)
{
    OutError.clear();
    FZvkOriginalMaterialSet Set;
    FInstanceMaker Maker(Manifest, Textures, Set);
    std::map<std::string, size_t> FirstOfKey;
    for (size_t Index = 0; Index < Manifest.Materials.size(); ++Index)
    {
        const FZvkOriginalMaterial& Material = Manifest.Materials[Index];
        const std::string Key = ZvkOriginalMaterialKey(Material);
        if (const auto Found = FirstOfKey.find(Key); Found != FirstOfKey.end())
        {
            // Copies the shared pointers, not the instances: if materials 0 and 3 have equal keys,
            // InstancesOf[3] lists the instances of 0. No second animation or binding is
            // registered, and the shared instances keep the name of the first material.
            Set.InstancesOf.push_back(Set.InstancesOf[Found->second]);
            continue;
        }
        std::vector<std::shared_ptr<hv::MaterialInstanceDynamic>> Instances;
        if (!Maker.Make(Material, Instances, OutError))
            return false;
        // Index is also the position in InstancesOf, because every turn of the loop that goes on
        // pushes exactly one entry.
        FirstOfKey.emplace(Key, Index);
        Set.InstancesOf.push_back(std::move(Instances));
    }
    OutSet = std::move(Set);
    return true;
}
