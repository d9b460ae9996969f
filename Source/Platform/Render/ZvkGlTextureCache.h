#pragma once

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/ZvkGlFramebuffer.h"

#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
// GL textures of the game's textures, made when first drawn: a transient
// texture's written pixels (again when rewritten), a content texture's PNG
// or JPEG file, a render target's own framebuffer.
class GlTextureCache
{
public:
    ~GlTextureCache();

    // 0 when the texture has nothing to show (no pixels, no readable file).
    GLuint TextureFor(const Texture& Used);
    // The target's framebuffer in its size and format, cleared to its clear
    // colour when new or when the game cleared it; null for a zero size.
    GlFramebuffer* RenderTargetFor(const TextureRenderTarget2D& Target);
    // Drops what was not asked for since the last call.
    void ForgetUnused();
    const std::vector<std::string>& GetProblems() const { return Problems; }

private:
    struct TextureEntry
    {
        GLuint Id = 0;
        uint64_t Revision = 0;
        bool bUsed = true;
        bool bClamp = false;
        bool bSingleLevel = false;
    };
    struct TargetEntry
    {
        std::unique_ptr<GlFramebuffer> Buffer;
        int32_t ClearCount = 0;
        bool bUsed = true;
    };
    // The written levels below the top one, if any; else GL makes them,
    // unless the entry keeps a single level.
    GLuint Upload(TextureEntry& Entry, int32_t Width, int32_t Height, const uint8_t* Rgba, const std::vector<std::vector<uint8_t>>* Mips = nullptr);
    GLuint FromFile(TextureEntry& Entry, const Texture& Used);

    std::map<const Texture*, TextureEntry> Textures;
    std::map<const TextureRenderTarget2D*, TargetEntry> Targets;
    std::vector<std::string> Problems;
};
}
