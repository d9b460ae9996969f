/*
 * Loads the render manifest that sits beside a map, ties it to the exact map bytes by hash, and
 * converts its geometry, materials, models, sections and textures into one FZvkOriginalManifest.
 * The order of the steps matters: the format sets the version and budgets that later steps read,
 * and sections refer to indices, materials and inline models that must already be stored. Each
 * step returns false with a sentence in OutError, and the first failure ends the load. Work
 * happens on a local manifest, so the caller receives either the complete result or an empty one.
 */
#include "Game/Quake3/Content/ZvkOriginalManifest.h"

#include "Game/Profile/Public/ZvkContentHashes.h"
#include "Game/Quake3/Public/ZvkContentText.h"
#include "Game/Quake3/Public/ZvkQ3Image.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Byte limits: 64 MiB for the map, 16 MiB for the manifest, 32 MiB for one PNG and 256 MiB for all
// PNGs of a manifest together.
constexpr int64_t MapLimit = 67108864;
constexpr int64_t ManifestLimit = 16777216;
constexpr int64_t ImageLimit = 33554432;
constexpr int64_t PngTotalLimit = 268435456;
// Ten 4-byte floats and four colour bytes make 44. ReadGeometryFiles accepts just this stride.
constexpr int64_t VertexBytes = 44;
constexpr size_t MaxTextures = 2048;
constexpr size_t MaxInlineModels = 1024;


// Also hands back the digest. 64 hex digits are the 32 bytes of a SHA-256; capitals are refused
// here although the later comparison ignores case.
bool IsLowerHexDigest(const hv::FZvkJson& Root, const char* Key, std::string& Out)
{
    return ZvkGetStringField(Root, Key, 64, Out) && Out.size() == 64 &&
           std::all_of(Out.begin(), Out.end(), [](char C) { return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'f'); });
}

// Has to run first: the limits set at its end depend on the version, and the other readers take
// both from Manifest.
bool ReadFormat(const hv::FZvkJson& Root, FZvkOriginalManifest& Manifest, std::string& OutError)
{
    const std::string Refused = "Original manifest is not zvk-original-render-v3/v4/v5/v6/v7/v8/v9/v10/v11; re-export it with the current exporter.";
    std::string Format;
    if (!ZvkGetStringField(Root, "format", 240, Format))
        return ZvkContentFail(OutError, Refused);
    Manifest.Version = 0;
    // The whole name is compared for every version from 3 to 11, so "v12" or trailing text matches
    // nothing and Version stays 0, which means refused.
    for (int32_t Version = 3; Version <= 11; ++Version)
        if (hv::ZvkEqualsIgnoreCase(Format, "zvk-original-render-v" + std::to_string(Version)))
            Manifest.Version = Version;
    if (Manifest.Version == 0)
        return ZvkContentFail(OutError, Refused);
    if (Manifest.Version == 11)
    {
        std::string Engine, Profile;
        if (!ZvkGetStringField(Root, "sourceEngine", 240, Engine) || !hv::ZvkEqualsIgnoreCase(Engine, "xonotic") ||
            !ZvkGetStringField(Root, "sourceProfile", 240, Profile) || !hv::ZvkEqualsIgnoreCase(Profile, "xonotic-high-dds"))
            return ZvkContentFail(OutError, "v11 requires the explicit Xonotic High DDS source profile");
    }
    Manifest.XonoticProfile = Manifest.Version == 11;
    Manifest.ListLimit = Manifest.Version >= 9 ? 8192 : 4096;
    // The budget counts pixels over all textures: 67108864 equals 64 images of 1024 x 1024, and
    // version 11 gets twice that.
    Manifest.TexelBudget = Manifest.XonoticProfile ? 134217728 : 67108864;
    return true;
}

