/*
 * Finds the interface's font faces and groups them into families, then picks a face for a
 * character. The builder asks a loader for the faces in stages and stores them in one array, where
 * a null marks a face that could not be loaded. A family is made only if the faces it needs are
 * there, and otherwise its pointer stays null. Later families borrow faces loaded in earlier
 * stages as their fallback, so the order of the stages matters.
 */
#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"

#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <filesystem>

const std::array<const char*, ZvkUiFaceCount>& ZvkUiFacePaths()
{
    // Indexed by the value of EZvkUiFace, so the order must match that enum; a swapped pair would
    // load the wrong font without an error.
    static const std::array<const char*, ZvkUiFaceCount> Paths{
        "/Game/UI/FF_DejaVuSansCondensed.FF_DejaVuSansCondensed",
        "/Game/UI/FF_DejaVuSansCondensedBold.FF_DejaVuSansCondensedBold",
        "/Game/UI/FF_DejaVuSans.FF_DejaVuSans",
        "/Game/UI/FF_DejaVuSansBold.FF_DejaVuSansBold",
        "/Game/UI/FF_DejaVuSansMono.FF_DejaVuSansMono",
        "/Game/UI/FF_DejaVuSansMonoBold.FF_DejaVuSansMonoBold",
        "/Game/UI/FF_XoloniumRegular.FF_XoloniumRegular",
        "/Game/UI/FF_XoloniumBold.FF_XoloniumBold",
        "/Game/UI/FF_ChakraRegular.FF_ChakraRegular",
        "/Game/UI/FF_ChakraSemiBold.FF_ChakraSemiBold",
        "/Game/UI/FF_DotoHVBold.FF_DotoHVBold",
        "/Game/UI/FF_VT323.FF_VT323",
    };
    return Paths;
}

// There is no range check: Face must be below ZvkUiFaceCount.
const char* ZvkUiFacePath(EZvkUiFace Face)
{
    return ZvkUiFacePaths()[static_cast<size_t>(Face)];
}

std::shared_ptr<const FZvkFontFace> FZvkFontFaceFiles::LoadFace(const std::string& AssetPath)
{
    if (hv::AssetRegistry::ContentFileFor(AssetPath).empty())
        return nullptr;
    std::string File;
    std::string Problem;
    std::error_code Error;
    // Passing Error makes the file test return false instead of throwing. The reason in Problem is
    // dropped, and the caller just sees a null face.
    if (!hv::ResolveFontFile(AssetPath, File, Problem) || !std::filesystem::is_regular_file(File, Error))
        return nullptr;
    return std::make_shared<const FZvkFontFace>(FZvkFontFace{AssetPath, File});
}

// An unknown name gets the first entry, so the result is null only for a family with no default
// typefaces. Asking the digit family for "Regular" gives its single "Bold" face.
const FZvkTypeface* FZvkFontFamily::FindDefault(const std::string& TypefaceName) const
{
    for (const FZvkTypeface& Entry : Default)
        if (Entry.Name == TypefaceName)
            return &Entry;
    return Default.empty() ? nullptr : &Default.front();
}

// Sub-typefaces win over the default ones, and both ends of a range belong to it. In the Xolonium
// family with both pairs loaded, U+0E01 in "Bold" gives the Chakra semi-bold face and the letter A
// gives Xolonium Bold. If a range matches but has no typeface of that name, the search goes on and
// ends at the default. Fallback is not looked at here. The pointer returned is not an owning one.
const FZvkFontFace* FZvkFontFamily::FaceFor(char32_t Character, const std::string& TypefaceName) const
{
    for (const FZvkSubTypeface& Sub : SubTypefaces)
        for (const FZvkCodePointRange& Range : Sub.Ranges)
            if (Character >= Range.First && Character <= Range.Last)
                for (const FZvkTypeface& Entry : Sub.Typefaces)
                    if (Entry.Name == TypefaceName)
                        return Entry.Face.get();
    const FZvkTypeface* Entry = FindDefault(TypefaceName);
    return Entry ? Entry->Face.get() : nullptr;
}

