/*
 * Holds the data of textures, materials, sounds and meshes, and finds assets by path.
 * AssetRegistry maps a "/Game/" path to a content file and makes the asset object without reading
 * that file; a sound reads it later, on the first call for its length or samples, through a
 * decoder registered for the extension. What a sound learns, success or failure, is kept for later
 * calls. Texture and mesh writes take a fresh revision number, by which a holder of older data can
 * tell that it changed.
 */
#include "Platform/Public/World/ZvkAssets.h"

#include "Platform/Private/Files/ZvkFolderFiles.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>

namespace hv
{
void TextureRenderTarget2D::InitAutoFormat(int32_t Width, int32_t Height)
{
    SizeX = Width;
    SizeY = Height;
}

void TextureRenderTarget2D::Clear(const LinearColor& Color)
{
    ClearColor = Color;
    // Counts each call, so a second clear to the same colour still shows as a new one.
    ++ClearCount;
}

std::shared_ptr<Texture2D> Texture2D::CreateTransient(int32_t Width, int32_t Height, Object* Outer, std::string Name)
{
    std::shared_ptr<Texture2D> Made = NewSharedObject<Texture2D>(Outer, std::move(Name));
    // Negative sizes become 0. No pixels are set here; they come with WritePixels, which needs the
    // size to be in place.
    Made->SizeX = std::max(Width, 0);
    Made->SizeY = std::max(Height, 0);
    return Made;
}

namespace
{
// Numbers are shared by all textures, so equal revisions mean the same write to the same texture.
// 0 is not handed out.
uint64_t NewPixelRevision()
{
    static std::atomic<uint64_t> LastRevision{0};
    return ++LastRevision;
}
}

bool Texture2D::WritePixels(std::vector<uint8_t> Rgba)
{
    // Four bytes a pixel, so a 2 by 2 texture takes exactly 16. The sizes are widened before
    // multiplying, as the product may not fit 32 bits.
    if (Rgba.size() != 4 * static_cast<size_t>(SizeX) * static_cast<size_t>(SizeY))
        return false;
    Pixels = std::move(Rgba);
    // The smaller levels were made from the old pixels and must be written again, from level 1 up.
    Mips.clear();
    PixelRevision = NewPixelRevision();
    return true;
}

bool Texture2D::WriteMip(int32_t Level, std::vector<uint8_t> Rgba)
{
    // Level 0 is Pixels, and levels are written without gaps: with two mips present, 3 is the
    // highest accepted. The limit of 30 keeps the shifts below within a 32-bit integer.
    if (Pixels.empty() || Level < 1 || static_cast<size_t>(Level) > Mips.size() + 1 || Level > 30)
        return false;
    // A side never falls below one pixel. For 256 by 64 at level 7 the width is 2 and the height
    // 64 >> 7 = 0, raised to 1, so 8 bytes are expected.
    const size_t Width = static_cast<size_t>(std::max(1, SizeX >> Level));
    const size_t Height = static_cast<size_t>(std::max(1, SizeY >> Level));
    if (Rgba.size() != 4 * Width * Height)
        return false;
    // Writing a lower level again drops the levels above it: writing level 1 of three leaves one.
    Mips.resize(static_cast<size_t>(Level));
    Mips.back() = std::move(Rgba);
    PixelRevision = NewPixelRevision();
    return true;
}

std::shared_ptr<MaterialInstanceDynamic> MaterialInstanceDynamic::Create(std::shared_ptr<MaterialInterface> Parent, Object* Outer, std::string Name)
{
    std::shared_ptr<MaterialInstanceDynamic> Instance = NewSharedObject<MaterialInstanceDynamic>(Outer, std::move(Name));
    // The instance answers with its parent's path. This is read before Parent is moved from below.
    if (Parent)
        Instance->SetPath(Parent->GetPath());
    Instance->Parent = std::move(Parent);
    return Instance;
}

namespace
{
// On a miss OutValue keeps what the caller put in, which can serve as a default. Only the
// instance's own values are searched, not the parent's.
template <class Map, class Value>
bool FindParameter(const Map& Parameters, const std::string& Parameter, Value& OutValue)
{
    const auto Found = Parameters.find(Parameter);
    if (Found == Parameters.end())
        return false;
    OutValue = Found->second;
    return true;
}
}

bool MaterialInstanceDynamic::GetScalarParameterValue(const std::string& Parameter, float& OutValue) const
{
    return FindParameter(Scalars, Parameter, OutValue);
}

bool MaterialInstanceDynamic::GetVectorParameterValue(const std::string& Parameter, LinearColor& OutValue) const
{
    return FindParameter(Vectors, Parameter, OutValue);
}

bool MaterialInstanceDynamic::GetTextureParameterValue(const std::string& Parameter, std::shared_ptr<Texture>& OutValue) const
{
    return FindParameter(Textures, Parameter, OutValue);
}

namespace
{
// Sixty seconds of 48 kHz stereo is about 11 MiB; more is no sound effect.
constexpr int64_t MaxSoundFileBytes = int64_t(64) << 20;
// These bounds hold both for decoded samples in Check and for the rate a length reader reports.
constexpr int32_t MinSoundRate = 1000;
constexpr int32_t MaxSoundRate = 384000;

// Made on first use, so a decoder registered while statics are still being initialised finds the
// map ready.
std::map<std::string, SoundDecoder>& SoundDecoders()
{
    static std::map<std::string, SoundDecoder> Decoders;
    return Decoders;
}

std::map<std::string, SoundLengthReader>& SoundLengthReaders()
{
    static std::map<std::string, SoundLengthReader> Readers;
    return Readers;
}

std::string LowerCase(std::string Text)
{
    // The unsigned parameter matters: std::tolower is undefined for negative values, which a
    // signed char gives for bytes from 0x80 up.
    std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char C) { return char(std::tolower(C)); });
    return Text;
}
}

