#pragma once

#include "Content/ZvkPk3Archives.h"
#include "Content/ZvkQ3Md3.h"
#include "Content/ZvkQ3Shaders.h"
#include "Content/ZvkRiffSound.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FZvkPreferences;

// The mounted archives of one Quake III asset source, its shader table and
// the models and sounds decoded from it. Failures are never cached, so a
// missing file is read for again on the next request.
class UZvkQ3Runtime
{
public:
    explicit UZvkQ3Runtime(std::vector<std::string> InSkinIds = {}) : SkinIds(std::move(InSkinIds)) {}

    // One source is complete when it mounts and the five stock weapons'
    // models and hand models load; the BFG is optional.
    bool MountSource(const std::string& Folder, std::string& OutError);
    bool MountFirstComplete(const std::vector<std::string>& Sources, std::string& OutUsedSource, std::string& OutStatus);
    // Shader scripts in priority order: .shaderx before .shader, the archive
    // mounted last first; the first definition of a name wins.
    void LoadShaderScripts();
    std::shared_ptr<const FZvkMd3Model> LoadModel(const std::string& Path);
    std::shared_ptr<const FZvkPcmSound> LoadSound(const std::string& Path);
    // Moves archive reading ahead of the first shot: every weapon's models and sounds.
    void LoadEffectAssets();
    bool HasShader(const std::string& Name) const;
    const FZvkQ3Shader* FindShader(const std::string& Name) const;
    void Reset();

    bool IsReady() const { return bReady; }
    void MarkReady() { bReady = true; }
    bool HasBfg() const { return bHasBfg; }
    size_t ShaderCount() const { return Shaders.size(); }
    FZvkPk3Archives& GetArchives() { return Archives; }
    const std::vector<std::string>& GetSkinIds() const { return SkinIds; }

private:
    std::vector<std::string> SkinIds;
    bool bReady = false;
    bool bEffectsPreloaded = false;
    bool bHasBfg = false;
    FZvkPk3Archives Archives;
    std::unordered_map<std::string, FZvkQ3Shader> Shaders;
    std::unordered_map<std::string, std::shared_ptr<const FZvkMd3Model>> Models;
    std::unordered_map<std::string, std::shared_ptr<const FZvkPcmSound>> Sounds;
};

// -1 follows the profile, 0 off, 1 on (a played demo or a watched racer).
void ZvkSetQ3LookOverride(int32_t Value);
int32_t ZvkGetQ3LookOverride();
// The override, else the profile's Quake III weapon style.
bool ZvkIsQ3LookOn(const FZvkPreferences& Preferences);

// The process-wide weapons runtime for the profile's Quake III folder and
// weapon skins, made or rebuilt when they change; none while it is not
// ready or discovery is switched off with -ZvkNoQ3Assets. May run discovery.
UZvkQ3Runtime* ZvkQ3RuntimeGetOrCreate(const FZvkPreferences& Preferences);
// The same, and none while the Quake III look is off.
UZvkQ3Runtime* ZvkQ3RuntimeGet(const FZvkPreferences& Preferences);
bool ZvkIsQ3LookActive(const FZvkPreferences& Preferences);
// A runtime holding only the chosen landing-marker skin's files, or none.
UZvkQ3Runtime* ZvkGetMarkerSkinRuntime(const FZvkPreferences& Preferences);
