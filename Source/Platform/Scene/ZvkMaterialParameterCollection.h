#pragma once

#include "Platform/Public/World/ZvkAssets.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace hv
{
// A named set of scalar and vector parameters that materials read in
// common, such as a light every surface of a look answers to. The asset
// holds the defaults; each world keeps its own values
// (World::GetParameterCollectionInstance).
class MaterialParameterCollection : public Asset
{
    HV_CLASS(MaterialParameterCollection, Asset)

public:
    // The defaults come from the content file on first use; a collection
    // without a readable file has no parameters, and GetProblem says why.
    bool GetScalarDefault(const std::string& Name, float& OutValue) const;
    bool GetVectorDefault(const std::string& Name, LinearColor& OutValue) const;
    const std::string& GetProblem() const;
    // In place of the file, for collections made in memory.
    void SetDefaults(std::map<std::string, float> Scalars, std::map<std::string, LinearColor> Vectors);

private:
    void EnsureLoaded() const;

    mutable bool bLoaded = false;
    mutable std::map<std::string, float> ScalarDefaults;
    mutable std::map<std::string, LinearColor> VectorDefaults;
    mutable std::string Problem;
};

// Reads a collection file:
//   {"Scalars": {"Name": 0.5}, "Vectors": {"Name": [r, g, b, a]}}
bool ParseMaterialParameterCollection(std::string_view Text, std::map<std::string, float>& OutScalars,
                                      std::map<std::string, LinearColor>& OutVectors, std::string& OutError);

// One world's values of a collection.
class MaterialParameterCollectionInstance
{
public:
    explicit MaterialParameterCollectionInstance(std::shared_ptr<MaterialParameterCollection> InCollection) : Collection(std::move(InCollection)) {}

    const std::shared_ptr<MaterialParameterCollection>& GetCollection() const { return Collection; }
    // False, changing nothing, for a parameter the collection does not have.
    bool SetScalarParameterValue(const std::string& Name, float Value);
    bool SetVectorParameterValue(const std::string& Name, const LinearColor& Value);
    // The value set in this world, else the collection's default; false for
    // a parameter the collection does not have.
    bool GetScalarParameterValue(const std::string& Name, float& OutValue) const;
    bool GetVectorParameterValue(const std::string& Name, LinearColor& OutValue) const;

private:
    std::shared_ptr<MaterialParameterCollection> Collection;
    std::map<std::string, float> Scalars;
    std::map<std::string, LinearColor> Vectors;
};
}
