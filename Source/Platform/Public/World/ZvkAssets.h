#pragma once

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
// Content loaded by path ("/Game/Audio/S_land.S_land"). Assets are shared:
// whoever keeps a pointer keeps the asset.
class Asset : public Object
{
    HV_CLASS(Asset, Object)

public:
    const std::string& GetPath() const { return Path; }
    void SetPath(std::string InPath) { Path = std::move(InPath); }

private:
    std::string Path;
};

class MaterialInterface : public Asset
{
    HV_CLASS(MaterialInterface, Asset)
};

class Material : public MaterialInterface
{
    HV_CLASS(Material, MaterialInterface)
};

class Texture : public Asset
{
    HV_CLASS(Texture, Asset)

public:
    int32_t SizeX = 0;
    int32_t SizeY = 0;
};

// A texture from a PNG or JPEG content file, or a transient one whose
// pixels the game writes.
class Texture2D : public Texture
{
    HV_CLASS(Texture2D, Texture)

public:
    static std::shared_ptr<Texture2D> CreateTransient(int32_t Width, int32_t Height, Object* Outer = nullptr, std::string Name = {});
    // RGBA, 8 bits a channel, rows from the top; false when the size is not
    // 4 x SizeX x SizeY bytes.
    bool WritePixels(std::vector<uint8_t> Rgba);
    const std::vector<uint8_t>& GetPixels() const { return Pixels; }
    // A smaller level of the written pixels, each half the one above (at
    // least 1); levels go in order from 1, and writing the top level again
    // drops them. Without written levels the renderer makes its own.
    bool WriteMip(int32_t Level, std::vector<uint8_t> Rgba);
    const std::vector<std::vector<uint8_t>>& GetMips() const { return Mips; }
    // Changes with every write; 0 for a texture never written.
    uint64_t GetPixelRevision() const { return PixelRevision; }
    // Coordinates outside 0..1 take the edge texel instead of repeating.
    bool bClampAddress = false;
    // Sampled from the top level only, however small it is drawn: the
    // renderer makes no levels of its own and ignores written ones.
    bool bSingleLevel = false;

private:
    std::vector<uint8_t> Pixels;
    std::vector<std::vector<uint8_t>> Mips;
    uint64_t PixelRevision = 0;
};

// A texture that a scene capture draws into.
class TextureRenderTarget2D : public Texture
{
    HV_CLASS(TextureRenderTarget2D, Texture)

public:
    enum class Format : uint8_t
    {
        Rgba8,
        Rgba16f,
    };
    Format PixelFormat = Format::Rgba8;
    LinearColor ClearColor{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t ClearCount = 0;
    void InitAutoFormat(int32_t Width, int32_t Height);
    void Clear(const LinearColor& Color);
};

// A material whose parameters are changed at run time.
class MaterialInstanceDynamic : public MaterialInterface
{
    HV_CLASS(MaterialInstanceDynamic, MaterialInterface)

public:
    static std::shared_ptr<MaterialInstanceDynamic> Create(std::shared_ptr<MaterialInterface> Parent, Object* Outer, std::string Name = {});

    const std::shared_ptr<MaterialInterface>& GetParent() const { return Parent; }
    void SetScalarParameterValue(const std::string& Parameter, float Value) { Scalars[Parameter] = Value; }
    void SetVectorParameterValue(const std::string& Parameter, const LinearColor& Value) { Vectors[Parameter] = Value; }
    void SetTextureParameterValue(const std::string& Parameter, std::shared_ptr<Texture> Value) { Textures[Parameter] = std::move(Value); }
    // False when the parameter was never set.
    bool GetScalarParameterValue(const std::string& Parameter, float& OutValue) const;
    bool GetVectorParameterValue(const std::string& Parameter, LinearColor& OutValue) const;
    bool GetTextureParameterValue(const std::string& Parameter, std::shared_ptr<Texture>& OutValue) const;

private:
    std::shared_ptr<MaterialInterface> Parent;
    std::map<std::string, float> Scalars;
    std::map<std::string, LinearColor> Vectors;
    std::map<std::string, std::shared_ptr<Texture>> Textures;
};

class SoundBase : public Asset
{
    HV_CLASS(SoundBase, Asset)

public:
    float Duration = 0.0f;
};

// Signed 16-bit samples, interleaved left, right when stereo.
struct SoundPcm
{
    int32_t SampleRate = 0;
    int32_t Channels = 0;
    std::vector<int16_t> Samples;

    int64_t GetFrameCount() const { return Channels > 0 ? int64_t(Samples.size()) / Channels : 0; }
    // Empty when the samples can be played, else the sentence that says why not.
    std::string Check() const;
};

// Turns the bytes of a sound file into PCM; false with one sentence in
// OutError when the file cannot be read.
using SoundDecoder = std::function<bool(std::span<const uint8_t> Bytes, SoundPcm& OutPcm, std::string& OutError)>;

// The length of the sound a file holds, as frames at a sample rate, read
// without decoding it; false with one sentence when the file is refused.
using SoundLengthReader = std::function<bool(std::span<const uint8_t> Bytes, int64_t& OutFrames, int32_t& OutSampleRate, std::string& OutError)>;

// Sound samples made in code (SetPcm) or decoded from the asset's content
// file on first use by the decoder registered for its extension.
class SoundWave : public SoundBase
{
    HV_CLASS(SoundWave, SoundBase)

public:
    bool bLooping = false;

