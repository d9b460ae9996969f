/*
 * Reads the skin list from JSON, looks skins up in it by id and kind, and mounts a skin's files
 * into the archives. Parsing checks each entry before adding it, and loading from disk turns any
 * failure into an empty catalog, so callers there see no error text. The shared catalog is loaded
 * once and then only read. Mounting relies on the file paths and sizes that parsing stored side by
 * side in the skin.
 */
#include "Game/Quake3/Public/ZvkQ3Skins.h"

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Profile/Public/ZvkQuakeSkins.h"
#include "Game/Quake3/Public/ZvkContentText.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr size_t MaxSkins = 256;
// The order must follow EZvkQ3SkinKind, because ZvkSkinKindFromName casts the index straight to
// the enum; "rocket" at index 3 becomes the kind with value 3.
constexpr const char* KindNames[] = {"gauntlet", "machinegun", "marker", "rocket", "grenade", "plasma", "bfg"};



// A missing key and a value that is not a string both read as empty. Where the difference matters,
// as for the credit, the caller looks the key up again.
std::string StringOr(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_string() ? Found->get<std::string>() : std::string();
}

// Paths and sizes are appended in pairs, so the same index in Files and FileSizes means the same
// file.
bool ReadFiles(const hv::FZvkJson& Entry, FZvkQ3Skin& Skin, std::string& OutError)
{
    const auto Files = Entry.find("files");
    if (Files == Entry.end() || !Files->is_array() || Files->empty() || Files->size() > FZvkPk3Archives::MaxLooseFiles)
        return ZvkContentFail(OutError, "A skin lists no files.");
    for (const hv::FZvkJson& File : *Files)
    {
        const std::string Path = File.is_object() ? StringOr(File, "path") : std::string();
        const auto Size = File.is_object() ? File.find("size") : File.end();
        // The order of the tests matters, as the value is read as a double only once it is known
        // to be a number. The upper bound lies just under the largest int64_t, about 9.22e18, so
        // the conversion below cannot overflow.
        const bool bSized = Size != File.end() && Size->is_number() && std::isfinite(Size->get<double>()) && Size->get<double>() >= 0 &&
                            Size->get<double>() < 9.2e18;
        if (Path.empty() || Path != hv::ZvkLowerAscii(Path) || !bSized)
            return ZvkContentFail(OutError, "A skin file entry has no lower-case path or no size.");
        Skin.Files.push_back(Path);
        // A fractional size counts its whole bytes.
        Skin.FileSizes.push_back(Size->is_number_integer() ? Size->get<int64_t>() : int64_t(std::floor(Size->get<double>())));
    }
    return true;
}
}

std::optional<EZvkQ3SkinKind> ZvkSkinKindFromName(std::string_view Name)
{
    for (size_t Index = 0; Index < std::size(KindNames); ++Index)
        if (hv::ZvkEqualsIgnoreCase(Name, KindNames[Index]))
            return static_cast<EZvkQ3SkinKind>(Index);
    return std::nullopt;
}

// The first bad entry ends the parse with false. Entries accepted before it are still in OutSkins
// then, so the list is to be used only after a true result.
bool ZvkParseSkinsJson(std::string_view Text, std::vector<FZvkQ3Skin>& OutSkins, std::string& OutError)
{
    OutSkins.clear();
    OutError.clear();
    hv::FZvkJson Root;
    if (Text.size() > size_t(ZvkSkinsJsonLimit) || !hv::ZvkParseJson(Text, Root) || !Root.is_object())
        return ZvkContentFail(OutError, "skins.json is not JSON.");
    if (!hv::ZvkEqualsIgnoreCase(StringOr(Root, "format"), "halvorinth-q3-skins-1"))
        return ZvkContentFail(OutError, "skins.json has another format.");
    const auto Skins = Root.find("skins");
    if (Skins == Root.end() || !Skins->is_array() || Skins->size() > MaxSkins)
        return ZvkContentFail(OutError, "skins.json lists no skins.");
    for (const hv::FZvkJson& Entry : *Skins)
    {
        if (!Entry.is_object())
            return ZvkContentFail(OutError, "A skin entry is not an object.");
        FZvkQ3Skin Skin;
        Skin.Id = StringOr(Entry, "id");
        Skin.Name = StringOr(Entry, "name");
        Skin.Credit = StringOr(Entry, "credit");
        const auto Credit = Entry.find("credit");
        // The credit may be left out, but one that is present must be a string of at most 80
        // characters; a number there fails even though StringOr reads it as empty.
        const bool bCreditFits = Credit == Entry.end() || (Credit->is_string() && ZvkUtf8CharCount(Skin.Credit) <= 80);
        const size_t NameLength = ZvkUtf8CharCount(Skin.Name);
        if (ZvkSanitizeSkinId(Skin.Id).empty() || NameLength < 1 || NameLength > 40 || !bCreditFits)
            return ZvkContentFail(OutError, "A skin has a bad id, name or credit.");
        const std::optional<EZvkQ3SkinKind> Kind = ZvkSkinKindFromName(StringOr(Entry, "kind"));
        if (!Kind)
            return ZvkContentFail(OutError, "A skin has an unknown kind.");
        Skin.Kind = *Kind;
        if (!ReadFiles(Entry, Skin, OutError))
            return false;
        // Ids must differ across all kinds and regardless of case, so a rocket skin "Red" and a
        // plasma skin "red" clash. The id also names the skin's folder when it is mounted.
        if (std::any_of(OutSkins.begin(), OutSkins.end(), [&Skin](const FZvkQ3Skin& Earlier) { return hv::ZvkEqualsIgnoreCase(Earlier.Id, Skin.Id); }))
            return ZvkContentFail(OutError, "Two skins share an id.");
        OutSkins.push_back(std::move(Skin));
    }
    return true;
}

