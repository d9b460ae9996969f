/*
 * Works out on the CPU what the stages of a material look like at a given time and writes it as
 * numbered layers. ZvkQ3WriteDrawnStages asks ZvkQ3DrawnStages which stages the pass draws, has
 * ZvkQ3EvaluateStage turn waves and texture mods into a colour and one UV transform, and stores
 * the results. All input comes from the instance's own Global, Sky and StageN parameters, so these
 * must be written first. The results go under separate LayerN names, so the sources stay intact
 * and the call can be repeated with a new time.
 */
#include "Game/Quake3/Look/ZvkQ3ShaderClock.h"

#include "Platform/Public/World/ZvkAssets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace
{
// Lies from 0 up to 1 for negative input as well: -0.25 gives 0.75, where truncation would give
// -0.25.
double Fraction(double X)
{
    return X - std::floor(X);
}

// One lattice value between -1 and 1 from a step of the C library's
// classic generator, so that any whole x has its own.
double LatticeValue(int64_t K)
{
    // Unsigned arithmetic wraps by definition, so large or negative K is fine. The 15 bits taken
    // below give 0 to 32767, which the division and shift spread over -1 to 1.
    const uint32_t State = static_cast<uint32_t>(K) * 1103515245u + 12345u;
    return static_cast<double>((State >> 16) & 0x7fffu) / 32767.0 * 2.0 - 1.0;
}

// rgbGen codes: 0 identity, 1 identity lighting, 2 vertex, 3 exact vertex,
// 4 one minus vertex, 5 const, 6 wave, 7 entity, 8 one minus entity.
constexpr int32_t RgbVertex = 2;
constexpr int32_t RgbExactVertex = 3;
constexpr int32_t RgbOneMinusVertex = 4;
constexpr int32_t RgbConst = 5;
constexpr int32_t RgbWave = 6;
// alphaGen codes: 1 const, 2 wave, 3 vertex, 4 one minus vertex.
constexpr int32_t AlphaConst = 1;
constexpr int32_t AlphaWave = 2;
constexpr int32_t AlphaVertex = 3;
constexpr int32_t AlphaOneMinusVertex = 4;
constexpr int32_t MostTcMods = 4;
// Bounds the stages read from an instance; a larger count in Global is cut to this.
constexpr int32_t MostStages = 8;
// Pass codes in "Global" Y, and the blend factor "one".
constexpr int32_t MultiplyPass = 1;
constexpr int32_t AddPass = 2;
constexpr float BlendOne = 1.0f;
// tcGen codes that need more than the stage's own numbers.
constexpr float TcGenVector = 3.0f;
constexpr float TcGenSky = 4.0f;

// How the vertex colour counts: 0 not at all, 1 times it, 2 times one minus it.
float VertexMode(bool bTimes, bool bOneMinus)
{
    return bOneMinus ? 2.0f : bTimes ? 1.0f : 0.0f;
}

hv::LinearColor Vector(const hv::MaterialInstanceDynamic& Instance, const std::string& Name)
{
    // Value starts at zeros so that it is defined even if the lookup leaves it alone.
    hv::LinearColor Value{0.0f, 0.0f, 0.0f, 0.0f};
    Instance.GetVectorParameterValue(Name, Value);
    return Value;
}

float Unit(double Value)
{
    return static_cast<float>(std::clamp(Value, 0.0, 1.0));
}

hv::LinearColor Row(const std::array<double, 3>& Row)
{
    return {static_cast<float>(Row[0]), static_cast<float>(Row[1]), static_cast<float>(Row[2]), 0.0f};
}
}

std::string ZvkQ3StageParameter(size_t Stage, const char* Suffix)
{
    char Name[48];
    std::snprintf(Name, sizeof Name, "Stage%zu%s", Stage, Suffix);
    return Name;
}

// Blends linearly between the values of the neighbouring whole numbers: at 2.25 it is three
// quarters of the value at 2 and one quarter of that at 3. The same X always gives the same
// result.
double ZvkQ3Noise(double X)
{
    const double Whole = std::floor(X);
    const double Low = LatticeValue(static_cast<int64_t>(Whole));
    const double High = LatticeValue(static_cast<int64_t>(Whole) + 1);
    return Low + (High - Low) * (X - Whole);
}

