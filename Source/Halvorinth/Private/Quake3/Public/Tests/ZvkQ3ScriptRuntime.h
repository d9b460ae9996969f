#pragma once

// A runtime mounted on one hand-made archive of shader scripts, images and
// models, drawing with the project's own original-look masters.

#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkImageFixture.h"
#include "Game/Quake3/Content/Tests/ZvkZipFixture.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A 32-bit TGA of one colour, BGRA bytes as the file holds them.
inline std::string ZvkSolidTga(uint16_t Width, uint16_t Height, std::array<uint8_t, 4> Bgra)
{
    FBytes Bytes = TgaHeader(2, Width, Height, 32, 8);
    for (size_t Pixel = 0; Pixel < size_t(Width) * Height; ++Pixel)
        Bytes.insert(Bytes.end(), Bgra.begin(), Bgra.end());
    return std::string(Bytes.begin(), Bytes.end());
}

// Owns the archive's folder and the runtime; the project folder and the
// registry are put back when it goes.
class FZvkQ3ScriptArchive
{
public:
    ~FZvkQ3ScriptArchive()
    {
        Runtime.reset();
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }

    void Mount(const std::vector<FZipFixtureEntry>& Members)
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
        hv::AssetRegistry::Get().Reset();
        BuildZipFixture(Members).Write(Folder.Sub("q3/baseq3/pak0.pk3"));
        Runtime = std::make_unique<UZvkQ3Runtime>();
        ASSERT_TRUE(Runtime->GetArchives().Mount(Folder.Sub("q3"), true, Error)) << Error;
        Runtime->LoadShaderScripts();
        Runtime->MarkReady();
    }

    FContentTempFolder Folder;
    std::unique_ptr<UZvkQ3Runtime> Runtime;
};

class FZvkQ3ScriptRuntimeTest : public testing::Test
{
protected:
    void MountArchive(const std::vector<FZipFixtureEntry>& Members)
    {
        Archive.Mount(Members);
        Runtime = Archive.Runtime.get();
    }

    FZvkQ3ScriptArchive Archive;
    UZvkQ3Runtime* Runtime = nullptr;
};