std::vector<FZvkQ3Skin> ZvkLoadSkinCatalogFrom(const std::string& SkinsFolder)
{
    std::vector<uint8_t> Bytes;
    std::vector<FZvkQ3Skin> Skins;
    std::string Error;
    // The text is parsed only if the read succeeded. Clearing afterwards drops the entries that a
    // failed parse had already accepted.
    if (hv::ZvkReadFile(hv::ZvkJoinPath(SkinsFolder, "skins.json"), ZvkSkinsJsonLimit, Bytes) != hv::EZvkFileRead::Read ||
        !ZvkParseSkinsJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Skins, Error))
        Skins.clear();
    return Skins;
}

std::string ZvkSkinsFolder()
{
    return hv::ZvkMakeAbsolutePath(hv::ZvkJoinPath(hv::ZvkProjectContentDir(), "Q3Skins"), hv::ZvkExecutableDir());
}

std::vector<FZvkQ3Skin> ZvkLoadSkinCatalog()
{
    return ZvkLoadSkinCatalogFrom(ZvkSkinsFolder());
}

const std::vector<FZvkQ3Skin>& ZvkSkinCatalog()
{
    // Loaded on the first call and kept until the program ends, so later changes to skins.json are
    // not seen and references into the catalog stay valid.
    static const std::vector<FZvkQ3Skin> Catalog = ZvkLoadSkinCatalog();
    return Catalog;
}

// The result points into Catalog and holds only as long as that vector is neither changed nor
// destroyed. An id that exists under another kind counts as not found.
const FZvkQ3Skin* ZvkFindSkin(const std::vector<FZvkQ3Skin>& Catalog, std::string_view Id, EZvkQ3SkinKind Kind)
{
    if (Id.empty())
        return nullptr;
    const auto Found = std::find_if(Catalog.begin(), Catalog.end(),
                                    [&](const FZvkQ3Skin& Skin) { return Skin.Kind == Kind && hv::ZvkEqualsIgnoreCase(Skin.Id, Id); });
    return Found == Catalog.end() ? nullptr : &*Found;
}

std::vector<FZvkQ3Skin> ZvkListSkinsOfKind(const std::vector<FZvkQ3Skin>& Catalog, EZvkQ3SkinKind Kind)
{
    std::vector<FZvkQ3Skin> Skins;
    std::copy_if(Catalog.begin(), Catalog.end(), std::back_inserter(Skins), [Kind](const FZvkQ3Skin& Skin) { return Skin.Kind == Kind; });
    return Skins;
}

// Gives copies, at most one per kind, in the order of ZvkQ3WeaponSkinKinds; a kind whose chosen id
// is not in the catalog is passed over.
std::vector<FZvkQ3Skin> ZvkChosenSkins(const std::vector<FZvkQ3Skin>& Catalog, const FZvkPreferences& Preferences)
{
    std::vector<FZvkQ3Skin> Chosen;
    for (const EZvkQ3SkinKind Kind : ZvkQ3WeaponSkinKinds)
        if (const FZvkQ3Skin* Skin = ZvkFindSkin(Catalog, ZvkProfileSkinId(Preferences, int(Kind)), Kind))
            Chosen.push_back(*Skin);
    return Chosen;
}

// Slots do not follow the order of the kinds, so a cast will not do: plasma is kind 5 but slot 3.
// The numbers must match the rows of the weapon asset table. The marker has no slot and gives -1.
int32_t ZvkQ3SlotForSkinKind(EZvkQ3SkinKind Kind)
{
    switch (Kind)
    {
    case EZvkQ3SkinKind::Gauntlet:
        return 0;
    case EZvkQ3SkinKind::Machinegun:
        return 1;
    case EZvkQ3SkinKind::Rocket:
        return 2;
    case EZvkQ3SkinKind::Plasma:
        return 3;
    case EZvkQ3SkinKind::Grenade:
        return 4;
    case EZvkQ3SkinKind::Bfg:
        return 5;
    case EZvkQ3SkinKind::Marker:
        break;
    }
    return -1;
}

bool ZvkMountSkinFrom(FZvkPk3Archives& Archives, const std::string& SkinsFolder, const FZvkQ3Skin& Skin, std::string& OutError)
{
    const std::string Folder = hv::ZvkMakeAbsolutePath(hv::ZvkJoinPath(SkinsFolder, Skin.Id), hv::ZvkExecutableDir());
    return Archives.AddLooseFiles(Folder, Skin.Files, OutError, &Skin.FileSizes);
}

bool ZvkMountSkin(FZvkPk3Archives& Archives, const FZvkQ3Skin& Skin, std::string& OutError)
{
    return ZvkMountSkinFrom(Archives, ZvkSkinsFolder(), Skin, OutError);
}
