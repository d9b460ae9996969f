/*
 * Turns Quake III deform directives into flat number records, and moves a section's vertices by
 * the deforms of a material. A record's first number picks the kind of deform and, for waves and
 * moves, its second picks the wave form. ZvkDeformOriginalSection reads the same numbers from
 * DeformA, DeformB and DeformC, and runs the deforms in list order, each on the positions left by
 * the one before.
 */
#include "Game/Quake3/Map/ZvkOriginalDeforms.h"

#include "Game/Quake3/Content/ZvkQ3MaterialCodes.h"
#include "Game/Quake3/Look/ZvkQ3ShaderClock.h"

#include <cmath>
#include <numbers>

namespace
{
// These codes are written by ZvkQ3DeformRecord and compared with DeformA's first number below, so
// a changed value no longer matches records already made.
constexpr int32_t AlongNormal = 1;
constexpr int32_t AlongVector = 2;
constexpr int32_t AutoSprite = 3;
constexpr int32_t AutoSprite2 = 4;
// Noise has no place in the manifest's wave forms.
constexpr int32_t LastDrawnWaveForm = 4;

// A missing argument reads as 0, so a short directive is filled up rather than refused.
float Argument(const std::vector<std::string>& Arguments, size_t Index)
{
    return Index < Arguments.size() ? ZvkQ3Number(Arguments[Index]) : 0.0f;
}

// A missing name gives form 0, and forms above LastDrawnWaveForm are refused with OutForm
// untouched.
bool WaveFormOf(const std::vector<std::string>& Arguments, size_t Index, float& OutForm, std::string& OutError)
{
    const int32_t Form = Index < Arguments.size() ? ZvkQ3WaveFormCode(Arguments[Index]) : 0;
    if (Form > LastDrawnWaveForm)
    {
        OutError = "Quake III noise deforms are not drawn by the original look.";
        return false;
    }
    OutForm = static_cast<float>(Form);
    return true;
}

// Gathers a vector from three channel components, and gives zero when the vertex lies past the end
// of any channel.
hv::Vector3 At(const FZvkUvChannel& Channel, size_t Vertex, size_t First, const FZvkUvChannel& Next, size_t NextAt, const FZvkUvChannel& Last,
               size_t LastAt)
{
    if (Vertex >= Channel.size() || Vertex >= Next.size() || Vertex >= Last.size())
        return {};
    return {Channel[Vertex][First], Next[Vertex][NextAt], Last[Vertex][LastAt]};
}
}

bool ZvkQ3DeformRecord(const FZvkQ3ShaderDirective& Directive, std::optional<FZvkOriginalDeformRecord>& OutRecord, std::string& OutError)
{
    // Cleared first, so both a failure and "normal" leave it empty; the return value tells them
    // apart.
    OutRecord.reset();
    std::string Kind;
    std::vector<std::string> Rest;
    Directive.TakeFirstArgument(Kind, Rest);
    FZvkOriginalDeformRecord Record{};
    if (Kind == "wave")
    {
        const float Division = Argument(Rest, 0);
        // The division is stored as its reciprocal: 100 becomes 0.01 cycles per map unit. A
        // division of 0 becomes 0, which moves all vertices in step.
        Record = {AlongNormal, 0, Argument(Rest, 2), Argument(Rest, 3), Argument(Rest, 4), Argument(Rest, 5), Division != 0.0f ? 1.0f / Division : 0.0f};
        if (!WaveFormOf(Rest, 1, Record[1], OutError))
            return false;
    }
    else if (Kind == "bulge")
    {
        // height x sin(u x width + time x speed), a sine wave in cycles.
        const float Cycle = 2.0f * std::numbers::pi_v<float>;
        // A width of 3 becomes 3 / (2 pi), about 0.477 cycles per unit of texture u.
        Record = {AlongNormal, 0, 0, Argument(Rest, 1), 0, Argument(Rest, 2) / Cycle, 0, Argument(Rest, 0) / Cycle};
    }
    else if (Kind == "move")
    {
        // The direction comes first in the directive but goes to the last three numbers, so the
        // wave values sit where "wave" has them.
        Record = {AlongVector, 0, Argument(Rest, 4), Argument(Rest, 5), Argument(Rest, 6), Argument(Rest, 7), 0,
                  Argument(Rest, 0), Argument(Rest, 1), Argument(Rest, 2)};
        if (!WaveFormOf(Rest, 3, Record[1], OutError))
            return false;
    }
    else if (Kind == "autosprite")
        Record[0] = AutoSprite;
    else if (Kind == "autosprite2")
        Record[0] = AutoSprite2;
    else if (Kind == "normal")
        return true;
    else
    {
        OutError = "Quake III deform \"" + Kind + "\" is not drawn by the original look.";
        return false;
    }
    OutRecord = Record;
    return true;
}

