/*
 * Splits text with colour codes into runs and each run into plain segments and emoji, then either
 * adds up the widths or draws the pieces from left to right. Measuring and drawing share the same
 * scan and the same emoji size, so a measured width matches what the pen covers. Emoji pictures
 * are found through a sheet lookup and loaded by a cache keyed by path. A caller can replace the
 * catalogue, the lookup or the cache separately, and each one left null gets its default.
 */
#include "Game/Hud/Instruments/ZvkHudCodedText.h"

#include "Game/Hud/Drawing/ZvkHudColor.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Game/Chat/Public/Slots/ZvkEmojiAtlas.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Render/ZvkImageFiles.h"

#include <filesystem>

namespace
{
// Calls Plain for each text segment and Emoji for each catalogue match of
// one colour run, in order.
template <typename FPlain, typename FEmoji>
void ScanRun(const std::string& Run, const FZvkEmojiCatalog& Catalog, FPlain Plain, FEmoji Emoji)
{
    // Matching is done in UTF-16 units, so Position and the match length count the same thing.
    // With "ab", a two-unit emoji and "c", the calls are Plain("ab"), Emoji, Plain("c"), and the
    // last segment starts at unit 4.
    const std::u16string Units = ZvkUtf8ToUtf16(Run);
    int32_t SegmentStart = 0;
    int32_t Position = 0;
    const int32_t Count = static_cast<int32_t>(Units.size());
    while (Position < Count)
    {
        int32_t Length = 0;
        const FZvkEmojiEntry* Entry = Catalog.MatchAt(Units, Position, Length);
        // A match of no length counts as no match. Otherwise Position would stand still and the
        // loop would never end.
        if (!Entry || Length <= 0)
        {
            ++Position;
            continue;
        }
        // Text before the emoji goes out first to keep the order. Two emoji side by side produce
        // no empty segment between them.
        if (Position > SegmentStart)
            Plain(ZvkUtf16ToUtf8(std::u16string_view(Units).substr(static_cast<size_t>(SegmentStart), static_cast<size_t>(Position - SegmentStart))));
        Emoji(*Entry);
        Position += Length;
        SegmentStart = Position;
    }
    if (Count > SegmentStart)
        Plain(SegmentStart == 0 ? Run : ZvkUtf16ToUtf8(std::u16string_view(Units).substr(static_cast<size_t>(SegmentStart))));
}

const FZvkEmojiCatalog& CatalogOf(const FZvkCodedTextEmoji& Emoji)
{
    return Emoji.Catalog ? *Emoji.Catalog : FZvkEmojiCatalog::Get();
}

std::shared_ptr<hv::Texture> LoadSheet(const std::string& Path)
{
    std::error_code Missing;
    // The error code overload reports a bad path as false instead of throwing, and the path is
    // then tried as an asset.
    if (!std::filesystem::is_regular_file(Path, Missing))
        return hv::LoadAsset<hv::Texture>(Path);
    hv::Image Picture;
    std::string Problem;
    if (!hv::ReadImageFile(Path, Picture, Problem))
        return nullptr;
    auto Sheet = hv::Texture2D::CreateTransient(Picture.Width, Picture.Height, nullptr, "Halvorinth.HudEmojiSheet");
    // Cells touch: a tile must not bleed its neighbours in, at the edge or
    // from a smaller level.
    Sheet->bClampAddress = true;
    Sheet->bSingleLevel = true;
    if (!Sheet->WritePixels(std::move(Picture.Rgba)))
        return nullptr;
    return Sheet;
}

double EmojiSide(const FZvkHudCanvas& Hud, const std::shared_ptr<hv::Font>& Font, double Scale)
{
    return Hud.TextHeight(Font, "Ag", Scale);
}
}

bool FZvkAtlasEmojiSheets::FindBrush(const FZvkEmojiEntry& Entry, FZvkEmojiBrush& Out) const
{
    const std::vector<FZvkEmojiEntry>& Entries = Catalog.GetEntries();
    // Compares addresses, not contents, so a copy of an entry is refused as well. The range tests
    // must come before the indexing.
    if (Catalog.GetFolder().empty() || Entry.Index < 0 || static_cast<size_t>(Entry.Index) >= Entries.size() || &Entries[Entry.Index] != &Entry)
        return false;
    const FZvkEmojiCell Cell = ZvkEmojiCellOf(Entry.Index);
    Out.SheetPath = hv::ZvkJoinPath(Catalog.GetFolder(), "atlas-" + std::to_string(Cell.Page) + ".png");
    Out.Uv = {Cell.Region.X, Cell.Region.Y, Cell.Region.W, Cell.Region.H};
    return true;
}

