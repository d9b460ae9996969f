/*
 * Paints the brand pictures from code alone: brushed metal, a dial mark, and lettering built from
 * strokes. PaintLockup sets dial, wordmark, tag box and edition line in a fixed layout that can be
 * moved and scaled, and two builders place it on their own backgrounds. The background has to come
 * first, because PaintMetal overwrites pixels while the lockup blends over them. The noise depends
 * on seeds and positions alone, so a repeated run gives the same metal. BrandPictures converts the
 * canvases to images and names them.
 */
#include "art_canvas.h"
#include "skin_pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace zvkskinart
{
namespace
{
using Point = std::pair<double, double>;
using Stroke = std::vector<Point>;

// A capital drawn as strokes in units of its cap height, y down from the
// top of the capitals.
struct Glyph
{
    // Distance between the centre lines of the outermost strokes; LetterStep adds the stroke's
    // thickness. That is why I, a single upright, has 0 here and still takes up room.
    double Advance = 0.0;
    // Each stroke is a line through its points, drawn without lifting the pen. A space has none.
    std::vector<Stroke> Strokes;
};

// Points of an ellipse's arc, angles in degrees counted as on paper (0 to
// the right, 90 up), from From to To.
Stroke Arc(double CX, double CY, double RX, double RY, double From, double To, int32_t Steps = 24)
{
    Stroke Points;
    // Runs one past Steps so that both end points are included.
    for (int32_t Step = 0; Step <= Steps; ++Step)
    {
        // A To below From runs clockwise on paper: the bowl of the R goes from 90 to -90, from the
        // top round the right side to the bottom.
        const double Angle = (From + (To - From) * Step / Steps) * std::numbers::pi / 180.0;
        // The sine is subtracted because y grows downwards here while the angles are counted
        // upwards.
        Points.push_back({CX + RX * std::cos(Angle), CY - RY * std::sin(Angle)});
    }
    return Points;
}

// The end of First gets connected to the start of Second by a straight segment. Where both are the
// same point, as in the D, that segment has next to no length and adds nothing visible.
Stroke Joined(Stroke First, const Stroke& Second)
{
    First.insert(First.end(), Second.begin(), Second.end());
    return First;
}

// Holds just the characters the pictures use. Lookups go through at(), which throws for any other
// character, so a new text may need new letters here first.
const std::map<char, Glyph>& Alphabet()
{
    constexpr double W = 0.62;
    // Built on the first call and kept, so the reference returned stays valid.
    static const std::map<char, Glyph> Letters{
        {'H', {W, {{{0, 0}, {0, 1}}, {{W, 0}, {W, 1}}, {{0, 0.5}, {W, 0.5}}}}},
        {'A', {W, {{{0, 1}, {W / 2, 0}, {W, 1}}, {{0.18 * W, 0.64}, {0.82 * W, 0.64}}}}},
        {'L', {0.85 * W, {{{0, 0}, {0, 1}, {0.85 * W, 1}}}}},
        {'V', {W, {{{0, 0}, {W / 2, 1}, {W, 0}}}}},
        {'O', {0.72, {Arc(0.36, 0.5, 0.36, 0.5, 0, 360, 48)}}},
        {'R', {W, {Joined(Joined({{0, 1}, {0, 0}, {0.6 * W, 0}}, Arc(0.6 * W, 0.25, 0.4 * W, 0.25, 90, -90, 16)), {{0, 0.5}}), {{0.5 * W, 0.5}, {W, 1}}}}},
        {'I', {0.0, {{{0, 0}, {0, 1}}}}},
        {'N', {W, {{{0, 1}, {0, 0}, {W, 1}, {W, 0}}}}},
        {'T', {W, {{{0, 0}, {W, 0}}, {{W / 2, 0}, {W / 2, 1}}}}},
        {'M', {0.8, {{{0, 1}, {0, 0}, {0.4, 0.62}, {0.8, 0}, {0.8, 1}}}}},
        {'W', {0.9, {{{0, 0}, {0.216, 1}, {0.45, 0.3}, {0.684, 1}, {0.9, 0}}}}},
        {'E', {0.9 * W, {{{0.9 * W, 0}, {0, 0}, {0, 1}, {0.9 * W, 1}}, {{0, 0.5}, {0.75 * W, 0.5}}}}},
        {'D', {W, {Joined({{0.45 * W, 0}, {0, 0}, {0, 1}, {0.45 * W, 1}}, Arc(0.45 * W, 0.5, 0.55 * W, 0.5, -90, 90))}}},
        {'S', {W, {Joined(Arc(W / 2, 0.25, W / 2, 0.25, 25, 270), Arc(W / 2, 0.75, W / 2, 0.25, 90, -155))}}},
        {'2', {W, {Joined(Arc(W / 2, 0.27, W / 2, 0.27, 160, -20), {{0, 1}, {W, 1}})}}},
        {'0', {W, {Arc(W / 2, 0.5, W / 2, 0.5, 0, 360, 48)}}},
        {'1', {W, {{{0.15 * W, 0.2}, {0.55 * W, 0}, {0.55 * W, 1}}, {{0.15 * W, 1}, {0.95 * W, 1}}}}},
        {' ', {0.5, {}}},
    };
    return Letters;
}

// Sizes in canvas pixels. The looks below are filled by position, so the order of the fields
// matters.
struct TextLook
{
    double CapHeight = 10.0;
    // Half the thickness of a stroke, on each side of its centre line.
    double HalfStroke = 1.0;
    // Extra room between letters, beside the strokes' own width.
    double Tracking = 0.0;
    ArtColor Color;
};

double LetterStep(const Glyph& Letter, const TextLook& Look)
{
    // For the H of the wordmark at scale 1 this is 0.62 * 46 + 2 * 5 + 6 = 44.52.
    return Letter.Advance * Look.CapHeight + 2.0 * Look.HalfStroke + Look.Tracking;
}

double TextWidth(const std::string& Text, const TextLook& Look)
{
    double Width = 0.0;
    for (char Each : Text)
        Width += LetterStep(Alphabet().at(Each), Look);
    // Tracking belongs between letters, so the one after the last is taken off again. Without
    // this, centred text would sit too far left.
    return Width - Look.Tracking;
}

// Left is where the first stroke's edge lies; Top the top of the capitals.
void PaintText(ArtCanvas& Drawn, const std::string& Text, double Left, double Top, const TextLook& Look)
{
    // Glyph points are centre lines, so the first one is moved in by half a stroke to put the
    // stroke's edge at Left. No such shift is made downwards: a top bar reaches half a stroke
    // above Top.
    double X = Left + Look.HalfStroke;
    for (char Each : Text)
    {
        const Glyph& Letter = Alphabet().at(Each);
        std::vector<Shape> Segments;
        for (const Stroke& Line : Letter.Strokes)
            for (size_t I = 1; I < Line.size(); ++I)
                Segments.push_back(Capsule(X + Line[I - 1].first * Look.CapHeight, Top + Line[I - 1].second * Look.CapHeight,
                                         X + Line[I].first * Look.CapHeight, Top + Line[I].second * Look.CapHeight, Look.HalfStroke));
        // A space has nothing to paint but still moves X on below.
        if (!Segments.empty())
        {
            // Two pixels beyond the stroke leave room for the soft edge and for the casts to whole
            // pixels.
            const double Reach = Look.HalfStroke + 2.0;
            // The letter is filled as one shape, so the half-clear shadow does not darken where
            // strokes cross or segments meet.
            Drawn.FillWithin(Union(std::move(Segments)), Look.Color, int32_t(X - Reach), int32_t(Top - Reach),
                             int32_t(X + Letter.Advance * Look.CapHeight + Reach) + 1, int32_t(Top + Look.CapHeight + Reach) + 1);
        }
        X += LetterStep(Letter, Look);
    }
}

// A hash of two integers to 0..1, the same on every machine.
double Noise(uint32_t Seed, uint32_t Index)
{
    // Unsigned arithmetic wraps round in a defined way, which the result relies on.
    uint32_t Value = Seed * 0x9e3779b9u ^ (Index + 0x7f4a7c15u) * 0x85ebca6bu;
    Value ^= Value >> 15;
    Value *= 0x2c1b3c6du;
    Value ^= Value >> 12;
    Value *= 0x297a2d39u;
    Value ^= Value >> 15;
    // Keeps the upper 24 bits, so the value runs from 0 to just below 1.
    return double(Value >> 8) / double(1u << 24);
}

// Smooth noise along a row: knots every Period pixels, eased between.
double RowWave(uint32_t Seed, int32_t Row, double X, double Period)
{
    const double Place = X / Period;
    // X 135 with a period of 90 lies at 1.5: knot 1, halfway to knot 2.
    const int32_t Knot = int32_t(std::floor(Place));
    const double T = Place - Knot;
    // The slope is 0 at both ends, so neighbouring stretches meet at a knot without a visible
    // crease.
    const double Eased = T * T * (3.0 - 2.0 * T);
    // Gives each row its own run of 4099 indices. A 1920 pixel row with a period of 90 needs knots
    // 0 to 22, so rows do not share knots.
    const uint32_t Base = uint32_t(Row) * 4099u;
    return Noise(Seed, Base + uint32_t(Knot)) * (1.0 - Eased) + Noise(Seed, Base + uint32_t(Knot + 1)) * Eased;
}

ArtColor Scaled(const ArtColor& Color, double Factor)
{
    // Brightens or darkens without touching the opacity; clamping keeps a light colour from
    // passing 1.
    return {std::clamp(Color.R * Factor, 0.0, 1.0), std::clamp(Color.G * Factor, 0.0, 1.0), std::clamp(Color.B * Factor, 0.0, 1.0), Color.A};
}

// Brushed metal over rows Top to Bottom: a darkening from top to bottom,
// each row a little lighter or darker than the next, and long soft streaks.
void PaintMetal(ArtCanvas& Drawn, int32_t Top, int32_t Bottom, const ArtColor& Upper, const ArtColor& Lower, uint32_t Seed)
{
    for (int32_t Y = Top; Y < Bottom; ++Y)
    {
        // Dividing by the rows less one lets the last row reach Lower exactly; the maximum guards
        // a band of a single row.
        const ArtColor Base = Mix(Upper, Lower, double(Y - Top) / std::max(1, Bottom - Top - 1));
        // Noise centred on 0 shades a whole row by up to 3 percent either way.
        const double RowShade = (Noise(Seed, uint32_t(Y)) - 0.5) * 0.06;
        for (int32_t X = 0; X < Drawn.GetWidth(); ++X)
        {
            // The next seed keeps the streaks independent of the row shade. They add up to 2.5
            // percent either way.
            const double Streak = (RowWave(Seed + 1u, Y, X, 90.0) - 0.5) * 0.05;
            // A soft highlight, 5 percent at 30 percent of the width and about 1.8 percent at a
            // further 45 percent to either side.
            const double Sheen = 0.05 * std::exp(-std::pow((X - 0.3 * Drawn.GetWidth()) / (0.45 * Drawn.GetWidth()), 2.0));
            Drawn.Set(X, Y, Scaled(Base, 1.0 + RowShade + Streak + Sheen));
        }
    }
}

// The dial mark: a blue face crossed by a light trace, in a grey ring with
// tick marks.
void PaintDialMark(ArtCanvas& Drawn, double CX, double CY, double R)
{
    // One box for all the fills below, a few pixels larger than the dial so its soft rim is not
    // cut off.
    const int32_t Left = int32_t(CX - R) - 2, Top = int32_t(CY - R) - 2, Right = int32_t(CX + R) + 3, Bottom = int32_t(CY + R) + 3;
    Drawn.FillShadedWithin(
        Ring(CX, CY, 0.8 * R, R), [&](double, double Y) { return Mix(Hex(0xc4cad2), Hex(0x626a74), (Y - (CY - R)) / (2.0 * R)); }, Left, Top,
        Right, Bottom);
    // Starts at the edge of the face and overlaps the ring a little, so no background shows
    // between the two.
    Drawn.FillWithin(Ring(CX, CY, 0.77 * R, 0.81 * R), Hex(0x171b21), Left, Top, Right, Bottom);
    for (int32_t Tick = 0; Tick < 24; ++Tick)
    {
        const double Angle = Tick * 15.0 * std::numbers::pi / 180.0;
        // Every sixth of the 24 ticks, one per quarter turn, starts further in and is darker.
        const double Near = (Tick % 6 == 0 ? 0.83 : 0.87) * R;
        const double Far = 0.96 * R;
        // The lower limit of 0.6 keeps ticks visible on a small dial.
        Drawn.FillWithin(Capsule(CX + Near * std::cos(Angle), CY + Near * std::sin(Angle), CX + Far * std::cos(Angle), CY + Far * std::sin(Angle),
                                 std::max(0.6, 0.02 * R)),
                         Hex(Tick % 6 == 0 ? 0x1c2026 : 0x3a4149), Left, Top, Right, Bottom);
    }
    // Light falls from the upper left. The far side of the face lies about 1.16 R from the bright
    // spot, beyond the 1.05 R where the dark end is reached, so the minimum is needed to stop Mix
    // from running past it.
    Drawn.FillShadedWithin(
        Disc(CX, CY, 0.77 * R),
        [&](double X, double Y) { return Mix(Hex(0x4a90e0), Hex(0x0c2a54), std::min(1.0, std::hypot(X - (CX - 0.25 * R), Y - (CY - 0.3 * R)) / (1.05 * R))); },
        Left, Top, Right, Bottom);
    Stroke Trace;
    for (int32_t Step = 0; Step <= 64; ++Step)
    {
        // T runs from -1 to 1, which carries the sine through three full waves. It is 0 at both
        // ends, so the trace starts and stops at the dial's middle height, and the last factor
        // lowers the swing to 55 percent there.
        const double T = -1.0 + 2.0 * Step / 64.0;
        Trace.push_back({CX + 0.62 * R * T, CY - 0.3 * R * std::sin(3.0 * std::numbers::pi * T) * (1.0 - 0.45 * std::abs(T))});
    }
    std::vector<Shape> Glow, Line;
    for (size_t I = 1; I < Trace.size(); ++I)
    {
        Glow.push_back(Capsule(Trace[I - 1].first, Trace[I - 1].second, Trace[I].first, Trace[I].second, 0.09 * R));
        Line.push_back(Capsule(Trace[I - 1].first, Trace[I - 1].second, Trace[I].first, Trace[I].second, std::max(0.8, 0.035 * R)));
    }
    // Joined into one shape, the overlapping segments blend once at a quarter opacity; painted
    // singly they would show a bright bead at each joint. The sharp line goes on top.
    Drawn.FillWithin(Union(std::move(Glow)), Hex(0x9fd0ff, 0.25), Left, Top, Right, Bottom);
    Drawn.FillWithin(Union(std::move(Line)), Hex(0xe6f3ff), Left, Top, Right, Bottom);
}

// The lockup as it stands on a 672 x 128 picture at (OriginX, OriginY),
// Scale times larger; Tag is what the small box after the wordmark holds.
void PaintLockup(ArtCanvas& Drawn, double OriginX, double OriginY, double Scale, const std::string& Tag)
{
    // Turns a position in the unscaled layout into canvas pixels. Lengths do not pass through
    // here, so each one below is multiplied by Scale itself.
    const auto At = [&](double U, double V) { return Point{OriginX + U * Scale, OriginY + V * Scale}; };
    const auto [DialX, DialY] = At(64.0, 64.0);
    PaintDialMark(Drawn, DialX, DialY, 50.0 * Scale);

    const TextLook Shadow{46.0 * Scale, 5.0 * Scale, 6.0 * Scale, Hex(0x000000, 0.45)};
    // A copy with another colour, so word and shadow keep the same measures and match letter for
    // letter.
    TextLook Word = Shadow;
    Word.Color = Hex(0xffffff);
    const auto [WordX, WordY] = At(134.0, 24.0);
    PaintText(Drawn, "HALVORINTH", WordX + 2.0 * Scale, WordY + 2.0 * Scale, Shadow);
    PaintText(Drawn, "HALVORINTH", WordX, WordY, Word);

    // Placed after the measured wordmark, so changed lettering moves the box. At scale 1 the word
    // is about 411 wide, which puts the box from 559 to 643 of the 672 columns.
    const double BoxLeft = WordX + TextWidth("HALVORINTH", Word) + 14.0 * Scale;
    const double BoxTop = WordY + 1.0 * Scale;
    const double BoxWidth = 84.0 * Scale;
    const double BoxHeight = 28.0 * Scale;
    // Cutting the smaller box out leaves a frame two units thick, with the metal showing through
    // its middle.
    const Shape Frame = Subtract(Box(BoxLeft, BoxTop, BoxLeft + BoxWidth, BoxTop + BoxHeight),
                                 Box(BoxLeft + 2.0 * Scale, BoxTop + 2.0 * Scale, BoxLeft + BoxWidth - 2.0 * Scale, BoxTop + BoxHeight - 2.0 * Scale));
    Drawn.FillWithin(Frame, Hex(0xc8d0d8), int32_t(BoxLeft) - 2, int32_t(BoxTop) - 2, int32_t(BoxLeft + BoxWidth) + 3, int32_t(BoxTop + BoxHeight) + 3);
    const TextLook TagLook{16.0 * Scale, 1.8 * Scale, 3.0 * Scale, Hex(0xe8ecf2)};
    // Centres the tag in the box: "2001" is 63.08 wide at scale 1, which leaves 10.46 on each
    // side.
    PaintText(Drawn, Tag, BoxLeft + 0.5 * (BoxWidth - TextWidth(Tag, TagLook)), BoxTop + 0.5 * (BoxHeight - TagLook.CapHeight), TagLook);

    const TextLook Edition{14.0 * Scale, 1.5 * Scale, 7.0 * Scale, Hex(0x9cc8f0)};
    const auto [EditionX, EditionY] = At(136.0, 88.0);
    PaintText(Drawn, "MARROW EDITION", EditionX, EditionY, Edition);
}

ArtCanvas AboutLockup()
{
    ArtCanvas Drawn(672, 128);
    PaintMetal(Drawn, 0, 128, Hex(0x4c535c), Hex(0x2a2f36), 11u);
    PaintLockup(Drawn, 0.0, 0.0, 1.0, "2001");
    return Drawn;
}

// Near-black above and below; the metal band between, rimmed in light blue,
// with the lockup in rows 330 to 600 and plain metal under it.
ArtCanvas BootArtwork()
{
    ArtCanvas Drawn(1920, 1080);
    // A new canvas is clear, so the whole picture is made opaque before the band goes on.
    for (int32_t Y = 0; Y < 1080; ++Y)
        for (int32_t X = 0; X < 1920; ++X)
            Drawn.Set(X, Y, Hex(0x0c1016));
    PaintMetal(Drawn, 262, 818, Hex(0x434a53), Hex(0x23282e), 23u);
    // The bright lines replace metal rows inside the band, which ends at row 817, so they must
    // follow PaintMetal.
    for (int32_t X = 0; X < 1920; ++X)
        for (int32_t Y : {263, 264, 816, 817})
            Drawn.Set(X, Y, Hex(0x8fbbe8));
    // At twice the size the layout covers 1344 x 256 pixels and ends at row 594, well inside the
    // band.
    PaintLockup(Drawn, 303.0, 338.0, 2.0, "OS");
    return Drawn;
}
}

std::vector<SkinPicture> BrandPictures()
{
    // Kept because two pictures come from it: the compact one is the same painting resampled, not
    // a second layout, so both show the same metal.
    const ArtCanvas About = AboutLockup();
    return {{"UI/Brand/T_BrandAbout", About.ToImage(), true},
            {"UI/Brand/T_BrandCompact", About.Resampled(632, 118).ToImage(), true},
            {"UI/Brand/T_BootArtwork", BootArtwork().ToImage(), true}};
}
}