hv::ProceduralMeshSection ZvkDeformOriginalSection(const FZvkOriginalMaterial& Material, const hv::ProceduralMeshSection& Rest,
                                                   const FZvkOriginalSpriteChannels& Channels, const hv::DeformView& View, double Time,
                                                   double WorldScale)
{
    // Only the positions change; normals, texture coordinates and triangles stay as at rest.
    hv::ProceduralMeshSection Moved = Rest;
    std::vector<hv::Vector3>& Positions = Moved.Vertices;
    for (size_t Deform = 0; Deform < Material.DeformA.size() && Deform < Material.DeformB.size() && Deform < Material.DeformC.size(); ++Deform)
    {
        const FZvkOriginalVector& A = Material.DeformA[Deform];
        const FZvkOriginalVector& B = Material.DeformB[Deform];
        const FZvkOriginalVector& C = Material.DeformC[Deform];
        const auto Form = static_cast<int32_t>(A[1]);
        const auto Kind = static_cast<int32_t>(A[0]);
        if (Kind == AlongNormal)
        {
            std::vector<double> Amounts(Positions.size());
            for (size_t Vertex = 0; Vertex < Positions.size(); ++Vertex)
            {
                // The phase uses the rest position, so an earlier deform does not alter this wave.
                const hv::Vector3& P = Rest.Vertices[Vertex];
                // Engine y is the map's y mirrored and scaled. At scale 2, engine (4, -2, 0) is
                // map (2, 1, 0), and (4 + 2 + 0) / 2 = 3 is its sum.
                const double MapSum = (P.X - P.Y + P.Z) / WorldScale;
                const double U = Vertex < Rest.UV0.size() ? Rest.UV0[Vertex].X : 0.0;
                Amounts[Vertex] = WorldScale * ZvkQ3Wave(Form, A[2], A[3], B[0] + B[2] * MapSum + C[0] * U, B[1], Time);
            }
            hv::OffsetAlongNormals(Positions, Rest.Normals, Amounts);
        }
        else if (Kind == AlongVector)
        {
            // No position enters the phase, so one step serves the whole section. The direction is
            // not normalised: its length multiplies the wave.
            const hv::Vector3 Step = hv::Vector3{C[0], -C[1], C[2]} * (WorldScale * ZvkQ3Wave(Form, A[2], A[3], B[0], B[1], Time));
            for (hv::Vector3& P : Positions)
                P = P + Step;
        }
        else if (Kind == AutoSprite)
            for (size_t Vertex = 0; Vertex < Positions.size(); ++Vertex)
            {
                const hv::Vector3 ToCentre = At(Channels.UV2, Vertex, 0, Channels.UV2, 1, Channels.UV3, 0);
                // The corner number travels as a channel value, and a vertex without one counts as
                // corner 0.
                const auto Corner = Vertex < Channels.UV3.size() ? static_cast<int32_t>(Channels.UV3[Vertex][1]) : 0;
                Positions[Vertex] = hv::FaceViewCorner(Positions[Vertex], ToCentre, Corner, View);
            }
        else if (Kind == AutoSprite2)
            for (size_t Vertex = 0; Vertex < Positions.size(); ++Vertex)
                Positions[Vertex] = hv::FaceViewAboutAxis(Positions[Vertex], At(Channels.UV1, Vertex, 0, Channels.UV1, 1, Channels.UV2, 0),
                                                          At(Channels.UV2, Vertex, 1, Channels.UV3, 0, Channels.UV3, 1), View);
    }
    return Moved;
}