const std::shared_ptr<hv::Texture>& FZvkEmojiSheetCache::Sheet(const std::string& Path)
{
    const auto Found = Sheets.find(Path);
    if (Found != Sheets.end())
        return Found->second;
    // A null result is stored too. The returned reference survives later insertions, since an
    // unordered map does not move its elements.
    return Sheets.emplace(Path, LoadSheet(Path)).first->second;
}

double ZvkMeasureCodedText(const FZvkHudCanvas& Hud, const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale,
                           const FZvkCodedTextEmoji& Emoji)
{
    double Width = 0.0;
    const FZvkEmojiCatalog& Catalog = CatalogOf(Emoji);
    // Colour has no effect on width; the runs are split here only so the codes themselves are not
    // measured.
    for (const FZvkColorRun& Run : ZvkSplitTextRuns(Text, HudText))
        ScanRun(
            Run.Text, Catalog, [&](const std::string& Segment) { Width += Hud.TextWidth(Font, Segment, Scale); },
            [&](const FZvkEmojiEntry&) { Width += EmojiSide(Hud, Font, Scale); });
    return Width;
}

void ZvkDrawCodedText(FZvkHudCanvas& Hud, const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, double Scale, float Alpha,
                      const FZvkCodedTextEmoji& Emoji)
{
    if (!Font || !Hud.Canvas)
        return;
    double Pen = X;
    const FZvkEmojiCatalog& Catalog = CatalogOf(Emoji);
    // Game thread only, as the HUD.
    static FZvkEmojiSheetCache AtlasCache;
    const FZvkAtlasEmojiSheets Atlas(Catalog);
    const IZvkEmojiSheets* Sheets = Emoji.Sheets ? Emoji.Sheets : &Atlas;
    // Custom sheets without a custom cache share the static one, which works because entries are
    // keyed by the full sheet path.
    FZvkEmojiSheetCache* Cache = Emoji.Cache ? Emoji.Cache : &AtlasCache;
    for (const FZvkColorRun& Run : ZvkSplitTextRuns(Text, HudText))
    {
        const hv::LinearColor& C = Run.Color;
        // Weighs the linear channels by perceived brightness. Pure blue gives 0.0722 and just
        // keeps the black outline, while black gives 0 and gets the grey one.
        const double Luminance = 0.2126 * C.R + 0.7152 * C.G + 0.0722 * C.B;
        // Dark names would vanish in a black outline.
        const hv::LinearColor Outline = Luminance >= 0.07 ? hv::LinearColor{0.0f, 0.0f, 0.0f, 0.8f * Alpha} : hv::LinearColor{0.32f, 0.38f, 0.42f, 0.9f * Alpha};
        const auto DrawSegment = [&](const std::string& Segment) {
            Hud.Canvas->DrawOutlinedText(Segment, Pen, Y, ZvkHudToDisplay(ZvkWithAlpha(C, C.A * Alpha)), 1.0, ZvkHudToDisplay(Outline), Scale, Font);
            // Pen is captured by reference and lives outside the run loop, so each run continues
            // where the one before it ended.
            Pen += Hud.TextWidth(Font, Segment, Scale);
        };
        const auto DrawEmoji = [&](const FZvkEmojiEntry& Entry) {
            const double Side = EmojiSide(Hud, Font, Scale);
            FZvkEmojiBrush Brush;
            if (Sheets->FindBrush(Entry, Brush))
                if (const std::shared_ptr<hv::Texture>& Sheet = Cache->Sheet(Brush.SheetPath))
                    Hud.Canvas->DrawTile(Sheet, Pen, Y, Side, Side, Brush.Uv, {1.0f, 1.0f, 1.0f, Alpha});
            // A missing picture still takes its square.
            Pen += Side;
        };
        ScanRun(Run.Text, Catalog, DrawSegment, DrawEmoji);
    }
}