// Forms 0 to 4 repeat with period 1 and use the fraction alone. Noise takes the whole X, because
// the fraction would make it repeat every turn. Unknown forms give 0, which leaves a wave at its
// base.
double ZvkQ3WaveShape(int32_t Form, double X)
{
    const double Phase = Fraction(X);
    switch (Form)
    {
    case 0:
        return std::sin(2.0 * std::numbers::pi * Phase);
    case 1:
        // Rises from 0 to 1 by a quarter, falls to -1 by three quarters.
        return Phase < 0.25 ? 4.0 * Phase : Phase < 0.75 ? 2.0 - 4.0 * Phase : 4.0 * Phase - 4.0;
    case 2:
        return Phase < 0.5 ? 1.0 : -1.0;
    case 3:
        return Phase;
    case 4:
        return 1.0 - Phase;
    case 5:
        return ZvkQ3Noise(X);
    default:
        return 0.0;
    }
}

// Phase is in turns, not radians. A sine with base 0.5, amplitude 0.5, phase 0 and frequency 1
// reaches 0.5 + 0.5 * 1 = 1 at time 0.25. The result isn't clamped.
double ZvkQ3Wave(int32_t Form, double Base, double Amplitude, double Phase, double Frequency, double Time)
{
    return Base + Amplitude * ZvkQ3WaveShape(Form, Phase + Time * Frequency);
}

std::array<double, 2> FZvkQ3UvTransform::Apply(double U, double V) const
{
    return {S[0] * U + S[1] * V + S[2], T[0] * U + T[1] * V + T[2]};
}

// Gives one transform equal to applying Earlier first and this one second. A scale by 2 after a
// shift by 0.25 has offset 2 * 0.25 = 0.5, while the opposite order would keep 0.25.
FZvkQ3UvTransform FZvkQ3UvTransform::After(const FZvkQ3UvTransform& Earlier) const
{
    const auto Combine = [&Earlier](const std::array<double, 3>& Mine) -> std::array<double, 3> {
        return {Mine[0] * Earlier.S[0] + Mine[1] * Earlier.T[0], Mine[0] * Earlier.S[1] + Mine[1] * Earlier.T[1],
                Mine[0] * Earlier.S[2] + Mine[1] * Earlier.T[2] + Mine[2]};
    };
    return {Combine(S), Combine(T)};
}

// ModA.R chooses the kind of mod; its other three components and ModB's first three are the
// arguments A0 to A5. Kinds 1 and 5 set the offsets alone and rely on the default values for the
// rest.
FZvkQ3UvTransform ZvkQ3TcModTransform(const hv::LinearColor& ModA, const hv::LinearColor& ModB, double Time)
{
    const double A0 = ModA.G;
    const double A1 = ModA.B;
    const double A2 = ModA.A;
    const double A3 = ModB.R;
    const double A4 = ModB.G;
    const double A5 = ModB.B;
    FZvkQ3UvTransform Made;
    switch (static_cast<int32_t>(ModA.R))
    {
    case 1:
        // Whole turns of a scroll change nothing on a repeating texture and
        // only cost precision as the clock grows.
        Made.S[2] = Fraction(A0 * Time);
        Made.T[2] = Fraction(A1 * Time);
        break;
    case 2:
        Made.S = {A0, 0.0, 0.0};
        Made.T = {0.0, A1, 0.0};
        break;
    case 3:
    {
        const double Angle = A0 * Time * std::numbers::pi / 180.0;
        const double Cos = std::cos(Angle);
        const double Sin = std::sin(Angle);
        // The offsets keep the point (0.5, 0.5) in place. At 90 degrees S is {0, -1, 1} and T is
        // {1, 0, 0}, which map the centre to itself.
        Made.S = {Cos, -Sin, 0.5 - 0.5 * Cos + 0.5 * Sin};
        Made.T = {Sin, Cos, 0.5 - 0.5 * Sin - 0.5 * Cos};
        break;
    }
    case 4:
    {
        // About the centre by the inverse of the wave; a wave at 0 would
        // stretch without end, so it leaves the stage as it is.
        const double Wave = ZvkQ3Wave(static_cast<int32_t>(A0), A1, A2, A3, A4, Time);
        // A wave of 2 gives scale 0.5 and offset 0.25, so the centre stays at 0.5 and the picture
        // looks twice as large.
        const double Scale = std::abs(Wave) > 1e-6 ? 1.0 / Wave : 1.0;
        Made.S = {Scale, 0.0, 0.5 - 0.5 * Scale};
        Made.T = {0.0, Scale, 0.5 - 0.5 * Scale};
        break;
    }
    case 5:
    {
        // The same sway for the whole surface, not varied by place.
        const double Sway = ZvkQ3Wave(0, A0, A1, A2, A3, Time);
        Made.S[2] = Sway;
        Made.T[2] = Sway;
        break;
    }
    case 6:
        // The arguments are stored column by column: A0 and A1 multiply U, A2 and A3 multiply V,
        // A4 and A5 are the offsets.
        Made.S = {A0, A2, A4};
        Made.T = {A1, A3, A5};
        break;
    default:
        break;
    }
    return Made;
}