// Validates both descriptors before a file is opened, since the declared counts decide how many
// bytes may be read.
bool ReadGeometryFiles(const hv::FZvkJson& Root, const std::string& Folder, std::vector<uint8_t>& OutVertices, std::vector<uint8_t>& OutIndices,
                       int32_t& OutVertexCount, int32_t& OutIndexCount, std::string& OutError)
{
    const std::string Invalid = "Invalid original geometry descriptor or relative file path.";
    const hv::FZvkJson* Vertices = ZvkFindJsonField(Root, "vertices");
    const hv::FZvkJson* Indices = ZvkFindJsonField(Root, "indices");
    int32_t Stride = 0;
    std::string VertexFile, IndexFile, VertexPath, IndexPath;
    if (!Vertices || !Indices || !Vertices->is_object() || !Indices->is_object() ||
        !ZvkGetIntegerInRange(*Vertices, "count", 3, 1000000, OutVertexCount) || !ZvkGetIntegerInRange(*Vertices, "stride", 44, 44, Stride) ||
        !ZvkGetStringField(*Vertices, "file", 240, VertexFile) || !ZvkResolveManifestFile(Folder, VertexFile, ".bin", VertexPath) ||
        !ZvkGetIntegerInRange(*Indices, "count", 3, 3000000, OutIndexCount) || OutIndexCount % 3 != 0 ||
        !ZvkGetStringField(*Indices, "file", 240, IndexFile) || !ZvkResolveManifestFile(Folder, IndexFile, ".bin", IndexPath))
        return ZvkContentFail(OutError, Invalid);
    // The declared size serves as the read limit, so 3 vertices allow at most 132 bytes. That
    // stops a longer file only; a shorter one is caught by the comparison below.
    if (!ZvkReadOriginalAsset(VertexPath, int64_t(OutVertexCount) * VertexBytes, OutVertices, OutError) ||
        !ZvkReadOriginalAsset(IndexPath, int64_t(OutIndexCount) * 4, OutIndices, OutError))
        return false;
    if (int64_t(OutVertices.size()) != int64_t(OutVertexCount) * VertexBytes || int64_t(OutIndices.size()) != int64_t(OutIndexCount) * 4)
        return ZvkContentFail(OutError, "Original geometry byte counts do not match the manifest.");
    return true;
}

// Puts the bytes together low byte first whatever the host's order, then copies the bits, because
// reading the buffer through a float pointer would break aliasing and alignment rules. The caller
// ensures that four bytes follow Offset.
float FloatAt(const std::vector<uint8_t>& Bytes, size_t Offset)
{
    uint32_t Bits = uint32_t(Bytes[Offset]) | uint32_t(Bytes[Offset + 1]) << 8 | uint32_t(Bytes[Offset + 2]) << 16 | uint32_t(Bytes[Offset + 3]) << 24;
    float Value = 0;
    std::memcpy(&Value, &Bits, sizeof(Value));
    return Value;
}

