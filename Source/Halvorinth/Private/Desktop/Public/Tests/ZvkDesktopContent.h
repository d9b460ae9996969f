#pragma once

#include "Game/Desktop/Public/ZvkIconArt.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkTestFolders.h"
#include "ZvkTestSupport.h"

#include <optional>

#include <string>

// The game's content folder and the desktop's icon artwork, for one scope:
// skin pictures load from the source tree, and are forgotten after. The
// profile is the test process's own.
struct FZvkDesktopContent
{
    FZvkDesktopContent()
    {
        hv::ClassRegistry::Get().ProcessRecords(Error);
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + ZvkSourceRootDir(), "-ZvkProfileDir=" + ZvkGameTestProfile().Path});
        hv::AssetRegistry::Get().Reset();
        // The catalogue lists the courses of the folders named last.
        FZvkCourseCatalog::Get().MarkForRescan();
        Art.emplace();
    }
    ~FZvkDesktopContent()
    {
        Art.reset();
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
        FZvkCourseCatalog::Get().MarkForRescan();
    }
    FZvkDesktopContent(const FZvkDesktopContent&) = delete;
    FZvkDesktopContent& operator=(const FZvkDesktopContent&) = delete;

    // Why the class records could not be read; empty when they were.
    std::string Error;
    std::optional<FZvkScopedDesktopIconArt> Art;
};