FZvkQ3StageLook ZvkQ3EvaluateStage(const hv::MaterialInstanceDynamic& Instance, int32_t Stage, double Time)
{
    const hv::LinearColor A = Vector(Instance, ZvkQ3StageParameter(static_cast<size_t>(Stage), "A"));
    const hv::LinearColor C = Vector(Instance, ZvkQ3StageParameter(static_cast<size_t>(Stage), "C"));
    const hv::LinearColor D = Vector(Instance, ZvkQ3StageParameter(static_cast<size_t>(Stage), "D"));
    const hv::LinearColor E = Vector(Instance, ZvkQ3StageParameter(static_cast<size_t>(Stage), "E"));
    const hv::LinearColor F = Vector(Instance, ZvkQ3StageParameter(static_cast<size_t>(Stage), "F"));
    FZvkQ3StageLook Look;
    const int32_t Rgb = static_cast<int32_t>(A.B);
    const int32_t Alpha = static_cast<int32_t>(A.A);
    // Other rgbGen codes keep the default colour; the vertex ones act through Look.Vertex below.
    if (Rgb == RgbConst)
        Look.Color = {D.G, D.B, D.A, 1.0f};
    else if (Rgb == RgbWave)
    {
        const float Grey = Unit(ZvkQ3Wave(static_cast<int32_t>(C.R), C.G, C.B, C.A, D.R, Time));
        Look.Color = {Grey, Grey, Grey, 1.0f};
    }
    // Must follow the colour, since both branches above reset alpha to 1.
    if (Alpha == AlphaConst)
        Look.Color.A = F.G;
    else if (Alpha == AlphaWave)
        Look.Color.A = Unit(ZvkQ3Wave(static_cast<int32_t>(E.R), E.G, E.B, E.A, F.R, Time));
    Look.Vertex = {VertexMode(Rgb == RgbVertex || Rgb == RgbExactVertex, Rgb == RgbOneMinusVertex),
                   VertexMode(Alpha == AlphaVertex, Alpha == AlphaOneMinusVertex), 0.0f, 0.0f};
    const int32_t Mods = std::clamp(static_cast<int32_t>(A.G), 0, MostTcMods);
    for (int32_t Mod = 0; Mod < Mods; ++Mod)
    {
        char NameA[48];
        char NameB[48];
        std::snprintf(NameA, sizeof NameA, "Stage%dMod%dA", Stage, Mod);
        std::snprintf(NameB, sizeof NameB, "Stage%dMod%dB", Stage, Mod);
        // Each new transform goes after those gathered so far, so mod 0 acts first on the
        // coordinates.
        Look.Uv = ZvkQ3TcModTransform(Vector(Instance, NameA), Vector(Instance, NameB), Time).After(Look.Uv);
    }
    return Look;
}