// Fields 0 to 2 are the position, 3 to 5 the normal, 6 and 7 the first UV pair, 8 and 9 the
// second. Bytes must hold Count full records, which ReadGeometryFiles has checked.
bool ConvertVertices(const std::vector<uint8_t>& Bytes, int32_t Count, double Scale, FZvkOriginalManifest& Manifest, std::string& OutError)
{
    Manifest.Vertices.resize(size_t(Count));
    for (size_t Index = 0; Index < size_t(Count); ++Index)
    {
        const size_t Base = Index * VertexBytes;
        double V[10];
        for (size_t Field = 0; Field < 10; ++Field)
        {
            V[Field] = FloatAt(Bytes, Base + Field * 4);
            // Positions may reach ten million in magnitude, the other fields one million. The test
            // runs before scaling.
            const double Limit = Field < 3 ? 10000000.0 : 1000000.0;
            if (!std::isfinite(V[Field]) || std::fabs(V[Field]) > Limit)
                return ZvkContentFail(OutError, "Original vertex has a nonfinite or out-of-range value.");
        }
        // Compared as a square, so normals from 0.1 to 2 long are accepted and then brought to
        // unit length below.
        const double Length2 = V[3] * V[3] + V[4] * V[4] + V[5] * V[5];
        if (Length2 < 0.01 || Length2 > 4)
            return ZvkContentFail(OutError, "Original vertex normal is invalid.");
        FZvkOriginalVertex& Vertex = Manifest.Vertices[Index];
        // Y changes sign in the position and in the normal alike; flipping just one would turn the
        // lighting against the surface. Only the position is scaled: with a scale of 2, (10, 20,
        // 5) becomes (20, -40, 10).
        Vertex.Position = {V[0] * Scale, -V[1] * Scale, V[2] * Scale};
        const double Length = std::sqrt(Length2);
        Vertex.Normal = Length > 1e-8 ? std::array<double, 3>{V[3] / Length, -V[4] / Length, V[5] / Length} : std::array<double, 3>{};
        Vertex.UV0 = {V[6], V[7]};
        Vertex.UV1 = {V[8], V[9]};
        // The colour is four plain bytes after the floats and needs no conversion or range check.
        std::copy(Bytes.begin() + std::ptrdiff_t(Base + 40), Bytes.begin() + std::ptrdiff_t(Base + 44), Vertex.Colour.begin());
    }
    return true;
}

bool ReadInlineModels(const hv::FZvkJson& Root, FZvkOriginalManifest& Manifest, std::string& OutError)
{
    const hv::FZvkJson* Models = ZvkFindJsonField(Root, "models");
    // The list is optional in every version, but once present it needs version 6, even if it is
    // empty.
    if (!Models)
        return true;
    if (Manifest.Version < 6 || !Models->is_array() || Models->size() > MaxInlineModels)
        return ZvkContentFail(OutError, "Inline models require v6 and a bounded model list.");
    static const char* const Classes[] = {"func_door", "func_train", "func_button", "func_bobbing", "func_rotating", "func_static"};
    for (const hv::FZvkJson& Entry : *Models)
    {
        if (!Entry.is_object())
            return ZvkContentFail(OutError, "Invalid original inline model.");
        int32_t Id = 0;
        std::string Class;
        std::vector<double> Origin, Angles;
        const bool bKnownClass = ZvkGetStringField(Entry, "classname", 32, Class) &&
                                 std::any_of(std::begin(Classes), std::end(Classes), [&Class](const char* Known) { return hv::ZvkEqualsIgnoreCase(Class, Known); });
        // Ids start at 1 and must be unique. They become the keys by which sections name their
        // model, so a duplicate would make that reference ambiguous.
        if (!ZvkGetIntegerInRange(Entry, "id", 1, 65535, Id) || !bKnownClass || !ZvkGetNumberListField(Entry, "origin", 3, Origin) ||
            !ZvkGetNumberListField(Entry, "angles", 3, Angles) || Manifest.InlineModels.contains(Id))
            return ZvkContentFail(OutError, "Invalid/duplicate original inline model descriptor.");
        Manifest.InlineModels[Id] = {{Origin[0], Origin[1], Origin[2]}, {Angles[0], Angles[1], Angles[2]}};
    }
    return true;
}

