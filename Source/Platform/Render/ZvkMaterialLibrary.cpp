/*
 * Turns a material's JSON file into a definition, and a definition plus the dynamic instances
 * above it into the plain values one draw uses. One table of inputs drives both halves: it seeds a
 * family's defaults, checks the input names a file may use and gives the slot each value lands in.
 * Resolving walks from the drawn material down to its base, fetches the base's definition from a
 * cache kept by path, copies the defaults, then lays parameter collection values or instance
 * overrides over them. The cache and the problem list change during a resolve, so calls on one
 * library must not overlap across threads.
 */
#include "Platform/Render/ZvkMaterialLibrary.h"

#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Scene/ZvkJsonColor.h"
#include "Platform/Scene/ZvkMaterialParameterCollection.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <type_traits>


namespace hv
{
namespace
{
// Decides which member of the definition an input is stored in and which JSON type its default
// takes. The last three kinds hold no value of their own: their parameter is the start of a family
// of instance parameter names, so they have no default.
enum class InputKind : uint8_t
{
    Color,
    Scalar,
    Texture,
    // The parameter prefix of a stage stack's stages.
    Stages,
    // The parameter prefix of a stage stack's six far-box faces.
    FarBox,
    // The parameter prefix of a stage stack's lighting recipe.
    Recipe,
};

// One row of the input table: an input that a family accepts, under the name a material file uses
// for it.
struct FamilyInput
{
    ShadingFamily Family;
    const char* Name;
    InputKind Kind;
    // Colours and scalars are numbered apart, so a family may use slot 0 of both. It must stay
    // below MaterialColorSlots or MaterialScalarSlots, as it indexes those arrays unchecked; the
    // other kinds do not read it.
    size_t Slot;
    // Only the default that matches Kind is read; the other is filler to complete the row.
    LinearColor DefaultColor;
    float DefaultScalar;
};

// Within a family no two colours and no two scalars may share a slot, or the later row would
// replace the earlier one in MakeFamilyDefaults. A definition has a single texture parameter, so a
// family can have one Texture row at most. TextureStage shows the limit for colours: StageColor,
// StageUvS and StageUvT fill slots 0, 1 and 2.
constexpr FamilyInput FamilyInputs[] = {
    {ShadingFamily::LitSurface, "BaseColor", InputKind::Color, 0, {0.8f, 0.8f, 0.8f, 1.0f}, 0.0f},
    {ShadingFamily::LitSurface, "EmissiveColor", InputKind::Color, 1, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f},
    {ShadingFamily::LitSurface, "BaseTexture", InputKind::Texture, 0, {}, 0.0f},
    {ShadingFamily::LitSurface, "Specular", InputKind::Scalar, 0, {}, 0.0f},
    {ShadingFamily::LitSurface, "Roughness", InputKind::Scalar, 1, {}, 0.5f},
    {ShadingFamily::EmissiveEdge, "FillColor", InputKind::Color, 0, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f},
    {ShadingFamily::EmissiveEdge, "EdgeColor", InputKind::Color, 1, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f},
    {ShadingFamily::EmissiveEdge, "EdgeWidth", InputKind::Scalar, 0, {}, 0.05f},
    {ShadingFamily::EmissiveEdge, "EdgeIntensity", InputKind::Scalar, 1, {}, 1.0f},
    {ShadingFamily::Unlit, "Color", InputKind::Color, 0, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f},
    {ShadingFamily::Unlit, "Texture", InputKind::Texture, 0, {}, 0.0f},
    {ShadingFamily::Unlit, "Opacity", InputKind::Scalar, 0, {}, 1.0f},
    {ShadingFamily::Unlit, "Fade", InputKind::Scalar, 1, {}, 1.0f},
    {ShadingFamily::Sky, "HorizonColor", InputKind::Color, 0, {0.7f, 0.8f, 0.9f, 1.0f}, 0.0f},
    {ShadingFamily::Sky, "ZenithColor", InputKind::Color, 1, {0.15f, 0.3f, 0.7f, 1.0f}, 0.0f},
    {ShadingFamily::Sky, "HorizonFalloff", InputKind::Scalar, 0, {}, 1.0f},
    {ShadingFamily::TextureStage, "StageColor", InputKind::Color, 0, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f},
    {ShadingFamily::TextureStage, "StageUvS", InputKind::Color, 1, {1.0f, 0.0f, 0.0f, 0.0f}, 0.0f},
    {ShadingFamily::TextureStage, "StageUvT", InputKind::Color, 2, {0.0f, 1.0f, 0.0f, 0.0f}, 0.0f},
    {ShadingFamily::TextureStage, "StageVertex", InputKind::Scalar, 0, {}, 0.0f},
    {ShadingFamily::TextureStage, "StageTexture", InputKind::Texture, 0, {}, 0.0f},
    {ShadingFamily::PlanarReflection, "ReflectionColor", InputKind::Color, 0, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f},
    {ShadingFamily::PlanarReflection, "MirrorFlip", InputKind::Scalar, 0, {}, 1.0f},
    {ShadingFamily::PlanarReflection, "ReflectionTexture", InputKind::Texture, 0, {}, 0.0f},
    {ShadingFamily::CaptureReflection, "BaseColor", InputKind::Color, 0, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f},
    {ShadingFamily::CaptureReflection, "ReflectionColor", InputKind::Color, 1, {1.0f, 1.0f, 1.0f, 1.0f}, 0.0f},
    {ShadingFamily::CaptureReflection, "ReflectionAmount", InputKind::Scalar, 0, {}, 1.0f},
    {ShadingFamily::CaptureReflection, "BaseLighting", InputKind::Scalar, 1, {}, 0.0f},
    {ShadingFamily::StageStack, "Stages", InputKind::Stages, 0, {}, 0.0f},
    {ShadingFamily::StageStack, "WeaponLightPositionRadius", InputKind::Color, 0, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f},
    {ShadingFamily::StageStack, "WeaponLightColour", InputKind::Color, 1, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f},
    {ShadingFamily::StageStack, "ReceiveWeaponLight", InputKind::Scalar, 0, {}, 0.0f},
    {ShadingFamily::StageStack, "DepthBias", InputKind::Scalar, 1, {}, 0.0f},
    {ShadingFamily::StageStack, "FarBox", InputKind::FarBox, 0, {}, 0.0f},
    {ShadingFamily::StageStack, "Recipe", InputKind::Recipe, 0, {}, 0.0f},
};

// The spellings a file may use for "Family". A family without an entry here cannot be chosen from
// a file, even if it has rows in FamilyInputs.
constexpr std::pair<const char*, ShadingFamily> FamilyNames[] = {
    {"LitSurface", ShadingFamily::LitSurface}, {"EmissiveEdge", ShadingFamily::EmissiveEdge}, {"Unlit", ShadingFamily::Unlit}, {"Sky", ShadingFamily::Sky},
    {"TextureStage", ShadingFamily::TextureStage}, {"PlanarReflection", ShadingFamily::PlanarReflection},
    {"CaptureReflection", ShadingFamily::CaptureReflection}, {"StageStack", ShadingFamily::StageStack}};
constexpr std::pair<const char*, BlendMode> BlendNames[] = {
    {"Opaque", BlendMode::Opaque}, {"Translucent", BlendMode::Translucent}, {"Additive", BlendMode::Additive}, {"Multiply", BlendMode::Multiply}};

// The match is exact and minds upper and lower case. Out is written only on a match, so a caller's
// preset value survives an unknown name.
template <class Enum, size_t N>
bool FindByName(const std::pair<const char*, Enum> (&Names)[N], const std::string& Name, Enum& Out)
{
    for (const auto& [Each, Value] : Names)
        if (Name == Each)
        {
            Out = Value;
            return true;
        }
    return false;
}

// Binds the input to a parameter and, for a colour or scalar, puts the family's default back in
// its slot. Because of that reset, a default read from a file has to be stored after this call. A
// texture's default is left as it was.
void SetInput(MaterialDefinition& Definition, const FamilyInput& Input, const std::string& Parameter)
{
    switch (Input.Kind)
    {
    case InputKind::Color:
        Definition.ColorParameters[Input.Slot] = Parameter;
        Definition.ColorDefaults[Input.Slot] = Input.DefaultColor;
        break;
    case InputKind::Scalar:
        Definition.ScalarParameters[Input.Slot] = Parameter;
        Definition.ScalarDefaults[Input.Slot] = Input.DefaultScalar;
        break;
    case InputKind::Texture:
        Definition.TextureParameter = Parameter;
        break;
    case InputKind::Stages:
        Definition.StagesParameter = Parameter;
        break;
    case InputKind::FarBox:
        Definition.FarBoxParameter = Parameter;
        break;
    case InputKind::Recipe:
        Definition.RecipeParameter = Parameter;
        break;
    }
}

// The family is part of the key because names repeat: "BaseColor" is grey 0.8 for LitSurface but
// black for CaptureReflection.
const FamilyInput* FindInput(ShadingFamily Family, const std::string& Name)
{
    for (const FamilyInput& Input : FamilyInputs)
        if (Input.Family == Family && Name == Input.Name)
            return &Input;
    return nullptr;
}

// Stores the value in the slot the input's row names and returns false when the JSON type does not
// fit. The prefix kinds always refuse, so a "Default" given to Stages, FarBox or Recipe makes the
// whole file fail.
bool ReadDefault(const nlohmann::json& Value, const FamilyInput& Input, MaterialDefinition& Out)
{
    switch (Input.Kind)
    {
    case InputKind::Color:
        return ReadJsonColor(Value, Out.ColorDefaults[Input.Slot]);
    case InputKind::Scalar:
        if (!Value.is_number())
            return false;
        Out.ScalarDefaults[Input.Slot] = Value.get<float>();
        return true;
    case InputKind::Texture:
        if (!Value.is_string())
            return false;
        Out.TextureDefault = Value.get<std::string>();
        return true;
    case InputKind::Stages:
    case InputKind::FarBox:
    case InputKind::Recipe:
        return false;
    }
    return false;
}

// Ends the sentence "The default of the input ... must be ..." in ReadInput, so each text has to
// read on from there.
const char* KindText(InputKind Kind)
{
    switch (Kind)
    {
    case InputKind::Color:
        return "a colour [r, g, b] or [r, g, b, a]";
    case InputKind::Scalar:
        return "a number";
    case InputKind::Texture:
        return "a texture path";
    case InputKind::Stages:
    case InputKind::FarBox:
    case InputKind::Recipe:
        return "given as a \"Parameter\" prefix";
    }
    return "";
}

// Applies one entry of "Inputs" to a definition that already holds its family's defaults;
// Out.Family must be set first, as it selects the rows searched. For EmissiveEdge, {"EdgeWidth":
// {"Default": 0.1}} keeps the parameter name "EdgeWidth" and changes scalar slot 0 from 0.05 to
// 0.1. On failure Out may be partly changed, which is why the caller works on a copy.
bool ReadInput(const std::string& Name, const nlohmann::json& Binding, MaterialDefinition& Out, std::string& OutError)
{
    const FamilyInput* Input = FindInput(Out.Family, Name);
    if (!Input)
    {
        OutError = "The input \"" + Name + "\" is not one of its family's.";
        return false;
    }
    if (!Binding.is_object())
    {
        OutError = "The input \"" + Name + "\" must be an object with \"Parameter\" and \"Default\".";
        return false;
    }
    if (const auto Parameter = Binding.find("Parameter"); Parameter != Binding.end())
    {
        if (!Parameter->is_string() || Parameter->get<std::string>().empty())
        {
            OutError = "The parameter of the input \"" + Name + "\" must be a name.";
            return false;
        }
        // Has to come before "Default" is read below: SetInput resets the slot to the family's
        // default and would wipe out the file's.
        SetInput(Out, *Input, Parameter->get<std::string>());
    }
    if (const auto Collection = Binding.find("Collection"); Collection != Binding.end())
    {
        // "Parameter" must be written out here although the family already supplies a name, since
        // it is looked up in the collection and not on the instances. Its own type was checked
        // above, so its presence is enough.
        const bool bNamed = Collection->is_string() && !Collection->get<std::string>().empty() && Binding.contains("Parameter");
        if (!bNamed || (Input->Kind != InputKind::Color && Input->Kind != InputKind::Scalar))
        {
            OutError = "The input \"" + Name + "\" reads a collection only as a colour or number, with a collection path and a \"Parameter\".";
            return false;
        }
        // The check above let only colours and scalars through, so whatever is not a colour is a
        // scalar.
        std::string& Path = Input->Kind == InputKind::Color ? Out.ColorCollections[Input->Slot] : Out.ScalarCollections[Input->Slot];
        Path = Collection->get<std::string>();
    }
    // A missing "Default" is no error and leaves the family's value; ReadDefault runs only when
    // the key exists.
    if (const auto Default = Binding.find("Default"); Default != Binding.end() && !ReadDefault(*Default, *Input, Out))
    {
        OutError = "The default of the input \"" + Name + "\" must be " + KindText(Input->Kind) + ".";
        return false;
    }
    return true;
}

// A missing key counts as success and leaves Out as the caller set it, so a key that is required
// needs its own check beforehand. A value that is not a string gets the same error as an unknown
// name.
bool ReadNamed(const nlohmann::json& Root, const char* Key, auto& Out, const auto& Names, std::string& OutError)
{
    const auto Found = Root.find(Key);
    if (Found == Root.end())
        return true;
    if (Found->is_string() && FindByName(Names, Found->template get<std::string>(), Out))
        return true;
    OutError = std::string("The ") + Key + " is not one of the known names.";
    return false;
}

// A material file is a few lines; anything larger is not one.
constexpr int64_t MaterialFileLimit = 1 << 20;

// Any result other than a complete read, whatever its cause, comes back as false with OutText
// unchanged.
bool ReadTextFile(const std::string& Path, std::string& OutText)
{
    std::vector<uint8_t> Bytes;
    if (hv::ZvkReadFile(Path, MaterialFileLimit, Bytes) != hv::EZvkFileRead::Read)
        return false;
    OutText.assign(Bytes.begin(), Bytes.end());
    return true;
}

// The path of the material whose file holds the definition, and the dynamic
// instances on the way to it, closest to the draw first.
const MaterialInterface* BaseOf(const MaterialInterface* Used, std::vector<const MaterialInstanceDynamic*>& OutInstances)
{
    // The walk stops at the first material that is not a dynamic instance, or at null, since
    // dynamic_cast of null gives null. An instance without a parent is therefore still listed
    // while the base returned is null. The pointers collected own nothing and rely on the chain
    // staying alive while they are used.
    while (const auto* Instance = dynamic_cast<const MaterialInstanceDynamic*>(Used))
    {
        OutInstances.push_back(Instance);
        Used = Instance->GetParent().get();
    }
    return Used;
}

// A null list finds nothing, and null entries or those without a collection are skipped. When two
// entries share a path, the first one wins.
const MaterialParameterCollectionInstance* FindCollection(const std::vector<const MaterialParameterCollectionInstance*>* Collections,
                                                        const std::string& Path)
{
    for (size_t Index = 0; Collections && Index < Collections->size(); ++Index)
        if (const MaterialParameterCollectionInstance* Values = (*Collections)[Index]; Values && Values->GetCollection() && Values->GetCollection()->GetPath() == Path)
            return Values;
    return nullptr;
}

// The world's value of a collection parameter, else the collection's
// default; the input keeps its own default when the collection lacks it.
template <class Value>
void ReadCollection(const std::vector<const MaterialParameterCollectionInstance*>* Collections, const std::string& Path,
                    const std::string& Parameter, Value& InOut)
{
    if (const MaterialParameterCollectionInstance* Values = FindCollection(Collections, Path))
    {
        // Chosen at compile time, because the branch for the other type would not compile with
        // this InOut.
        if constexpr (std::is_same_v<Value, float>)
            Values->GetScalarParameterValue(Parameter, InOut);
        else
            Values->GetVectorParameterValue(Parameter, InOut);
        // Once the world has values for the collection, the asset's own default is not consulted,
        // even if the parameter was not found among them.
        return;
    }
    // Reached when no list was given or none of its entries has this path. If the asset does not
    // load, InOut keeps the input's default.
    const std::shared_ptr<MaterialParameterCollection> Collection = LoadAsset<MaterialParameterCollection>(Path);
    if (!Collection)
        return;
    if constexpr (std::is_same_v<Value, float>)
        Collection->GetScalarDefault(Parameter, InOut);
    else
        Collection->GetVectorDefault(Parameter, InOut);
}

// False when no instance sets the parameter.
template <class Value, class Getter>
bool ApplyOverride(const std::vector<const MaterialInstanceDynamic*>& Instances, const std::string& Parameter, Value& InOut, Getter Get)
{
    // The list runs from the draw towards the base, so the nearest instance that sets the
    // parameter wins: with Tint red on the drawn instance and blue on its parent, the result is
    // red. Callers put the default in InOut beforehand and mostly ignore the result, so the
    // getters must leave InOut alone when they return false.
    for (const MaterialInstanceDynamic* Instance : Instances)
        if ((Instance->*Get)(Parameter, InOut))
            return true;
    return false;
}

// Reads the recipe from the instances alone; what none of them sets keeps the defaults of
// ResolvedRecipe.
ResolvedRecipe ResolveRecipe(const std::vector<const MaterialInstanceDynamic*>& Instances, const std::string& Prefix)
{
    ResolvedRecipe Recipe;
    // Only this parameter decides whether there is a recipe. The rest is read either way, so
    // images can be filled in while bPresent is false, and users have to test the flag first.
    Recipe.bPresent = ApplyOverride(Instances, Prefix + "Stages", Recipe.Stages, &MaterialInstanceDynamic::GetVectorParameterValue);
    ApplyOverride(Instances, Prefix + "Gloss", Recipe.Gloss, &MaterialInstanceDynamic::GetVectorParameterValue);
    ApplyOverride(Instances, Prefix + "Reflection", Recipe.Reflection, &MaterialInstanceDynamic::GetVectorParameterValue);
    ApplyOverride(Instances, Prefix + "Fullbright", Recipe.Fullbright, &MaterialInstanceDynamic::GetScalarParameterValue);
    // The order is that of ResolvedRecipe::Images, and there must be at least as many names as
    // images, since the loop is bounded by the images. With the prefix "Xonotic", role 2 reads
    // "XonoticGlossTexture", distinct from the vector "XonoticGloss" read above.
    const char* const Roles[] = {"Normal", "Deluxe", "Gloss", "Glow", "Reflect", "Cube"};
    for (size_t Role = 0; Role < Recipe.Images.size(); ++Role)
        ApplyOverride(Instances, Prefix + Roles[Role] + "Texture", Recipe.Images[Role], &MaterialInstanceDynamic::GetTextureParameterValue);
    return Recipe;
}

// Builds the stages from numbered parameters: with the prefix "Layer", stage 1 reads
// "Layer1Color", "Layer1UvS", "Layer1Texture" and so on. A field that no instance sets keeps its
// default from ResolvedStage.
std::vector<ResolvedStage> ResolveStages(const std::vector<const MaterialInstanceDynamic*>& Instances, const std::string& Prefix)
{
    float Count = 0.0f;
    ApplyOverride(Instances, Prefix + "Count", Count, &MaterialInstanceDynamic::GetScalarParameterValue);
    // Clamped while still a float, because converting a negative float to size_t is undefined. The
    // fraction is then dropped: 2.7 gives 2 stages, -1 gives none and 12 gives 8. Without a Count
    // there are no stages, whatever other parameters are set.
    const auto Used = static_cast<size_t>(std::clamp(Count, 0.0f, static_cast<float>(MaterialMaxStages)));
    std::vector<ResolvedStage> Stages(Used);
    for (size_t Index = 0; Index < Used; ++Index)
    {
        ResolvedStage& Stage = Stages[Index];
        const std::string Name = Prefix + std::to_string(Index);
        // Pairs each name ending with the field it fills. The pointers go into an element of
        // Stages, which keeps its size throughout the loop, so they stay valid.
        const std::pair<const char*, LinearColor*> Vectors[] = {{"Color", &Stage.Color}, {"UvS", &Stage.UvS},         {"UvT", &Stage.UvT},
                                                                {"Blend", &Stage.Blend}, {"Vertex", &Stage.Vertex},   {"Atlas", &Stage.Atlas},
                                                                {"VectorS", &Stage.VectorS}, {"VectorT", &Stage.VectorT}};
        for (const auto& [Field, Into] : Vectors)
            ApplyOverride(Instances, Name + Field, *Into, &MaterialInstanceDynamic::GetVectorParameterValue);
        ApplyOverride(Instances, Name + "Texture", Stage.Image, &MaterialInstanceDynamic::GetTextureParameterValue);
    }
    return Stages;
}
}

bool SamplesTexture(const ResolvedMaterial& Material, const Texture* Image)
{
    // Unbound images are null as well, so without this check a null Image would match every empty
    // slot.
    if (!Image)
        return false;
    const auto Is = [Image](const std::shared_ptr<Texture>& Each) { return Each.get() == Image; };
    // Compares by object, not by path. Far-box faces count even when fewer than six are bound,
    // while recipe images count only when the recipe is present, as ResolveRecipe may fill them
    // without one.
    return Is(Material.BoundTexture) ||
           std::any_of(Material.Stages.begin(), Material.Stages.end(), [&Is](const ResolvedStage& Stage) { return Is(Stage.Image); }) ||
           std::any_of(Material.FarBox.begin(), Material.FarBox.end(), Is) ||
           (Material.Recipe.bPresent && std::any_of(Material.Recipe.Images.begin(), Material.Recipe.Images.end(), Is));
}

// Slots the family has no row for keep an empty parameter name. For StageStack the prefixes are
// set too, "Stages", "FarBox" and "Recipe", so a file without "Inputs" already reads "StagesCount"
// from its instances.
MaterialDefinition MakeFamilyDefaults(ShadingFamily Family)
{
    MaterialDefinition Definition;
    Definition.Family = Family;
    for (const FamilyInput& Input : FamilyInputs)
        if (Input.Family == Family)
            SetInput(Definition, Input, Input.Name);
    return Definition;
}

// Everything is gathered in a local definition and moved to Out only at the end, so a failure at
// any step leaves Out as it was. DefinitionFor counts on this to keep the default surface for a
// broken file. Top-level keys not looked up here are ignored without an error.
bool ParseMaterialDefinition(std::string_view Text, MaterialDefinition& Out, std::string& OutError)
{
    // The final false turns exceptions off: malformed text gives a discarded value, which the next
    // check catches.
    const nlohmann::json Root = nlohmann::json::parse(Text.begin(), Text.end(), nullptr, false);
    if (Root.is_discarded() || !Root.is_object())
    {
        OutError = "The material is not a JSON object.";
        return false;
    }
    ShadingFamily Family = ShadingFamily::LitSurface;
    // Checked apart because ReadNamed accepts a missing key, which would silently make the
    // material a LitSurface.
    if (!Root.contains("Family"))
    {
        OutError = "The material names no Family.";
        return false;
    }
    if (!ReadNamed(Root, "Family", Family, FamilyNames, OutError))
        return false;
    // Comes before the rest, as the blend, the flags and the inputs are written over these
    // defaults, and ReadInput finds its rows through the family set here.
    MaterialDefinition Made = MakeFamilyDefaults(Family);
    if (!ReadNamed(Root, "Blend", Made.Blend, BlendNames, OutError))
        return false;
    // A flag for the whole definition, open to any family. StageStack also has an input called
    // "DepthBias", a number in scalar slot 1, which belongs under "Inputs"; neither sets the
    // other.
    if (const auto Bias = Root.find("DepthBias"); Bias != Root.end())
    {
        if (!Bias->is_boolean())
        {
            OutError = "The material's DepthBias must be true or false.";
            return false;
        }
        Made.bDepthBias = Bias->get<bool>();
    }
    if (const auto Sides = Root.find("TwoSided"); Sides != Root.end())
    {
        if (!Sides->is_boolean())
        {
            OutError = "The material's TwoSided must be true or false.";
            return false;
        }
        Made.bTwoSided = Sides->get<bool>();
    }
    if (const auto Inputs = Root.find("Inputs"); Inputs != Root.end())
    {
        if (!Inputs->is_object())
        {
            OutError = "The material's Inputs must be an object.";
            return false;
        }
        // The first bad input ends the parse, so only one error is reported for each file.
        for (const auto& [Name, Binding] : Inputs->items())
            if (!ReadInput(Name, Binding, Made, OutError))
                return false;
    }
    Out = std::move(Made);
    return true;
}

// Looks the path up in the cache and loads the file on a miss. The reference returned stays valid
// as more materials are added, because std::map does not move its elements.
const MaterialDefinition& MaterialLibrary::DefinitionFor(const std::string& Path)
{
    if (const auto Found = Definitions.find(Path); Found != Definitions.end())
        return Found->second;
    // The entry is stored before the file is tried, so a failure is cached like a success: the
    // default surface stays in place, the problem is listed once, and the file is not read again
    // for the life of the library.
    MaterialDefinition& Definition = Definitions[Path] = MakeFamilyDefaults(ShadingFamily::LitSurface);
    const std::string File = AssetRegistry::ContentFileFor(Path);
    std::string Text;
    std::string Error;
    // Each step runs only if the one before it worked, so a path adds one problem at most, naming
    // the first thing that failed.
    if (File.empty())
        Problems.push_back("The material " + Path + " has no content file; it is drawn with the default surface.");
    else if (!ReadTextFile(File, Text))
        Problems.push_back("The material file " + File + " could not be read; it is drawn with the default surface.");
    else if (!ParseMaterialDefinition(Text, Definition, Error))
        Problems.push_back("The material file " + File + " is not a material (" + Error + "); it is drawn with the default surface.");
    return Definition;
}

// Layers the values from weakest to strongest: the family's defaults, those of the file, then
// either a collection or the instances. Nothing resolved is kept between calls, so a changed
// parameter shows at the next call.
ResolvedMaterial MaterialLibrary::Resolve(const MaterialInterface* Used, const std::vector<const MaterialParameterCollectionInstance*>* Collections)
{
    std::vector<const MaterialInstanceDynamic*> Instances;
    const MaterialInterface* Base = BaseOf(Used, Instances);
    static const MaterialDefinition DefaultSurface = MakeFamilyDefaults(ShadingFamily::LitSurface);
    // Without a base, or with a base that has no path, there is no file to look for, so the shared
    // default surface is used and no problem is noted. The instances collected on the way still
    // apply their overrides to it.
    const MaterialDefinition& Definition = Base && !Base->GetPath().empty() ? DefinitionFor(Base->GetPath()) : DefaultSurface;

    ResolvedMaterial Resolved;
    Resolved.Family = Definition.Family;
    Resolved.Blend = Definition.Blend;
    Resolved.bDepthBias = Definition.bDepthBias;
    Resolved.bTwoSided = Definition.bTwoSided;
    Resolved.Colors = Definition.ColorDefaults;
    Resolved.Scalars = Definition.ScalarDefaults;
    // A slot takes its value from a collection or from the instances, not both: once a collection
    // is named, an instance that sets the same parameter name has no effect. Slots the family does
    // not use have an empty parameter name and pass through the same lookup.
    for (size_t Slot = 0; Slot < MaterialColorSlots; ++Slot)
        if (!Definition.ColorCollections[Slot].empty())
            ReadCollection(Collections, Definition.ColorCollections[Slot], Definition.ColorParameters[Slot], Resolved.Colors[Slot]);
        else
            ApplyOverride(Instances, Definition.ColorParameters[Slot], Resolved.Colors[Slot], &MaterialInstanceDynamic::GetVectorParameterValue);
    for (size_t Slot = 0; Slot < MaterialScalarSlots; ++Slot)
        if (!Definition.ScalarCollections[Slot].empty())
            ReadCollection(Collections, Definition.ScalarCollections[Slot], Definition.ScalarParameters[Slot], Resolved.Scalars[Slot]);
        else
            ApplyOverride(Instances, Definition.ScalarParameters[Slot], Resolved.Scalars[Slot], &MaterialInstanceDynamic::GetScalarParameterValue);
    // Loaded before the override is looked up, so that an instance's texture replaces it and the
    // default remains where no instance sets one.
    if (!Definition.TextureDefault.empty())
        Resolved.BoundTexture = LoadAsset<Texture>(Definition.TextureDefault);
    ApplyOverride(Instances, Definition.TextureParameter, Resolved.BoundTexture, &MaterialInstanceDynamic::GetTextureParameterValue);
    // The prefix is empty for every family but StageStack, which leaves Stages empty. A file
    // cannot blank it, since ReadInput refuses an empty parameter name.
    if (!Definition.StagesParameter.empty())
        Resolved.Stages = ResolveStages(Instances, Definition.StagesParameter);
    // Reads the prefix followed by 0 to 5, such as "FarBox0" for the +x face. Faces that no
    // instance sets stay null.
    for (size_t Face = 0; !Definition.FarBoxParameter.empty() && Face < Resolved.FarBox.size(); ++Face)
        ApplyOverride(Instances, Definition.FarBoxParameter + std::to_string(Face), Resolved.FarBox[Face], &MaterialInstanceDynamic::GetTextureParameterValue);
    if (!Definition.RecipeParameter.empty())
        Resolved.Recipe = ResolveRecipe(Instances, Definition.RecipeParameter);
    return Resolved;
}
}