// With four stages whose B.G is 0, 1, 3 and 1, the last filtering stage is 2: the multiply pass
// draws 0 to 2, the add pass draws 3, and other passes draw all four. With no filtering stage the
// multiply pass draws nothing and the add pass everything.
std::vector<int32_t> ZvkQ3DrawnStages(const hv::MaterialInstanceDynamic& Instance)
{
    const hv::LinearColor Global = Vector(Instance, "Global");
    const int32_t Count = std::clamp(static_cast<int32_t>(Global.R), 0, MostStages);
    const auto Pass = static_cast<int32_t>(Global.G);
    int32_t LastFiltering = -1;
    for (int32_t Stage = 0; Stage < Count; ++Stage)
        if (Vector(Instance, ZvkQ3StageParameter(static_cast<size_t>(Stage), "B")).G != BlendOne)
            LastFiltering = Stage;
    // Each stage keeps its own blend pair in the stack, so the multiply pass
    // may draw adding stages written before a filtering one, in their order.
    const int32_t First = Pass == AddPass ? LastFiltering + 1 : 0;
    const int32_t End = Pass == MultiplyPass ? LastFiltering + 1 : Count;
    std::vector<int32_t> Drawn;
    for (int32_t Stage = First; Stage < End; ++Stage)
        Drawn.push_back(Stage);
    return Drawn;
}

void ZvkQ3WriteDrawnStages(hv::MaterialInstanceDynamic& Instance, double Time, float WorldScale)
{
    const std::vector<int32_t> Stages = ZvkQ3DrawnStages(Instance);
    const float CloudHeight = Vector(Instance, "Sky").G;
    // A scale of 0, below 0 or NaN becomes 1, so the divisions below stay finite.
    const float Scale = WorldScale > 0.0f ? WorldScale : 1.0f;
    // Map (x, y, z) is engine (x, -y, z) / scale.
    const auto ToEngine = [Scale](const hv::LinearColor& Map) { return hv::LinearColor{Map.R / Scale, -Map.G / Scale, Map.B / Scale, 0.0f}; };
    Instance.SetScalarParameterValue("LayerCount", static_cast<float>(Stages.size()));
    Instance.SetScalarParameterValue("LayerDepthBias", Vector(Instance, "Global").A);
    // Layers are numbered without gaps from 0, whatever the stage numbers: an add pass that begins
    // at stage 3 puts it in layer 0.
    for (size_t Layer = 0; Layer < Stages.size(); ++Layer)
    {
        const auto Stage = static_cast<size_t>(Stages[Layer]);
        const FZvkQ3StageLook Look = ZvkQ3EvaluateStage(Instance, Stages[Layer], Time);
        const hv::LinearColor A = Vector(Instance, ZvkQ3StageParameter(Stage, "A"));
        const hv::LinearColor B = Vector(Instance, ZvkQ3StageParameter(Stage, "B"));
        const std::string Name = "Layer" + std::to_string(Layer);
        Instance.SetVectorParameterValue(Name + "Color", Look.Color);
        Instance.SetVectorParameterValue(Name + "UvS", Row(Look.Uv.S));
        Instance.SetVectorParameterValue(Name + "UvT", Row(Look.Uv.T));
        // The three blend values share a vector with the tcGen code, which sits in the fourth
        // component.
        Instance.SetVectorParameterValue(Name + "Blend", {B.R, B.G, B.B, A.R});
        Instance.SetVectorParameterValue(Name + "Vertex", Look.Vertex);
        // A stage with sky coordinates gets the cloud height in place of its atlas values.
        Instance.SetVectorParameterValue(Name + "Atlas", A.R == TcGenSky ? hv::LinearColor{CloudHeight, 0.0f, 0.0f, 0.0f}
                                                                         : Vector(Instance, ZvkQ3StageParameter(Stage, "Atlas")));
        // Dividing by the scale cancels the larger engine positions: at scale 2, map point (10, 0,
        // 0) lies at 20, and a vector of 0.5 becomes 0.25, so the product is 5 either way.
        const bool bVector = A.R == TcGenVector;
        Instance.SetVectorParameterValue(Name + "VectorS", bVector ? ToEngine(Vector(Instance, ZvkQ3StageParameter(Stage, "G"))) : hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f});
        Instance.SetVectorParameterValue(Name + "VectorT", bVector ? ToEngine(Vector(Instance, ZvkQ3StageParameter(Stage, "H"))) : hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f});
        std::shared_ptr<hv::Texture> Texture;
        // Copies the texture bound at this moment, so a new animation frame set on StageN reaches
        // its layer at the next call.
        Instance.GetTextureParameterValue(ZvkQ3StageParameter(Stage, "Texture"), Texture);
        Instance.SetTextureParameterValue(Name + "Texture", std::move(Texture));
    }
}
