/*
 * Loads named scalar and vector defaults from a JSON file and layers one world's own values over
 * them. A collection reads its file on the first query through EnsureLoaded, unless SetDefaults
 * has filled it already. An instance stores just the values set on it and asks the shared
 * collection for the rest, so defaults are not copied per world. Failures end as an empty
 * collection with a text in GetProblem.
 */
#include "Platform/Scene/ZvkMaterialParameterCollection.h"

#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Scene/ZvkJsonColor.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace hv
{
namespace
{
// A collection file is a few lines; anything larger is not one.
constexpr int64_t CollectionFileLimit = 1 << 20;

// OutValue is written only on a hit; the instance getters depend on that when they fall through to
// the default.
template <class T>
bool Lookup(const std::map<std::string, T>& Values, const std::string& Name, T& OutValue)
{
    const auto Found = Values.find(Name);
    if (Found == Values.end())
        return false;
    OutValue = Found->second;
    return true;
}
}

// All or nothing: both maps are built locally and moved out at the end, so on failure the caller's
// maps keep what they held. Either section may be missing, so {} parses as a valid, empty
// collection, and other keys are ignored.
bool ParseMaterialParameterCollection(std::string_view Text, std::map<std::string, float>& OutScalars,
                                      std::map<std::string, LinearColor>& OutVectors, std::string& OutError)
{
    // The last argument turns exceptions off; malformed text comes back as a discarded value
    // instead.
    const nlohmann::json Root = nlohmann::json::parse(Text.begin(), Text.end(), nullptr, false);
    if (Root.is_discarded() || !Root.is_object())
    {
        OutError = "The parameter collection is not a JSON object.";
        return false;
    }
    std::map<std::string, float> Scalars;
    std::map<std::string, LinearColor> Vectors;
    if (const auto Found = Root.find("Scalars"); Found != Root.end())
    {
        if (!Found->is_object())
        {
            OutError = "The collection's Scalars must be an object of numbers.";
            return false;
        }
        for (const auto& [Name, Value] : Found->items())
        {
            if (!Value.is_number())
            {
                OutError = "The scalar \"" + Name + "\" must be a number.";
                return false;
            }
            Scalars[Name] = Value.get<float>();
        }
    }
    if (const auto Found = Root.find("Vectors"); Found != Root.end())
    {
        if (!Found->is_object())
        {
            OutError = "The collection's Vectors must be an object of colours.";
            return false;
        }
        // Vectors[Name] creates the entry before the colour is read. A bad colour leaves it
        // behind, but only in the local map that the return throws away.
        for (const auto& [Name, Value] : Found->items())
            if (!ReadJsonColor(Value, Vectors[Name]))
            {
                OutError = "The vector \"" + Name + "\" must be [r, g, b] or [r, g, b, a].";
                return false;
            }
    }
    OutScalars = std::move(Scalars);
    OutVectors = std::move(Vectors);
    return true;
}

// Const because the const getters call it; the fields it fills are mutable for that reason.
void MaterialParameterCollection::EnsureLoaded() const
{
    if (bLoaded)
        return;
    // Set before the attempt, so a missing or broken file is tried once and not again on every
    // lookup.
    bLoaded = true;
    const std::string File = AssetRegistry::ContentFileFor(GetPath());
    std::vector<uint8_t> Bytes;
    std::string Error;
    // Each test runs only if the one before it passed. The parser may write straight into the
    // member maps because it leaves them alone when it fails.
    if (File.empty())
        Problem = "The parameter collection " + GetPath() + " has no content file; it has no parameters.";
    else if (hv::ZvkReadFile(File, CollectionFileLimit, Bytes) != hv::EZvkFileRead::Read)
        Problem = "The parameter collection file " + File + " could not be read; it has no parameters.";
    else if (!ParseMaterialParameterCollection(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), ScalarDefaults,
                                               VectorDefaults, Error))
        Problem = "The parameter collection file " + File + " is not one (" + Error + "); it has no parameters.";
}

bool MaterialParameterCollection::GetScalarDefault(const std::string& Name, float& OutValue) const
{
    EnsureLoaded();
    return Lookup(ScalarDefaults, Name, OutValue);
}

bool MaterialParameterCollection::GetVectorDefault(const std::string& Name, LinearColor& OutValue) const
{
    EnsureLoaded();
    return Lookup(VectorDefaults, Name, OutValue);
}

// Loads first, so the answer is right even if no parameter was asked for yet; it is empty when
// loading succeeded.
const std::string& MaterialParameterCollection::GetProblem() const
{
    EnsureLoaded();
    return Problem;
}

// Marking the collection loaded keeps a later lookup from reading the file over these values, and
// a problem from an earlier load no longer applies. Both maps are replaced whole, not merged.
void MaterialParameterCollection::SetDefaults(std::map<std::string, float> Scalars, std::map<std::string, LinearColor> Vectors)
{
    bLoaded = true;
    Problem.clear();
    ScalarDefaults = std::move(Scalars);
    VectorDefaults = std::move(Vectors);
}

bool MaterialParameterCollectionInstance::SetScalarParameterValue(const std::string& Name, float Value)
{
    // Default is only a place for the lookup to write; the call is there to test that the name
    // exists. Scalars and vectors are separate, so a vector's name is refused here.
    float Default = 0.0f;
    if (!Collection || !Collection->GetScalarDefault(Name, Default))
        return false;
    Scalars[Name] = Value;
    return true;
}

bool MaterialParameterCollectionInstance::SetVectorParameterValue(const std::string& Name, const LinearColor& Value)
{
    LinearColor Default;
    if (!Collection || !Collection->GetVectorDefault(Name, Default))
        return false;
    Vectors[Name] = Value;
    return true;
}

bool MaterialParameterCollectionInstance::GetScalarParameterValue(const std::string& Name, float& OutValue) const
{
    // The order matters: this world's value is tried first and the shared default only when there
    // is none. Without a collection the answer is false.
    return Collection && (Lookup(Scalars, Name, OutValue) || Collection->GetScalarDefault(Name, OutValue));
}

bool MaterialParameterCollectionInstance::GetVectorParameterValue(const std::string& Name, LinearColor& OutValue) const
{
    return Collection && (Lookup(Vectors, Name, OutValue) || Collection->GetVectorDefault(Name, OutValue));
}
}
