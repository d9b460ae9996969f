/*
 * Keeps one GL texture per game texture and one framebuffer per render target, each keyed by the
 * object's address. TextureFor answers from the cache while the pixel revision and sampling flags
 * match; otherwise it uploads written pixels or decodes a content file. Lookups mark entries as
 * used, and ForgetUnused drops the unmarked ones and resets the marks. The calls issue GL
 * commands, so they need the GL context that owns the textures to be current.
 */
#include "Platform/Render/ZvkGlTextureCache.h"

#include "Platform/Render/ZvkImageFiles.h"

#include <algorithm>
#include <utility>

namespace hv
{
GlTextureCache::~GlTextureCache()
{
    for (auto& [Key, Entry] : Textures)
        glDeleteTextures(1, &Entry.Id);
}

GLuint GlTextureCache::Upload(TextureEntry& Entry, int32_t Width, int32_t Height, const uint8_t* Rgba, const std::vector<std::vector<uint8_t>>* Mips)
{
    // An entry that already has a name keeps it, so a rewritten texture is respecified in place.
    if (!Entry.Id)
        glGenTextures(1, &Entry.Id);
    glBindTexture(GL_TEXTURE_2D, Entry.Id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, Rgba);
    // Mips holds the levels below the top, so Mips[0] is level 1. A 256 by 64 picture has 128 by
    // 32 there, and at level 8 the height 64 >> 8 would be 0, hence the floor of 1.
    const GLint Written = Mips && !Entry.bSingleLevel ? static_cast<GLint>(Mips->size()) : 0;
    for (GLint Level = 1; Level <= Written; ++Level)
        glTexImage2D(GL_TEXTURE_2D, Level, GL_RGBA8, std::max(1, Width >> Level), std::max(1, Height >> Level), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     (*Mips)[static_cast<size_t>(Level - 1)].data());
    if (Entry.bSingleLevel)
    {
        // The default minifying filter wants mipmaps, and without them the texture would be
        // incomplete; one level with a linear filter needs none.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    else
    {
        // Levels past the written ones are never sampled; without any, GL
        // makes the whole chain.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, Written > 0 ? Written : 1000);
        // Runs after the maximum level is set, because generation stops at that level: a limit
        // left by an earlier upload with written levels would cut the chain short.
        if (Written == 0)
            glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint Wrap = Entry.bClamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap);
    return Entry.Id;
}

GLuint GlTextureCache::FromFile(TextureEntry& Entry, const Texture& Used)
{
    const std::string File = AssetRegistry::ContentFileFor(Used.GetPath());
    Image Decoded;
    std::string Error;
    if (File.empty())
        Problems.push_back("The texture " + Used.GetPath() + " has neither pixels nor a content file; it is drawn white.");
    else if (!ReadImageFile(File, Decoded, Error))
        Problems.push_back(Error + " The texture is drawn white.");
    else
        return Upload(Entry, Decoded.Width, Decoded.Height, Decoded.Rgba.data());
    // The entry stays cached with Id 0, so a failed file is neither read nor reported again on the
    // next lookup.
    return 0;
}

GLuint GlTextureCache::TextureFor(const Texture& Used)
{
    // Render targets bypass the Textures map. Going through RenderTargetFor also marks the target
    // as used and applies a pending clear before it is sampled.
    if (const auto* Target = dynamic_cast<const TextureRenderTarget2D*>(&Used))
    {
        const GlFramebuffer* Buffer = RenderTargetFor(*Target);
        return Buffer ? Buffer->GetColorTexture() : 0;
    }
    const auto Found = Textures.find(&Used);
    const auto* Written = dynamic_cast<const Texture2D*>(&Used);
    // Revision 0 stands for no written pixels, which sends the texture to its content file below.
    const uint64_t Revision = Written ? Written->GetPixelRevision() : 0;
    const bool bClamp = Written && Written->bClampAddress;
    const bool bSingleLevel = Written && Written->bSingleLevel;
    // Wrapping and level count are set during upload, so a changed flag needs a new upload just as
    // new pixels do.
    if (Found != Textures.end() && Found->second.Revision == Revision && Found->second.bClamp == bClamp && Found->second.bSingleLevel == bSingleLevel)
    {
        Found->second.bUsed = true;
        return Found->second.Id;
    }
    TextureEntry& Entry = Textures[&Used];
    Entry.bUsed = true;
    Entry.Revision = Revision;
    Entry.bClamp = bClamp;
    Entry.bSingleLevel = bSingleLevel;
    if (Revision != 0)
        return Upload(Entry, Written->SizeX, Written->SizeY, Written->GetPixels().data(), &Written->GetMips());
    return FromFile(Entry, Used);
}

GlFramebuffer* GlTextureCache::RenderTargetFor(const TextureRenderTarget2D& Target)
{
    if (Target.SizeX <= 0 || Target.SizeY <= 0)
        return nullptr;
    TargetEntry& Entry = Targets[&Target];
    Entry.bUsed = true;
    if (!Entry.Buffer)
        Entry.Buffer = std::make_unique<GlFramebuffer>();
    const GlColorFormat Format = Target.PixelFormat == TextureRenderTarget2D::Format::Rgba16f ? GlColorFormat::Rgba16f : GlColorFormat::Rgba8;
    const bool bRemade = Entry.Buffer->Ensure(Target.SizeX, Target.SizeY, Format, true);
    // Compared for inequality, so several requests collapse into one clear: a stored 2 against a
    // current 5 clears once and stores 5.
    if (bRemade || Entry.ClearCount != Target.ClearCount)
    {
        Entry.Buffer->Clear(Target.ClearColor);
        Entry.ClearCount = Target.ClearCount;
    }
    return Entry.Buffer.get();
}

void GlTextureCache::ForgetUnused()
{
    for (auto Each = Textures.begin(); Each != Textures.end();)
    {
        // Reads the mark and resets it in one step; an entry survives if it was asked for at least
        // once since the previous call.
        if (std::exchange(Each->second.bUsed, false))
        {
            ++Each;
            continue;
        }
        glDeleteTextures(1, &Each->second.Id);
        Each = Textures.erase(Each);
    }
    // Erasing an entry destroys the framebuffer it owns, so pointers from RenderTargetFor must not
    // be kept across this call.
    for (auto Each = Targets.begin(); Each != Targets.end();)
        Each = std::exchange(Each->second.bUsed, false) ? std::next(Each) : Targets.erase(Each);
}
}