// Sections must cover the index buffer from start to end without gap or overlap. Covered is where
// the next one has to begin: with 12 indices, (0, 6) and (6, 6) pass, while a second section
// starting at 9 is refused.
bool ReadSections(const hv::FZvkJson& Sections, FZvkOriginalManifest& Manifest, std::string& OutError)
{
    const int64_t IndexCount = int64_t(Manifest.Indices.size());
    int64_t Covered = 0;
    for (const hv::FZvkJson& Entry : Sections)
    {
        if (!Entry.is_object())
            return ZvkContentFail(OutError, "Invalid original section entry.");
        FZvkOriginalSection Section;
        if (!ZvkGetIntegerInRange(Entry, "firstIndex", 0, double(IndexCount - 1), Section.FirstIndex) || Section.FirstIndex != Covered ||
            !ZvkGetIntegerInRange(Entry, "indexCount", 3, double(IndexCount), Section.IndexCount) || Section.IndexCount % 3 != 0 ||
            Section.FirstIndex + int64_t(Section.IndexCount) > IndexCount ||
            !ZvkGetIntegerInRange(Entry, "materialIndex", 0, double(Manifest.Materials.size()) - 1, Section.MaterialIndex))
            return ZvkContentFail(OutError, "Original sections must partition the index buffer in order.");
        if (Entry.contains("model"))
        {
            // The model must already be known, which is why ReadInlineModels runs before this.
            if (Manifest.Version < 6 || !ZvkGetIntegerInRange(Entry, "model", 1, 65535, Section.Model) || !Manifest.InlineModels.contains(Section.Model))
                return ZvkContentFail(OutError, "Original section references an absent inline model.");
            // Safe to index because the range check above limited MaterialIndex to the stored
            // materials. The checks that follow refuse materials whose effects are not supported
            // on a moving model.
            const FZvkOriginalMaterial& Material = Manifest.Materials[size_t(Section.MaterialIndex)];
            if (Material.FogColourDepth[3] != 0 && Manifest.Version < 8)
                return ZvkContentFail(OutError, "Fog on inline geometry needs a zvk-original-render-v8 manifest.");
            if (std::any_of(Material.Stages.begin(), Material.Stages.end(), [](const FZvkOriginalStage& Stage) { return Stage.A[3] == 8; }))
                return ZvkContentFail(OutError, "lightingSpecular on inline geometry is not calibrated.");
            if (Material.Sky)
                return ZvkContentFail(OutError, "Sky surfaces on moving inline models are not calibrated.");
        }
        Covered += Section.IndexCount;
        Manifest.Sections.push_back(Section);
    }
    // No section can run past the end, so a difference here means that triangles at the tail
    // belong to no section.
    if (Covered != IndexCount)
        return ZvkContentFail(OutError, "Original sections omit triangles.");
    return true;
}

// A power of two has a single bit set, so 8 & 7 is 0 while 6 & 5 is 4. The first test keeps out
// zero, which would pass the second.
bool IsPowerOfTwo(int32_t Value)
{
    return Value > 0 && (Value & (Value - 1)) == 0;
}