// Returns an empty text when the sound can be played, otherwise the first problem found.
std::string SoundPcm::Check() const
{
    if (Channels != 1 && Channels != 2)
        return "A sound has " + std::to_string(Channels) + " channels; only mono and stereo sounds can be played.";
    if (SampleRate < MinSoundRate || SampleRate > MaxSoundRate)
        return "A sound's sample rate of " + std::to_string(SampleRate) + " Hz is outside " + std::to_string(MinSoundRate) + " to " + std::to_string(MaxSoundRate) + " Hz.";
    if (Samples.empty())
        return "A sound has no samples.";
    // Samples of both channels lie in one list, so seven samples in stereo leave 7 % 2 = 1 over.
    // Mono cannot fail here.
    if (Samples.size() % size_t(Channels) != 0)
        return "A stereo sound has an odd number of samples; its last frame is incomplete.";
    return {};
}

// Extension carries its dot, as in ".wav", because lookups use what std::filesystem gives for the
// file. Registering an extension again replaces its decoder.
void SoundWave::RegisterDecoder(std::string Extension, SoundDecoder Decoder)
{
    SoundDecoders()[LowerCase(std::move(Extension))] = std::move(Decoder);
}

void SoundWave::UnregisterDecoder(std::string Extension)
{
    const std::string Lower = LowerCase(std::move(Extension));
    SoundDecoders().erase(Lower);
    SoundLengthReaders().erase(Lower);
}

// A length reader does not stand alone: ReadContentFile refuses an extension that has no decoder.
void SoundWave::RegisterLengthReader(std::string Extension, SoundLengthReader Reader)
{
    SoundLengthReaders()[LowerCase(std::move(Extension))] = std::move(Reader);
}

