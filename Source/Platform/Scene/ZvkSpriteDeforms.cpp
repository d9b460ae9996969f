#include "Platform/Scene/ZvkSpriteDeforms.h"

#include <cmath>

namespace hv
{
namespace
{
Vector3 UnitOrZero(const Vector3& V)
{
    const double Length = V.Length();
    return Length * Length < 1e-8 ? Vector3{} : V * (1.0 / Length);
}
}

Vector3 FaceViewCorner(const Vector3& RestPosition, const Vector3& ToCentre, int32_t Corner, const DeformView& View)
{
    const Vector3 Centre = RestPosition + ToCentre;
    const double Half = ToCentre.Length() / std::sqrt(2.0);
    // Corners 0 and 3 lie to the left, 0 and 1 at the top.
    const double Across = (Corner == 1 || Corner == 2) ? Half : -Half;
    const double Upward = (Corner == 0 || Corner == 1) ? Half : -Half;
    return Centre + View.Right * Across + View.Up * Upward;
}

Vector3 FaceViewAboutAxis(const Vector3& RestPosition, const Vector3& ToEdgeMiddle, const Vector3& Axis, const DeformView& View)
{
    const Vector3 Middle = RestPosition + ToEdgeMiddle;
    // Across the axis, square to the line of sight: the quad's plane then
    // holds the axis and faces the eye.
    const Vector3 Side = UnitOrZero(Cross(View.Eye - Middle, Axis));
    if (Side == Vector3{})
        return RestPosition;
    return Middle + Side * ToEdgeMiddle.Length();
}

void OffsetAlongNormals(std::vector<Vector3>& Positions, const std::vector<Vector3>& Normals, const std::vector<double>& Amounts)
{
    for (size_t Index = 0; Index < Positions.size() && Index < Normals.size() && Index < Amounts.size(); ++Index)
        Positions[Index] = Positions[Index] + Normals[Index] * Amounts[Index];
}
}
