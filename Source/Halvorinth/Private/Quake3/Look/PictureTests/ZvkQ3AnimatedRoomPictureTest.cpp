// A hand-made room of Quake III shaders drawn through the original-look
// masters, read back at two times of the shader clock.
#include "Game/Quake3/Public/Tests/ZvkQ3ScriptRuntime.h"
#include "Platform/Render/Tests/ZvkRenderTestScene.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <filesystem>

namespace
{
const char* const Scripts = R"(
textures/room/wall
{
	{
		map textures/room/grey.tga
	}
}
textures/room/pulse
{
	{
		map textures/room/orange.tga
		rgbGen wave sin 0.5 0.5 0 1
	}
}
textures/room/brighten_then_halve
{
	{
		map $whiteimage
		blendFunc GL_ONE GL_ONE
		rgbGen const ( 0.25 0.25 0.25 )
	}
	{
		map $whiteimage
		blendFunc GL_DST_COLOR GL_ZERO
		rgbGen const ( 0.5 0.5 0.5 )
	}
}
textures/room/scroll
{
	{
		map textures/room/halves.tga
		tcMod scroll 2 0
	}
}
)";

// Eight texels across, the left four red and the right four green.
std::string HalvesTga()
{
    FBytes Bytes = TgaHeader(2, 8, 1, 32, 8);
    for (int Texel = 0; Texel < 8; ++Texel)
        Bytes.insert(Bytes.end(), {0, uint8_t(Texel < 4 ? 0 : 255), uint8_t(Texel < 4 ? 255 : 0), 255});
    return std::string(Bytes.begin(), Bytes.end());
}

class FZvkQ3AnimatedRoomTest : public RenderTest
{
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped())
            return;
        Archive.Mount({{"scripts/room.shader", Scripts, 8},
                              {"textures/room/grey.tga", ZvkSolidTga(2, 2, {64, 64, 64, 255}), 0},
                              {"textures/room/orange.tga", ZvkSolidTga(2, 2, {0, 128, 255, 255}), 0},
                              {"textures/room/halves.tga", HalvesTga(), 0}});
    }

    std::shared_ptr<hv::MaterialInterface> Shader(const std::string& Name)
    {
        const FZvkQ3Materials Made = Archive.Runtime->MakeMaterials(Name);
        EXPECT_EQ(Made.size(), 1u) << Name;
        return Made.empty() ? nullptr : Made.front();
    }

    // A wall of the room: four corners in order round it, its texture
    // coordinates from the first corner.
    void AddWall(std::array<hv::Vector3, 4> Corners, std::shared_ptr<hv::MaterialInterface> Used)
    {
        hv::ProceduralMeshSection Section;
        Section.Vertices.assign(Corners.begin(), Corners.end());
        Section.Triangles = {0, 1, 2, 0, 2, 3};
        Section.UV0 = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        Meshes.push_back(hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Wall" + std::to_string(Meshes.size())));
        Meshes.back()->CreateMeshSection(0, std::move(Section));
        Meshes.back()->SetMaterial(0, std::move(Used));
    }

    void SavePicture(const std::string& Name)
    {
        hv::Image Picture;
        ASSERT_TRUE(Renderer->ReadPixels(Picture.Rgba, Picture.Width, Picture.Height));
        std::string Error;
        EXPECT_TRUE(hv::WritePngFile((std::filesystem::current_path() / (Name + ".png")).string(), Picture, Error)) << Error;
    }

    FZvkQ3ScriptArchive Archive;
};
}

