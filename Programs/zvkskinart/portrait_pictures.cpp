// The character picker's portraits: each racer figure's head and shoulders,
// drawn from the same parts its body is built of (the relay's helmet and
// visor strip, the android's round head and eye lamps) on the picker's dark card.
#include "art_canvas.h"
#include "skin_pictures.h"

#include <cmath>

namespace zvkskinart
{
namespace
{
constexpr int32_t Width = 150;
constexpr int32_t Height = 100;

void Backdrop(ArtCanvas& Canvas, uint32_t Glow)
{
    const ArtColor Top = Hex(0x1c2634);
    const ArtColor Bottom = Hex(0x0a0e14);
    const ArtColor Light = Hex(Glow);
    Canvas.FillShaded(Box(0, 0, Width, Height),
                      [&](double X, double Y)
                      {
                          const double Fall = std::exp(-((X - 75.0) * (X - 75.0) + (Y - 44.0) * (Y - 44.0)) / (2.0 * 38.0 * 38.0));
                          return Mix(Mix(Top, Bottom, Y / Height), Light, 0.22 * Fall);
                      });
    // A floor line under the figure, as on the race setup's cards.
    Canvas.Fill(Box(0, 92, Width, 93), Hex(Glow, 0.35));
}

SkinPicture Circuit()
{
    ArtCanvas Canvas(Width, Height);
    Backdrop(Canvas, 0x3ce8ff);
    const ArtColor Suit = Hex(0x2a3a4c);
    const ArtColor Armor = Hex(0x8fa9c9);
    // Shoulders and chest plate.
    Canvas.Fill(Polygon({{30, 100}, {40, 70}, {60, 62}, {90, 62}, {110, 70}, {120, 100}}), Suit);
    Canvas.Fill(Polygon({{55, 100}, {58, 72}, {75, 66}, {92, 72}, {95, 100}}), Armor);
    Canvas.Fill(Capsule(75, 74, 75, 96, 1.2), Hex(0x3ce8ff, 0.9));
    // Neck and helmet.
    Canvas.Fill(Box(68, 52, 82, 66), Hex(0x1b2633));
    Canvas.Fill(Union({Disc(75, 36, 19), Box(56, 36, 94, 50)}), Armor);
    Canvas.Fill(Box(58, 30, 92, 40), Hex(0x0c1118));
    // The visor strip glows.
    Canvas.Fill(Capsule(61, 35, 89, 35, 2.4), Hex(0x3ce8ff));
    Canvas.Fill(Grown(Capsule(61, 35, 89, 35, 2.4), 2.5), Hex(0x3ce8ff, 0.25));
    return {"UI/CharacterPortraits/circuit", Canvas.ToImage(), true};
}

SkinPicture Android()
{
    ArtCanvas Canvas(Width, Height);
    Backdrop(Canvas, 0xff2fb4);
    const ArtColor Shell = Hex(0xd8dee8);
    const ArtColor Joint = Hex(0x3a4350);
    Canvas.Fill(Polygon({{28, 100}, {38, 72}, {62, 64}, {88, 64}, {112, 72}, {122, 100}}), Shell);
    Canvas.Fill(Polygon({{62, 100}, {66, 74}, {84, 74}, {88, 100}}), Joint);
    Canvas.Fill(Disc(75, 84, 4), Hex(0xff2fb4));
    Canvas.Fill(Box(69, 54, 81, 66), Joint);
    Canvas.Fill(Disc(75, 36, 20), Shell);
    Canvas.Fill(Box(57, 44, 93, 46), Hex(0xa8b2c0));
    // Two eye lamps and the seam of the face plate.
    Canvas.Fill(Grown(Disc(67, 35, 3.2), 2.5), Hex(0xff2fb4, 0.3));
    Canvas.Fill(Grown(Disc(83, 35, 3.2), 2.5), Hex(0xff2fb4, 0.3));
    Canvas.Fill(Disc(67, 35, 3.2), Hex(0xff2fb4));
    Canvas.Fill(Disc(83, 35, 3.2), Hex(0xff2fb4));
    Canvas.Fill(Capsule(75, 18, 75, 28, 0.8), Hex(0x8fa9c9));
    return {"UI/CharacterPortraits/android", Canvas.ToImage(), true};
}
}

std::vector<SkinPicture> CharacterPortraits() { return {Circuit(), Android()}; }
}
