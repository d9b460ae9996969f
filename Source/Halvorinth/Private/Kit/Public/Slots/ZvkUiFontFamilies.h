#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

// The interface's font faces and the composite families made of them, as
// data: the widget layer turns a font info into a real font object.

// The twelve faces the style set loads, by slot.
enum class EZvkUiFace : uint8_t
{
    DejaVuSansCondensed,
    DejaVuSansCondensedBold,
    DejaVuSans,
    DejaVuSansBold,
    DejaVuSansMono,
    DejaVuSansMonoBold,
    XoloniumRegular,
    XoloniumBold,
    ChakraRegular,
    ChakraSemiBold,
    DotoHVBold,
    VT323,
};
inline constexpr size_t ZvkUiFaceCount = 12;

// The content path of each face ("/Game/UI/FF_ChakraRegular.FF_ChakraRegular").
const std::array<const char*, ZvkUiFaceCount>& ZvkUiFacePaths();
const char* ZvkUiFacePath(EZvkUiFace Face);

// A face that loaded: its content path and the font file it names.
struct FZvkFontFace
{
    std::string AssetPath;
    std::string File;
};

// Loads a face by content path; null when it does not load.
class IZvkFontFaceLoader
{
public:
    virtual ~IZvkFontFaceLoader() = default;
    virtual std::shared_ptr<const FZvkFontFace> LoadFace(const std::string& AssetPath) = 0;
};

// A face loads when it has a content file whose font file is on disk;
// a face left without a content file (no package supplies it) does not.
class FZvkFontFaceFiles final : public IZvkFontFaceLoader
{
public:
    std::shared_ptr<const FZvkFontFace> LoadFace(const std::string& AssetPath) override;
};

// A typeface entry "Regular" or "Bold", drawn from sub-face 0 of its face.
struct FZvkTypeface
{
    std::string Name;
    std::shared_ptr<const FZvkFontFace> Face;
};

struct FZvkCodePointRange
{
    char32_t First = 0;
    char32_t Last = 0;
};

// Typefaces that serve only the listed characters (inclusive bounds).
struct FZvkSubTypeface
{
    std::vector<FZvkTypeface> Typefaces;
    float ScalingFactor = 1.0f;
    std::vector<FZvkCodePointRange> Ranges;
};

struct FZvkFontFamily
{
    std::string Name;
    std::vector<FZvkTypeface> Default;
    // Serves what the default typeface lacks; empty when there is none.
    std::vector<FZvkTypeface> Fallback;
    float FallbackScalingFactor = 1.0f;
    std::vector<FZvkSubTypeface> SubTypefaces;
    // Letters on a fixed grid (code, console lines, readouts): they read as
    // typed, never joined into ligatures.
    bool bMonospace = false;

    const FZvkTypeface* FindDefault(const std::string& TypefaceName) const;
    // The face that draws a character in the given typeface: a sub-typeface
    // whose range holds it, else the default typeface. The fallback is for
    // characters that face lacks, which only the font object can tell.
    const FZvkFontFace* FaceFor(char32_t Character, const std::string& TypefaceName) const;
};

// A font by family, typeface and size in points. A null family is the
// widget layer's default font.
struct FZvkFontInfo
{
    std::shared_ptr<const FZvkFontFamily> Family;
    std::string Typeface = "Regular";
    float SizePoints = 0.0f;
    friend bool operator==(const FZvkFontInfo&, const FZvkFontInfo&) = default;
};

// Interface sizes are CSS pixels; fonts count points.
inline constexpr float ZvkPixelsToPoints(float Pixels)
{
    return Pixels * 0.75f;
}

// The five families; a family that was not made is null.
struct FZvkUiFontFamilies
{
    std::shared_ptr<const FZvkFontFamily> Classic;
    std::shared_ptr<const FZvkFontFamily> Xolonium;
    std::shared_ptr<const FZvkFontFamily> Mono;
    std::shared_ptr<const FZvkFontFamily> Digit;
    std::shared_ptr<const FZvkFontFamily> Console;
    // The faces that loaded, by slot; null where a face did not.
    std::array<std::shared_ptr<const FZvkFontFace>, ZvkUiFaceCount> Faces;
};

// Loads the faces in build order and makes the families that their faces allow.
FZvkUiFontFamilies ZvkBuildUiFontFamilies(IZvkFontFaceLoader& Loader);

// Measures text in a font so that its glyphs are rasterised before the
// first frame; the widget layer fills it in.
class IZvkFontMeasurer
{
public:
    virtual ~IZvkFontMeasurer() = default;
    virtual void Measure(const FZvkFontInfo& Font, const std::u32string& Text) = 0;
};

// Without the widget layer's text there is nothing to warm: measures nothing.
class FZvkNoFontMeasurer final : public IZvkFontMeasurer
{
public:
    void Measure(const FZvkFontInfo&, const std::u32string&) override {}
};