// The camera at the origin looks along +x into a box 200 deep and 200 wide
// and high. In front of its far wall hang two panels at x = 150, 60 wide:
// the pulse (y -70 to -10, so pixels 17 to 29 across) and the scroll (y 10
// to 70, pixels 34 to 46; pixel 37 at u 0.26, pixel 44 at u 0.81).
// Pulse: orange (1, 0.5, 0) x (0.5 + 0.5 sin(2 pi t)): t 0.25 gives 1, t 1
// gives 0.5. Scroll: u + 2t, so shifted half a texture at 0.25 and not at
// all at 1.
TEST_F(FZvkQ3AnimatedRoomTest, AnimatedSurfacesFollowTheShaderClock)
{
    const auto Wall = Shader("textures/room/wall");
    const double Far = 200;
    const double Side = 100;
    AddWall({{{Far, -Side, -Side}, {Far, Side, -Side}, {Far, Side, Side}, {Far, -Side, Side}}}, Wall);
    AddWall({{{0, -Side, -Side}, {Far, -Side, -Side}, {Far, -Side, Side}, {0, -Side, Side}}}, Wall);
    AddWall({{{Far, Side, -Side}, {0, Side, -Side}, {0, Side, Side}, {Far, Side, Side}}}, Wall);
    AddWall({{{0, -Side, -Side}, {0, Side, -Side}, {Far, Side, -Side}, {Far, -Side, -Side}}}, Wall);
    AddWall({{{Far, -Side, Side}, {Far, Side, Side}, {0, Side, Side}, {0, -Side, Side}}}, Wall);
    AddQuad(150, -40, 0, 30, Shader("textures/room/pulse"));
    AddQuad(150, 40, 0, 30, Shader("textures/room/scroll"));
    struct Case
    {
        double Time;
        std::array<int, 3> Pulse, ScrollLeft, ScrollRight;
    } Cases[] = {
        {0.25, {255, 128, 0}, {0, 255, 0}, {255, 0, 0}},
        {1.0, {128, 64, 0}, {255, 0, 0}, {0, 255, 0}},
    };
    for (const Case& Each : Cases)
    {
        Archive.Runtime->AdvanceShaderTime(Each.Time);
        DrawFrame();
        const std::string What = "t = " + std::to_string(Each.Time);
        SavePicture("q3_animated_room_" + std::to_string(static_cast<int>(Each.Time * 100)));
        ExpectColor(PixelAt(23, 32), Each.Pulse[0], Each.Pulse[1], Each.Pulse[2], What + ": the pulse");
        ExpectColor(PixelAt(37, 32), Each.ScrollLeft[0], Each.ScrollLeft[1], Each.ScrollLeft[2], What + ": the scroll's left");
        ExpectColor(PixelAt(44, 32), Each.ScrollRight[0], Each.ScrollRight[1], Each.ScrollRight[2], What + ": the scroll's right");
        ExpectColor(PixelAt(32, 20), 64, 64, 64, What + ": the far wall");
        ExpectColor(PixelAt(4, 32), 64, 64, 64, What + ": a side wall");
    }
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
}

// A shader that adds and then filters is split into a multiply and an add
// pass, which must still draw it in the script's order: over the grey wall
// (64 / 255 = 0.251), (0.251 + 0.25) x 0.5 = 0.2505, so 64 again; the
// stages swapped would give 0.251 x 0.5 + 0.25 = 0.3755, so 96.
TEST_F(FZvkQ3AnimatedRoomTest, AnAddingStageBeforeAFilteringOneKeepsTheScriptsOrder)
{
    AddQuad(200, 0, 0, 300, Shader("textures/room/wall"));
    const FZvkQ3Materials Passes = Archive.Runtime->MakeMaterials("textures/room/brighten_then_halve");
    ASSERT_EQ(Passes.size(), 2u) << "multiply, then add";
    for (const auto& Pass : Passes)
        AddQuad(150, 0, 0, 30, Pass);
    DrawFrame();
    SavePicture("q3_add_then_filter");
    ExpectColor(PixelAt(32, 32), 64, 64, 64, "brightened, then halved");
    ExpectColor(PixelAt(4, 32), 64, 64, 64, "the wall beside it");
    EXPECT_TRUE(Renderer->GetProblems().empty()) << Renderer->GetProblems().front();
}