// Gives the length in seconds, or 0 with OutError set. A failure is stored in LoadError, so GetPcm
// then refuses this sound as well without trying the file.
float SoundWave::ReadDuration(std::string& OutError)
{
    if (Pcm || !LoadError.empty() || Duration > 0.0f)
    {
        OutError = LoadError;
        return LoadError.empty() ? Duration : 0.0f;
    }
    std::vector<uint8_t> Bytes;
    std::string Extension;
    std::string Problem;
    if (ReadContentFile(Bytes, Extension, Problem))
    {
        bool bKnown = false;
        if (const auto Reader = SoundLengthReaders().find(Extension); Reader == SoundLengthReaders().end())
        {
            // Without a length reader the length is the decoded samples',
            // from the bytes already read.
            SoundPcm Decoded;
            // The decoder exists, as ReadContentFile has checked for it. SetPcm keeps the samples,
            // so a later GetPcm does not decode again.
            bKnown = SoundDecoders().at(Extension)(Bytes, Decoded, Problem) && SetPcm(std::move(Decoded), Problem);
        }
        else
        {
            int64_t Frames = 0;
            int32_t Rate = 0;
            // The reader's numbers are checked before the division below; a rate of 0 stops here.
            bKnown = Reader->second(Bytes, Frames, Rate, Problem) && Frames > 0 && Rate >= MinSoundRate && Rate <= MaxSoundRate;
            // As SetPcm works it out from the decoded samples.
            if (bKnown)
                Duration = float(double(Frames) / Rate);
        }
        if (bKnown)
        {
            OutError.clear();
            return Duration;
        }
        if (Problem.empty())
            Problem = "its length cannot be read.";
    }
    LoadError = "The sound " + GetPath() + " cannot be played: " + Problem;
    OutError = LoadError;
    return 0.0f;
}

// Checks before changing anything, so refused samples leave the old ones and their length in
// place.
bool SoundWave::SetPcm(SoundPcm NewPcm, std::string& OutError)
{
    if (std::string Problem = NewPcm.Check(); !Problem.empty())
    {
        OutError = std::move(Problem);
        return false;
    }
    // Worked out before the next line moves the samples away, after which the frame count would be
    // lost.
    Duration = float(double(NewPcm.GetFrameCount()) / NewPcm.SampleRate);
    Pcm = std::make_shared<const SoundPcm>(std::move(NewPcm));
    LoadError.clear();
    return true;
}

// Decodes on the first call and shares the same samples afterwards. Null means failure; judge by
// the pointer, since a first successful decode does not write OutError.
std::shared_ptr<const SoundPcm> SoundWave::GetPcm(std::string& OutError)
{
    if (Pcm || !LoadError.empty())
    {
        OutError = LoadError;
        return Pcm;
    }
    SoundPcm Decoded;
    std::string Problem;
    if (!DecodeContentFile(Decoded, Problem) || !SetPcm(std::move(Decoded), Problem))
    {
        LoadError = "The sound " + GetPath() + " cannot be played: " + Problem;
        OutError = LoadError;
    }
    return Pcm;
}

bool SoundWave::ReadContentFile(std::vector<uint8_t>& OutBytes, std::string& OutExtension, std::string& OutError) const
{
    const std::string File = AssetRegistry::ContentFileFor(GetPath());
    if (File.empty())
    {
        OutError = "there is no such file in the content folder.";
        return false;
    }
    OutExtension = LowerCase(std::filesystem::path(File).extension().string());
    // Asked before the file is read, so no bytes are loaded for a format that nothing can decode.
    // Callers rely on this check when they use at() on the decoders.
    if (!SoundDecoders().count(OutExtension))
    {
        OutError = "no decoder is registered for " + (OutExtension.empty() ? std::string("files without an extension") : OutExtension + " files") + ".";
        return false;
    }
    if (hv::ZvkReadFile(File, MaxSoundFileBytes, OutBytes) != hv::EZvkFileRead::Read)
    {
        OutError = "the file " + File + " cannot be read or is larger than " + std::to_string(MaxSoundFileBytes >> 20) + " MiB.";
        return false;
    }
    return true;
}

bool SoundWave::DecodeContentFile(SoundPcm& OutPcm, std::string& OutError) const
{
    std::vector<uint8_t> Bytes;
    std::string Extension;
    return ReadContentFile(Bytes, Extension, OutError) && SoundDecoders().at(Extension)(Bytes, OutPcm, OutError);
}

uint64_t NewMeshRevision()
{
    static std::atomic<uint64_t> LastRevision{0};
    return ++LastRevision;
}

void StaticMesh::SetSections(std::vector<ProceduralMeshSection> NewSections)
{
    Sections = std::move(NewSections);
    MeshRevision = NewMeshRevision();
}

int32_t StaticMesh::GetTriangleCount() const
{
    size_t Corners = 0;
    for (const ProceduralMeshSection& Section : Sections)
        Corners += Section.Triangles.size();
    // Three corners make a triangle: sections with 6 and 3 corners give 9 / 3 = 3.
    return static_cast<int32_t>(Corners / 3);
}

