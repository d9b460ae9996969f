#pragma once

#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkPostProcessComponent.h"

#include <string>
#include <vector>

// While an original-look map shows, its own light and grading replace the
// level's: a neutral post-process volume of the top priority, two lights
// for models, and the level's other volumes, lights, fog and neon sky dome
// switched off. Process-wide counts per switched-off component keep two
// presentations from restoring what the other still needs.
class FZvkPresentationOverride
{
public:
    FZvkPresentationOverride() = default;
    FZvkPresentationOverride(const FZvkPresentationOverride&) = delete;
    FZvkPresentationOverride& operator=(const FZvkPresentationOverride&) = delete;
    // The owner's components go with the owner; what other actors lent is
    // given back.
    ~FZvkPresentationOverride() { ReleaseShared(); }

    // The components are made on Owner; false with a sentence without one.
    bool Apply(hv::Actor* Owner, float GammaMultiplier, std::string& OutError);
    // Undoes everything Apply did, even a part of it; safe to call twice.
    void Remove();
    void SetGammaMultiplier(float GammaMultiplier);
    hv::PostProcessComponent* GetVolume() const { return Volume.Get(); }
    const std::vector<hv::Handle<hv::LightComponentBase>>& GetObjectLights() const { return ObjectLights; }

private:
    void Hide(hv::SceneComponent* Component);
    void ReleaseShared();

    hv::Handle<hv::PostProcessComponent> Volume;
    std::vector<hv::Handle<hv::LightComponentBase>> ObjectLights;
    // Keys of the process-wide table only; the table holds the handles.
    std::vector<const hv::SceneComponent*> HiddenComponents;
    bool bCounted = false;
};

// The name every component of an override carries, so that a second
// presentation leaves the first one's volume and lights alone.
inline constexpr const char* ZvkOriginalPresentationTag = "ZvkOriginalPresentation";
inline constexpr const char* ZvkOriginalObjectLightingTag = "OriginalObjectLighting";