// Checks the descriptor first, then the PNG header against the budgets, and decodes last, so that
// no pixel memory is spent on an image that would be refused anyway.
bool ReadTextures(const hv::FZvkJson& Textures, const std::string& Folder, FZvkOriginalManifest& Manifest, std::string& OutError)
{
    const std::string Invalid = "Invalid/duplicate original texture identifier, relative PNG path, role, address or mip policy.";
    int64_t Texels = 0;
    int64_t PngBytes = 0;
    for (const hv::FZvkJson& Entry : Textures)
    {
        if (!Entry.is_object())
            return ZvkContentFail(OutError, "Invalid original texture entry.");
        std::string Id, File, Role, Address, Path;
        const hv::FZvkJson* Mips = ZvkFindJsonField(Entry, "mips");
        // Names beginning with "$" are reserved, so no listed texture can take the place of the
        // "$white" added at the end.
        if (!ZvkGetStringField(Entry, "id", 128, Id) || Id.empty() || hv::ZvkStartsWithIgnoreCase(Id, "$") || Manifest.Textures.contains(Id) ||
            !ZvkGetStringField(Entry, "file", 240, File) || !ZvkResolveManifestFile(Folder, File, ".png", Path) ||
            !ZvkGetStringField(Entry, "role", 16, Role) || !ZvkGetStringField(Entry, "address", 16, Address) || !Mips || !Mips->is_boolean())
            return ZvkContentFail(OutError, Invalid);
        FZvkOriginalTexture Texture;
        Texture.Lighting = hv::ZvkEqualsIgnoreCase(Role, "lighting");
        // Outside the Xonotic profile this stays false, so the role "direction" is then refused as
        // unknown by the check below.
        Texture.Direction = hv::ZvkEqualsIgnoreCase(Role, "direction") && Manifest.XonoticProfile;
        Texture.bClamp = hv::ZvkEqualsIgnoreCase(Address, "clamp");
        Texture.bMips = Mips->get<bool>();
        const bool bColour = hv::ZvkEqualsIgnoreCase(Role, "colour");
        // Lighting and direction textures must be clamped and have no mips; colour textures may
        // choose both freely.
        if ((!bColour && !Texture.Lighting && !Texture.Direction) || (!Texture.bClamp && !hv::ZvkEqualsIgnoreCase(Address, "wrap")) ||
            ((Texture.Lighting || Texture.Direction) && (Texture.bMips || !Texture.bClamp)))
            return ZvkContentFail(OutError, Invalid);
        const bool bHasMipLevels = Entry.contains("mipLevels");
        int32_t MipLevels = 0;
        // An explicit mip limit is accepted only for clamped colour textures with mips in the
        // Xonotic profile.
        if (bHasMipLevels && (!Manifest.XonoticProfile || !Texture.bMips || !bColour || !Texture.bClamp))
            return ZvkContentFail(OutError, Invalid);

        std::vector<uint8_t> Bytes;
        if (!ZvkReadOriginalAsset(Path, ImageLimit, Bytes, OutError))
            return false;
        int32_t Width = 0, Height = 0;
        if (!ZvkReadPngSize(Bytes, Width, Height))
            return ZvkContentFail(OutError, "Original textures must be bounded RGB/RGBA 8-bit PNGs.");
        // From version 5 on, lighting textures may have sides of any length; the others need
        // powers of two.
        if (!(Texture.Lighting && Manifest.Version >= 5) && (!IsPowerOfTwo(Width) || !IsPowerOfTwo(Height)))
            return ZvkContentFail(OutError, "Original texture is not a power of two in size: " + File);
        // Both totals run over the whole list. Width is widened before the multiplication; a
        // single 8192 x 8192 image is 67108864 texels and fills the smaller budget alone.
        Texels += int64_t(Width) * Height;
        PngBytes += int64_t(Bytes.size());
        if (Texels > Manifest.TexelBudget || PngBytes > PngTotalLimit)
            return ZvkContentFail(OutError, "Original texture set exceeds decoded/compressed budgets.");
        if (bHasMipLevels)
        {
            // The atlas is twice as wide as it is high, and its size follows from the limit: 3
            // levels require 16 x 8. The range check comes first, so the shifts only see 1 to 12.
            if (!ZvkGetIntegerInRange(Entry, "mipLevels", 1, 12, MipLevels) || Width != (2 << MipLevels) || Height != (1 << MipLevels))
                return ZvkContentFail(OutError, "Invalid Xonotic cube atlas mip limit.");
            Texture.MipLevels = MipLevels;
        }
        std::string DecodeError;
        // The decoded size must equal the header's, because the budget was charged with the
        // header's numbers.
        if (!hv::DecodeImage(Bytes, Texture.Pixels, DecodeError) || Texture.Pixels.Width != Width || Texture.Pixels.Height != Height)
            return ZvkContentFail(OutError, "Unreal could not decode original texture: " + File);
        Manifest.Textures.emplace(Id, std::move(Texture));
    }
    // One opaque white pixel, added even when the manifest lists no textures, so every loaded
    // manifest has it.
    FZvkOriginalTexture White;
    White.Pixels = {1, 1, {255, 255, 255, 255}};
    Manifest.Textures.emplace("$white", std::move(White));
    return true;
}