    bool SetPcm(SoundPcm Pcm, std::string& OutError);
    // Null with a sentence when there is no file, no decoder for it or the
    // decoder refuses it; a failure is remembered and not tried again.
    std::shared_ptr<const SoundPcm> GetPcm(std::string& OutError);
    // The sound's length in seconds (Duration), 0 with a sentence when it
    // cannot be played. Where a length reader is registered for the file's
    // extension, a sound not yet decoded is not decoded for it: a long
    // synthesised track costs its making only when it is heard.
    float ReadDuration(std::string& OutError);
    bool IsDecoded() const { return Pcm != nullptr; }

    // Extensions are given with their dot (".wav") and compared ignoring case.
    static void RegisterDecoder(std::string Extension, SoundDecoder Decoder);
    static void UnregisterDecoder(std::string Extension);
    // Its length reader must give the length its decoder's samples have.
    static void RegisterLengthReader(std::string Extension, SoundLengthReader Reader);
    // Adapts a reader that fills any record with SampleRate, Channels and
    // Samples fields, so that a module registers its own reader in one line.
    template <class PcmRecord>
    static void RegisterReader(std::string Extension, bool (*Read)(std::span<const uint8_t>, PcmRecord&, std::string&))
    {
        RegisterDecoder(std::move(Extension), [Read](std::span<const uint8_t> Bytes, SoundPcm& OutPcm, std::string& OutError) {
            PcmRecord Record;
            if (!Read(Bytes, Record, OutError))
                return false;
            OutPcm.SampleRate = Record.SampleRate;
            OutPcm.Channels = Record.Channels;
            OutPcm.Samples = std::move(Record.Samples);
            return true;
        });
    }

private:
    bool DecodeContentFile(SoundPcm& OutPcm, std::string& OutError) const;
    // The content file's bytes and its lower-case extension; false with a
    // sentence where there is no file or it cannot be read.
    bool ReadContentFile(std::vector<uint8_t>& OutBytes, std::string& OutExtension, std::string& OutError) const;

    std::shared_ptr<const SoundPcm> Pcm;
    std::string LoadError;
};

// Mesh data: what a procedural mesh section and a static mesh hold.
struct ProceduralMeshSection
{
    std::vector<Vector3> Vertices;
    std::vector<int32_t> Triangles;
    std::vector<Vector3> Normals;
    std::vector<Vector2> UV0;
    std::vector<LinearColor> VertexColors;
    bool bVisible = true;
    // The second coordinate channel, read as its material reads it: a
    // stage stack's lightmap coordinates, or the extent of UV0 that an
    // emissive edge is measured against (a quad's size in the units of its
    // UV0); (1, 1) for a section that brings none.
    std::vector<Vector2> UV1;
    // Per vertex, the unit direction on the surface in which UV0's first
    // coordinate grows; empty for a section that brings none.
    std::vector<Vector3> Tangents;
};

// A new number for changed mesh data, never given twice in the process, so
// that a renderer's cache cannot take one mesh's buffers for another's.
uint64_t NewMeshRevision();

// Mesh data shared by every component that draws it; section N takes the
// component's material slot N.
class StaticMesh : public Asset
{
    HV_CLASS(StaticMesh, Asset)

public:
    void SetSections(std::vector<ProceduralMeshSection> NewSections);
    const std::vector<ProceduralMeshSection>& GetSections() const { return Sections; }
    uint64_t GetMeshRevision() const { return MeshRevision; }
    int32_t GetTriangleCount() const;

private:
    std::vector<ProceduralMeshSection> Sections;
    uint64_t MeshRevision = 0;
};

class Font : public Asset
{
    HV_CLASS(Font, Asset)

public:
    float Size = 16.0f;
};

// Resolves content paths. "/Game/Folder/Name.Name" is the file Folder/Name
// with any extension in the project's Content folder; assets put in by
// tests or tools come first. Loaded assets stay cached while used.
class AssetRegistry
{
public:
    static AssetRegistry& Get();

    void AddInMemory(const std::string& Path, std::shared_ptr<Asset> Loaded);
    void Reset();
    std::shared_ptr<Asset> Load(std::string_view Path, const ClassInfo* Class);
    template <class T>
    std::shared_ptr<T> Load(std::string_view Path)
    {
        return std::dynamic_pointer_cast<T>(Load(Path, T::StaticClass()));
    }

    // The file that holds the asset, empty when there is none.
    static std::string ContentFileFor(std::string_view Path);

private:
    AssetRegistry() = default;
    std::map<std::string, std::shared_ptr<Asset>> InMemory;
    std::map<std::string, std::weak_ptr<Asset>> Cache;
};

template <class T>
std::shared_ptr<T> LoadAsset(std::string_view Path)
{
    return AssetRegistry::Get().Load<T>(Path);
}
}