AssetRegistry& AssetRegistry::Get()
{
    static AssetRegistry Registry;
    return Registry;
}

// Entries here come before files in Load. A null Loaded is stored too, and makes Load return null
// for that path even when a content file exists.
void AssetRegistry::AddInMemory(const std::string& Path, std::shared_ptr<Asset> Loaded)
{
    if (Loaded)
        Loaded->SetPath(Path);
    InMemory[Path] = std::move(Loaded);
}

// Assets still held elsewhere live on, but the next Load of their path makes a new object.
void AssetRegistry::Reset()
{
    InMemory.clear();
    Cache.clear();
}

std::string AssetRegistry::ContentFileFor(std::string_view Path)
{
    constexpr std::string_view GameMount = "/Game/";
    if (Path.substr(0, GameMount.size()) != GameMount)
        return {};
    std::string_view Package = Path.substr(GameMount.size());
    const size_t Dot = Package.rfind('.');
    const size_t Slash = Package.rfind('/');
    // Cuts an object name, so "/Game/Sounds/Door.Door" becomes "Sounds/Door". A dot before the
    // last slash belongs to a folder and stays, as in "V1.2/Door".
    if (Dot != std::string_view::npos && (Slash == std::string_view::npos || Dot > Slash))
        Package = Package.substr(0, Dot);
    // Any ".." left in the path is refused, even within a folder name such as "My..Folder/Door".
    if (Package.empty() || Package.find("..") != std::string_view::npos)
        return {};
    const std::filesystem::path Wanted = std::filesystem::path(hv::ZvkProjectContentDir()) / std::string(Package);
    // Asset names ignore case, as the names the game asks for do: an exact
    // file name wins, else the first of the others in name order.
    const std::string WantedName = Wanted.filename().string();
    const std::string WantedLower = ZvkLowerAscii(WantedName);
    // Points into the listing, which Files keeps alive until the path is copied on return.
    const std::string* Folded = nullptr;
    const std::shared_ptr<const std::vector<FZvkFolderFile>> Files = ZvkFolderFiles(Wanted.parent_path());
    for (const FZvkFolderFile& File : *Files)
    {
        // Only stems are compared, so of Door.png and Door.wav the one listed first is returned.
        if (File.Stem == WantedName)
            return File.Path;
        if (File.LowerStem == WantedLower && (!Folded || File.Path < *Folded))
            Folded = &File.Path;
    }
    return Folded ? *Folded : std::string();
}

std::shared_ptr<Asset> AssetRegistry::Load(std::string_view Path, const ClassInfo* Class)
{
    const std::string Key(Path);
    // An entry of another class ends the search with null; it does not fall through to the cache
    // or the disk.
    if (const auto Found = InMemory.find(Key); Found != InMemory.end())
        return Found->second && Found->second->IsA(Class) ? Found->second : nullptr;
    if (const auto Cached = Cache.find(Key); Cached != Cache.end())
        if (std::shared_ptr<Asset> Alive = Cached->second.lock())
            return Alive->IsA(Class) ? Alive : nullptr;
    // The file only has to exist; its content is not read here.
    if (!Class || !Class->IsChildOf(Asset::StaticClass()) || !Class->CanConstruct() || ContentFileFor(Path).empty())
        return nullptr;
    std::unique_ptr<Object> Made = Class->Construct(nullptr, std::string(Path.substr(Path.rfind('/') + 1)));
    // The cast relies on the check above that Class derives from Asset.
    std::shared_ptr<Asset> Loaded(static_cast<Asset*>(Made.release()));
    Loaded->SetPath(Key);
    // The key is the path as spelled, so "/Game/Door" and "/Game/door" give two objects even when
    // they find the same file.
    Cache[Key] = Loaded;
    return Loaded;
}

std::shared_ptr<Object> LoadAssetOfClass(std::string_view Path, const ClassInfo* Class)
{
    return AssetRegistry::Get().Load(Path, Class);
}

std::string AssetPathOf(const Object* Target)
{
    // The cast gives null for a null Target as well as for an object that is no asset; both return
    // an empty path.
    const Asset* AsAsset = dynamic_cast<const Asset*>(Target);
    return AsAsset ? AsAsset->GetPath() : std::string();
}
}