// Decides by version which capture lists may appear: mirrors are required in version 10 and
// optional in 11, portals and water need 11. Their contents are not examined here.
bool ReadCaptureKeys(const hv::FZvkJson& Root, FZvkOriginalManifest& Manifest, std::string& OutError)
{
    const bool bMirrors = Root.contains("mirrors");
    if (Manifest.Version < 11 && (Root.contains("portals") || Root.contains("water")))
        return ZvkContentFail(OutError, "Portals require a v11 manifest");
    if (Manifest.Version == 10 && !bMirrors)
        return ZvkContentFail(OutError, "v10 requires mirror geometry");
    if (Manifest.Version < 10 && bMirrors)
        return ZvkContentFail(OutError, "Mirrors require a v10 manifest");
    Manifest.Captures = hv::FZvkJson::object();
    // Copies the present keys as raw JSON and skips absent ones, so a reader of Captures has to
    // test for each key.
    for (const char* Key : {"sourceEngine", "xonoticClientHints", "mirrors", "portals", "water"})
        if (const hv::FZvkJson* Value = ZvkFindJsonField(Root, Key))
            Manifest.Captures[Key] = *Value;
    return true;
}
}

// A dot counts as an extension only after the last separator: "maps/a.map" gives
// "maps/a.original.json", and "maps.v2/a" gives "maps.v2/a.original.json".
std::string ZvkOriginalManifestPath(const std::string& MapPath)
{
    const size_t Slash = MapPath.find_last_of("/\\");
    const size_t Dot = MapPath.rfind('.');
    const bool bHasExtension = Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash);
    return (bHasExtension ? MapPath.substr(0, Dot) : MapPath) + ".original.json";
}

// Reads a whole file of 1 to MaxBytes bytes, both ends included. On failure OutBytes is left
// empty, so no partial content reaches a caller.
bool ZvkReadOriginalAsset(const std::string& Path, int64_t MaxBytes, std::vector<uint8_t>& OutBytes, std::string& OutError)
{
    OutBytes.clear();
    // A missing file gets -1 and so fails the same test as an empty one.
    const int64_t Size = hv::ZvkFileExists(Path) ? hv::ZvkFileSize(Path) : -1;
    if (Size < 1 || Size > MaxBytes)
        return ZvkContentFail(OutError, "Missing or oversized original asset: " + Path);
    // The byte count is compared with the size asked for earlier, which refuses a file that
    // changed in between.
    if (hv::ZvkReadFile(Path, MaxBytes, OutBytes) != hv::EZvkFileRead::Read || int64_t(OutBytes.size()) != Size)
    {
        OutBytes.clear();
        return ZvkContentFail(OutError, "Could not read original asset: " + Path);
    }
    return true;
}

// Turns a name from the manifest into an absolute path below the manifest's folder. It judges the
// text alone and does not test whether the file exists; OutPath is written only on success.
bool ZvkResolveManifestFile(const std::string& ManifestFolder, std::string_view File, std::string_view Extension, std::string& OutPath)
{
    // The length is compared with the extension before the subtraction, which would otherwise
    // wrap. Refusing ':' and '\\' leaves '/' as the one separator and rules out drive letters.
    if (File.empty() || File.size() > 240 || File.front() == '/' || File.find(':') != std::string_view::npos ||
        File.find('\\') != std::string_view::npos || File.size() < Extension.size() ||
        !hv::ZvkEqualsIgnoreCase(File.substr(File.size() - Extension.size()), Extension))
        return false;
    size_t Start = 0;
    // The loop also runs when Start equals the size, so that a trailing slash yields an empty last
    // part and is refused. For "a/b.bin" the parts are "a" and "b.bin", and Start ends at 8, past
    // the size of 7.
    while (Start <= File.size())
    {
        const size_t End = std::min(File.find('/', Start), File.size());
        const std::string_view Part = File.substr(Start, End - Start);
        // Windows drops dots and spaces at the end of a name, so such a part could mean another
        // file than the one written.
        if (Part.empty() || Part == "." || Part == ".." || Part.back() == '.' || Part.back() == ' ')
            return false;
        for (const char C : Part)
            if (static_cast<unsigned char>(C) < 32 || C == 127 || std::strchr("\"*<>?|", C))
                return false;
        Start = End + 1;
    }
    const std::string Base = hv::ZvkMakeAbsolutePath(ManifestFolder, hv::ZvkExecutableDir());
    const std::string Resolved = hv::ZvkMakeAbsolutePath(hv::ZvkJoinPath(Base, File), Base);
    // The slash is part of the comparison; without it a base of "/m/maps" would also accept
    // "/m/maps2/x.bin".
    if (!hv::ZvkStartsWithIgnoreCase(Resolved, Base + "/"))
        return false;
    OutPath = Resolved;
    return true;
}

