#pragma once

#include "Platform/Public/World/ZvkAssets.h"

#include <memory>
#include <string>
#include <vector>

class UZvkQ3Runtime;

// The content of the trial models and weapon effects, loaded ahead of the
// first frame that shows them and kept referenced for the pawn's life.
class FZvkTrialAssets
{
public:
    // Each (re)build of the simulation: the Quake III runtime's effect
    // assets; once, the BFG's meshes when the course arms the BFG and its
    // model is wanted; once, the other trial models whose switches are on,
    // their materials and their sounds.
    void Load(UZvkQ3Runtime* Runtime, bool bCourseArmsBfg);
    // Keeps the asset at the path when it loads as the class; an empty path
    // does nothing and an asset is kept only once.
    void Pin(const hv::ClassInfo* Class, const std::string& Path);

    const std::vector<std::shared_ptr<hv::Asset>>& GetPinned() const { return Pinned; }

private:
    void PinMountMeshes(int32_t Slot);

    std::vector<std::shared_ptr<hv::Asset>> Pinned;
    bool bBfgLoaded = false;
    bool bTrialsLoaded = false;
};