namespace
{
using FFaces = std::array<std::shared_ptr<const FZvkFontFace>, ZvkUiFaceCount>;

const std::shared_ptr<const FZvkFontFace>& FaceIn(const FFaces& Faces, EZvkUiFace Face)
{
    return Faces[static_cast<size_t>(Face)];
}

// Does not look for nulls, so callers test the two faces with Loaded first. The second face is
// filed as "Bold" whatever its real weight, which is how Chakra's semi-bold answers to that name.
std::vector<FZvkTypeface> Pair(const FFaces& Faces, EZvkUiFace Regular, EZvkUiFace Bold)
{
    return {{"Regular", FaceIn(Faces, Regular)}, {"Bold", FaceIn(Faces, Bold)}};
}

bool Loaded(const FFaces& Faces, EZvkUiFace First, EZvkUiFace Second)
{
    return FaceIn(Faces, First) && FaceIn(Faces, Second);
}

std::shared_ptr<FZvkFontFamily> MakeFamily(std::string Name, std::vector<FZvkTypeface> Default)
{
    auto Family = std::make_shared<FZvkFontFamily>();
    Family->Name = std::move(Name);
    Family->Default = std::move(Default);
    return Family;
}

// Needs both sans faces, loaded beforehand; with one missing the family simply has no fallback.
void AddSansFallback(FZvkFontFamily& Family, const FFaces& Faces)
{
    if (Loaded(Faces, EZvkUiFace::DejaVuSans, EZvkUiFace::DejaVuSansBold))
        Family.Fallback = Pair(Faces, EZvkUiFace::DejaVuSans, EZvkUiFace::DejaVuSansBold);
}

// Thai and the few symbols Chakra Petch draws that Xolonium lacks.
FZvkSubTypeface ChakraSubTypeface(const FFaces& Faces)
{
    // The first range is the Thai block of Unicode, the others are single symbols or a pair.
    return {Pair(Faces, EZvkUiFace::ChakraRegular, EZvkUiFace::ChakraSemiBold),
            1.0f,
            {{0x0E00, 0x0E7F}, {0x210A, 0x210A}, {0xF6D7, 0xF6D8}, {0xF8FF, 0xF8FF}}};
}

// The digit and console families: one face each, on a fixed grid.
std::shared_ptr<FZvkFontFamily> SingleFaceFamily(std::string Name, const FFaces& Faces, EZvkUiFace Face, EZvkUiFace FallbackFace,
                                                 const std::string& TypefaceName)
{
    // The main face is required, the fallback face is not: without it the family is still made.
    if (!FaceIn(Faces, Face))
        return nullptr;
    auto Family = MakeFamily(std::move(Name), {{TypefaceName, FaceIn(Faces, Face)}});
    if (FaceIn(Faces, FallbackFace))
        Family->Fallback = {{TypefaceName, FaceIn(Faces, FallbackFace)}};
    Family->bMonospace = true;
    return Family;
}
}

FZvkUiFontFamilies ZvkBuildUiFontFamilies(IZvkFontFaceLoader& Loader)
{
    FZvkUiFontFamilies Made;
    // A reference into the result, so the loaded faces are returned along with the families built
    // from them.
    FFaces& Faces = Made.Faces;
    const auto Load = [&](std::initializer_list<EZvkUiFace> Order) {
        for (EZvkUiFace Face : Order)
            Faces[static_cast<size_t>(Face)] = Loader.LoadFace(ZvkUiFacePath(Face));
    };
    // The plain sans pair is loaded here as well, because the classic, mono and Xolonium families
    // take it as their fallback.
    Load({EZvkUiFace::DejaVuSansCondensed, EZvkUiFace::DejaVuSansCondensedBold, EZvkUiFace::DejaVuSans, EZvkUiFace::DejaVuSansBold});
    if (Loaded(Faces, EZvkUiFace::DejaVuSansCondensed, EZvkUiFace::DejaVuSansCondensedBold))
    {
        auto Classic = MakeFamily("classic", Pair(Faces, EZvkUiFace::DejaVuSansCondensed, EZvkUiFace::DejaVuSansCondensedBold));
        AddSansFallback(*Classic, Faces);
        Made.Classic = Classic;
    }

    // These two also serve the digit and console families below, so they must be loaded before
    // those are made.
    Load({EZvkUiFace::DejaVuSansMono, EZvkUiFace::DejaVuSansMonoBold});
    if (Loaded(Faces, EZvkUiFace::DejaVuSansMono, EZvkUiFace::DejaVuSansMonoBold))
    {
        auto Mono = MakeFamily("mono", Pair(Faces, EZvkUiFace::DejaVuSansMono, EZvkUiFace::DejaVuSansMonoBold));
        AddSansFallback(*Mono, Faces);
        Mono->bMonospace = true;
        Made.Mono = Mono;
    }

    Load({EZvkUiFace::XoloniumRegular, EZvkUiFace::ChakraRegular, EZvkUiFace::XoloniumBold, EZvkUiFace::ChakraSemiBold});
    const bool bXoloniumPair = Loaded(Faces, EZvkUiFace::XoloniumRegular, EZvkUiFace::XoloniumBold);
    const bool bChakraPair = Loaded(Faces, EZvkUiFace::ChakraRegular, EZvkUiFace::ChakraSemiBold);
    // Either pair is enough. With Xolonium missing, the family keeps the name "Xolonium" but draws
    // with Chakra.
    if (bXoloniumPair || bChakraPair)
    {
        auto Xolonium = MakeFamily("Xolonium", bXoloniumPair ? Pair(Faces, EZvkUiFace::XoloniumRegular, EZvkUiFace::XoloniumBold)
                                                             : Pair(Faces, EZvkUiFace::ChakraRegular, EZvkUiFace::ChakraSemiBold));
        AddSansFallback(*Xolonium, Faces);
        // With Chakra alone it is already the default, and with Xolonium alone there is nothing to
        // add, so the extra ranges need both pairs.
        if (bXoloniumPair && bChakraPair)
            Xolonium->SubTypefaces.push_back(ChakraSubTypeface(Faces));
        Made.Xolonium = Xolonium;
    }

    Load({EZvkUiFace::DotoHVBold});
    // The fallback is filed under the same name as the main face, here "Bold", so one typeface
    // name finds both.
    Made.Digit = SingleFaceFamily("digit", Faces, EZvkUiFace::DotoHVBold, EZvkUiFace::DejaVuSansMonoBold, "Bold");
    Load({EZvkUiFace::VT323});
    Made.Console = SingleFaceFamily("console", Faces, EZvkUiFace::VT323, EZvkUiFace::DejaVuSansMono, "Regular");
    return Made;
}