// Needs more than 32 bytes because the PNG signature and the complete IHDR chunk take 33. The
// sizes are handed out only when all checks pass.
bool ZvkReadPngSize(const std::vector<uint8_t>& Bytes, int32_t& OutWidth, int32_t& OutHeight)
{
    int32_t Width = 0, Height = 0;
    if (Bytes.size() <= 32 || !ZvkReadPngHeaderSize(Bytes, Width, Height))
        return false;
    // These five bytes follow width and height in IHDR. Colour type 2 is RGB and 6 is RGBA;
    // palette and grey images are refused, interlaced ones are allowed.
    const uint8_t Depth = Bytes[24], Colour = Bytes[25], Compression = Bytes[26], Filter = Bytes[27], Interlace = Bytes[28];
    if (Width < 1 || Width > 8192 || Height < 1 || Height > 8192 || Depth != 8 || (Colour != 2 && Colour != 6) || Compression != 0 || Filter != 0 ||
        Interlace > 1)
        return false;
    OutWidth = Width;
    OutHeight = Height;
    return true;
}

bool ZvkLoadOriginalManifest(const std::string& MapPath, float WorldScale, const std::string& ProjectFolder, FZvkOriginalManifest& OutManifest,
                             std::string& OutError)
{
    OutError.clear();
    // Cleared before the first check, so a failed load cannot leave an earlier map's data with the
    // caller.
    OutManifest = FZvkOriginalManifest();
    // Infinity and NaN are refused explicitly, since NaN would slip through both comparisons.
    if (!std::isfinite(WorldScale) || WorldScale <= 0 || WorldScale > 100)
        return ZvkContentFail(OutError, "Original renderer has no valid owner, world or scale.");
    const std::string Map = hv::ZvkMakeAbsolutePath(MapPath, ProjectFolder);
    const std::string ManifestPath = ZvkOriginalManifestPath(Map);
    // Relative file names in the manifest are resolved against its own folder.
    const std::string Folder = ManifestPath.substr(0, ManifestPath.find_last_of("/\\"));

    std::vector<uint8_t> ManifestBytes, MapBytes;
    if (!ZvkReadOriginalAsset(ManifestPath, ManifestLimit, ManifestBytes, OutError) || !ZvkReadOriginalAsset(Map, MapLimit, MapBytes, OutError))
        return false;
    if (std::find(ManifestBytes.begin(), ManifestBytes.end(), 0) != ManifestBytes.end())
        return ZvkContentFail(OutError, "Original manifest contains a NUL byte.");
    hv::FZvkJson Root;
    if (!hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(ManifestBytes.data()), ManifestBytes.size()), Root) || !Root.is_object())
        return ZvkContentFail(OutError, "Original manifest is not a JSON object.");
    FZvkOriginalManifest Manifest;
    if (!ReadFormat(Root, Manifest, OutError))
        return false;
    std::string MapDigest, BspDigest;
    // Both digests must be well formed, but just the collision map's is compared with actual bytes
    // below.
    if (!IsLowerHexDigest(Root, "collisionMapSha256", MapDigest) || !IsLowerHexDigest(Root, "sourceBspSha256", BspDigest))
        return ZvkContentFail(OutError, "Original manifest hashes are invalid.");
    // Any edit to the map file changes its hash, so the manifest has to be exported again
    // afterwards.
    if (!hv::ZvkEqualsIgnoreCase(ZvkSha256Hex(MapBytes.data(), int64_t(MapBytes.size())), MapDigest))
        return ZvkContentFail(OutError, "Original presentation belongs to different native map bytes.");
    MapBytes = {};
    // An optional count that is checked for range and then dropped; it does not reach the
    // manifest.
    if (Root.contains("qaOmittedSurfaces"))
    {
        int32_t Omitted = 0;
        if (!ZvkGetIntegerInRange(Root, "qaOmittedSurfaces", 0, 3000000, Omitted))
            return ZvkContentFail(OutError, "Invalid qaOmittedSurfaces.");
    }

    std::vector<uint8_t> VertexBytesRead, IndexBytesRead;
    int32_t VertexCount = 0, IndexCount = 0;
    if (!ReadGeometryFiles(Root, Folder, VertexBytesRead, IndexBytesRead, VertexCount, IndexCount, OutError) ||
        !ConvertVertices(VertexBytesRead, VertexCount, WorldScale, Manifest, OutError))
        return false;
    // The byte count was matched to IndexCount when the file was read, so Index * 4 + 3 stays in
    // bounds. Indices are stored low byte first.
    Manifest.Indices.resize(size_t(IndexCount));
    for (size_t Index = 0; Index < Manifest.Indices.size(); ++Index)
        Manifest.Indices[Index] = uint32_t(IndexBytesRead[Index * 4]) | uint32_t(IndexBytesRead[Index * 4 + 1]) << 8 |
                                  uint32_t(IndexBytesRead[Index * 4 + 2]) << 16 | uint32_t(IndexBytesRead[Index * 4 + 3]) << 24;
    // With 100 vertices the highest index allowed is 99. Later code can then use an index without
    // checking it again.
    if (std::any_of(Manifest.Indices.begin(), Manifest.Indices.end(), [VertexCount](uint32_t Index) { return Index >= uint32_t(VertexCount); }))
        return ZvkContentFail(OutError, "Original triangle index is outside the vertex buffer.");

    const hv::FZvkJson* Materials = ZvkFindJsonField(Root, "materials");
    const hv::FZvkJson* Sections = ZvkFindJsonField(Root, "sections");
    const hv::FZvkJson* Textures = ZvkFindJsonField(Root, "textures");
    // A missing key fails as well, so "textures" has to be present even though its list may be
    // empty, while materials and sections need at least one entry.
    const auto Within = [](const hv::FZvkJson* List, size_t Min, size_t Max) { return List && List->is_array() && List->size() >= Min && List->size() <= Max; };
    if (!Within(Materials, 1, size_t(Manifest.ListLimit)) || !Within(Sections, 1, size_t(Manifest.ListLimit)) || !Within(Textures, 0, MaxTextures))
        return ZvkContentFail(OutError, "Original materials, sections or textures are absent or exceed the pilot budgets.");
    for (const hv::FZvkJson& Entry : *Materials)
    {
        FZvkOriginalMaterial Material;
        // Each material is parsed against the manifest filled so far, which at this point has the
        // version and limits but no textures yet.
        if (!ZvkParseOriginalMaterial(Entry, Manifest, Material, OutError))
            return false;
        Manifest.Materials.push_back(std::move(Material));
    }
    // Models go before sections, which look them up. Textures follow the structural checks, so a
    // broken section list is found before any image is read and decoded.
    if (!ReadInlineModels(Root, Manifest, OutError) || !ReadSections(*Sections, Manifest, OutError) ||
        !ReadTextures(*Textures, Folder, Manifest, OutError) || !ReadCaptureKeys(Root, Manifest, OutError))
        return false;
    // The one place where the result is handed over, after all steps have succeeded.
    OutManifest = std::move(Manifest);
    return true;
}
