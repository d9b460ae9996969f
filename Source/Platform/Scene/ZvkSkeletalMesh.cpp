/*
 * Checks a skeletal mesh, prepares it for skinning and skins vertices on the CPU. Build validates
 * bones, sections and sockets, orders parents before children, composes the reference pose in
 * component space, and keeps for each bone the inverse of that pose and a reach used for bounds.
 * SkinMatrix::Between multiplies a posed bone by such an inverse, and the Skin functions blend the
 * resulting matrices by vertex weight. They index the palette unchecked, so they rely on
 * influences that Build accepted and on one matrix per bone. EnsureBuilt reads the content file
 * when the mesh is first needed.
 */
#include "Platform/Public/World/ZvkAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hv
{
namespace
{
// x -> A x + T in double, for composing before the shader's floats.
struct Affine
{
    // Indexed [Row][Column] and applied to column vectors. The initial values are the identity,
    // which Inverse hands back when it cannot invert.
    double A[3][3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double T[3]{0, 0, 0};

    static Affine Of(const Transform& From)
    {
        // The rotation matrix of a unit quaternion, as Quat::Rotate turns
        // vectors, each column scaled.
        Affine Made;
        const double X = From.Rotation.X, Y = From.Rotation.Y, Z = From.Rotation.Z, W = From.Rotation.W;
        // The formula does not divide by the quaternion's length, so it is a rotation only for
        // unit input. A quarter turn about Z has Z = W = 0.7071, which makes R[1][0] = 1 and
        // R[0][1] = -1, so (1, 0, 0) turns to (0, 1, 0).
        const double R[3][3] = {{1.0 - 2.0 * (Y * Y + Z * Z), 2.0 * (X * Y - W * Z), 2.0 * (X * Z + W * Y)},
                                {2.0 * (X * Y + W * Z), 1.0 - 2.0 * (X * X + Z * Z), 2.0 * (Y * Z - W * X)},
                                {2.0 * (X * Z - W * Y), 2.0 * (Y * Z + W * X), 1.0 - 2.0 * (X * X + Y * Y)}};
        const double Scale[3] = {From.Scale.X, From.Scale.Y, From.Scale.Z};
        // Scaling columns, not rows, applies the scale before the rotation: with X scaled by 2 and
        // that quarter turn, (1, 0, 0) lands on (0, 2, 0).
        for (int Row = 0; Row < 3; ++Row)
            for (int Column = 0; Column < 3; ++Column)
                Made.A[Row][Column] = R[Row][Column] * Scale[Column];
        Made.T[0] = From.Location.X;
        Made.T[1] = From.Location.Y;
        Made.T[2] = From.Location.Z;
        return Made;
    }

    // The right operand acts first: the product maps x to A (Right.A x + Right.T) + T. Swapping
    // the operands gives a different map, which is why Between puts the posed bone on the left.
    Affine operator*(const Affine& Right) const
    {
        Affine Made;
        for (int Row = 0; Row < 3; ++Row)
        {
            for (int Column = 0; Column < 3; ++Column)
                Made.A[Row][Column] = A[Row][0] * Right.A[0][Column] + A[Row][1] * Right.A[1][Column] + A[Row][2] * Right.A[2][Column];
            Made.T[Row] = A[Row][0] * Right.T[0] + A[Row][1] * Right.T[1] + A[Row][2] * Right.T[2] + T[Row];
        }
        return Made;
    }

    // A reference bone with zero scale has no inverse; it then maps to its
    // origin, which only hides the vertices that follow it.
    Affine Inverse() const
    {
        // For a matrix made by Of from a unit quaternion this is the product of the three scales,
        // so the rotation has no influence on the test below.
        const double Det = A[0][0] * (A[1][1] * A[2][2] - A[1][2] * A[2][1]) - A[0][1] * (A[1][0] * A[2][2] - A[1][2] * A[2][0]) +
                           A[0][2] * (A[1][0] * A[2][1] - A[1][1] * A[2][0]);
        Affine Made;
        // Returns the untouched Made, the identity without translation, rather than dividing by
        // almost nothing. A uniform scale of 0.01 gives 1e-6 and is inverted; 0.00005 gives about
        // 1.25e-13 and is not.
        if (std::abs(Det) < 1e-12)
            return Made;
        const double K = 1.0 / Det;
        // Each entry is a cofactor of the transposed position over the determinant, so
        // Made.A[0][1] comes from the minor that leaves out row 1 and column 0. Keep that swap in
        // mind when checking the indices.
        Made.A[0][0] = (A[1][1] * A[2][2] - A[1][2] * A[2][1]) * K;
        Made.A[0][1] = (A[0][2] * A[2][1] - A[0][1] * A[2][2]) * K;
        Made.A[0][2] = (A[0][1] * A[1][2] - A[0][2] * A[1][1]) * K;
        Made.A[1][0] = (A[1][2] * A[2][0] - A[1][0] * A[2][2]) * K;
        Made.A[1][1] = (A[0][0] * A[2][2] - A[0][2] * A[2][0]) * K;
        Made.A[1][2] = (A[0][2] * A[1][0] - A[0][0] * A[1][2]) * K;
        Made.A[2][0] = (A[1][0] * A[2][1] - A[1][1] * A[2][0]) * K;
        Made.A[2][1] = (A[0][1] * A[2][0] - A[0][0] * A[2][1]) * K;
        Made.A[2][2] = (A[0][0] * A[1][1] - A[0][1] * A[1][0]) * K;
        // From y = A x + T follows x = A⁻¹ y - A⁻¹ T, so this needs the finished inverse matrix.
        // With scale 2 and T = 10 the inverse has scale 0.5 and T = -5, and 14 maps back to 2.
        for (int Row = 0; Row < 3; ++Row)
            Made.T[Row] = -(Made.A[Row][0] * T[0] + Made.A[Row][1] * T[1] + Made.A[Row][2] * T[2]);
        return Made;
    }
};

bool IsFinite(const Vector3& V)
{
    return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
}

bool IsFinite(const Transform& T)
{
    return IsFinite(T.Location) && IsFinite(T.Scale) && std::isfinite(T.Rotation.X) && std::isfinite(T.Rotation.Y) && std::isfinite(T.Rotation.Z) &&
           std::isfinite(T.Rotation.W);
}

std::string BoneLabel(const std::vector<SkeletonBone>& Bones, size_t Index)
{
    return "Bone " + std::to_string(Index) + (Bones[Index].Name.empty() ? std::string() : " (\"" + Bones[Index].Name + "\")");
}

// Parents before children; false with a sentence for a parent out of
// range or a cycle.
bool OrderBones(const std::vector<SkeletonBone>& Bones, std::vector<int32_t>& OutOrder, std::string& OutError)
{
    const size_t Count = Bones.size();
    for (size_t Index = 0; Index < Count; ++Index)
    {
        // A parent of -1 marks a root, and more than one root is accepted. Checking the range for
        // the whole list first lets the walk below index by parent freely.
        const int32_t Parent = Bones[Index].Parent;
        if (Parent < -1 || Parent >= static_cast<int32_t>(Count))
        {
            OutError = BoneLabel(Bones, Index) + " names parent " + std::to_string(Parent) + ", but the skeleton has " + std::to_string(Count) + " bones.";
            return false;
        }
    }
    // 0 unseen, 1 on the path being walked, 2 placed.
    std::vector<uint8_t> State(Count, 0);
    std::vector<int32_t> Path;
    OutOrder.clear();
    for (size_t Start = 0; Start < Count; ++Start)
    {
        Path.clear();
        int32_t Walk = static_cast<int32_t>(Start);
        // Climbs from Start towards the root and stops at a root, at a bone already placed, or at
        // one on this same path. Each bone is marked once, so the climbs together visit each bone
        // once at most.
        while (Walk != -1 && State[static_cast<size_t>(Walk)] == 0)
        {
            State[static_cast<size_t>(Walk)] = 1;
            Path.push_back(Walk);
            Walk = Bones[static_cast<size_t>(Walk)].Parent;
        }
        // Meeting a bone still marked 1 means the climb has come back onto itself. Parents {1, 0}
        // walk 0, 1 and back to 0; a bone that is its own parent is caught the same way.
        if (Walk != -1 && State[static_cast<size_t>(Walk)] == 1)
        {
            OutError = "The skeleton's parents make a cycle through " + BoneLabel(Bones, static_cast<size_t>(Walk)) + ".";
            return false;
        }
        // The path runs from child to ancestor, so it is placed backwards. Parents {1, 2, -1} give
        // the path 0, 1, 2 and the order 2, 1, 0; later starts find their bone placed and add
        // nothing.
        for (auto Each = Path.rbegin(); Each != Path.rend(); ++Each)
        {
            State[static_cast<size_t>(*Each)] = 2;
            OutOrder.push_back(*Each);
        }
    }
    return true;
}

// Stops at the first problem and words it for OutError. The build and the Skin functions index
// vertices, influences and bones without testing again, so a check loosened here must be made up
// for there.
bool CheckSection(const SkeletalMeshSection& Section, size_t SectionIndex, int32_t BoneCount, std::string& OutError)
{
    const std::string Where = "Section " + std::to_string(SectionIndex) + " of the skeletal mesh";
    const ProceduralMeshSection& Surface = Section.Surface;
    const size_t Vertices = Surface.Vertices.size();
    if (Section.Influences.size() != Vertices)
    {
        OutError = Where + " has " + std::to_string(Section.Influences.size()) + " bone influences for " + std::to_string(Vertices) + " vertices.";
        return false;
    }
    if (Surface.Triangles.size() % 3 != 0)
    {
        OutError = Where + " has an index count that is not a multiple of three.";
        return false;
    }
    for (int32_t Index : Surface.Triangles)
        if (Index < 0 || static_cast<size_t>(Index) >= Vertices)
        {
            OutError = Where + " has an index that points past its " + std::to_string(Vertices) + " vertices.";
            return false;
        }
    for (size_t Vertex = 0; Vertex < Vertices; ++Vertex)
    {
        if (!IsFinite(Surface.Vertices[Vertex]))
        {
            OutError = Where + " has a vertex that is not a finite position.";
            return false;
        }
        const SkinInfluence& Influence = Section.Influences[Vertex];
        double Sum = 0.0;
        for (int32_t Slot = 0; Slot < SkinMaxInfluences; ++Slot)
        {
            const float Weight = Influence.Weights[static_cast<size_t>(Slot)];
            // The finite test is needed beside the sign test because NaN < 0 is false and would
            // slip through.
            if (!std::isfinite(Weight) || Weight < 0.0f)
            {
                OutError = Where + " gives vertex " + std::to_string(Vertex) + " a weight that is negative or not a number.";
                return false;
            }
            const int32_t Bone = Influence.Bones[static_cast<size_t>(Slot)];
            // The bone number matters only where the weight is positive. An unused slot may hold
            // anything, including the -1 that the file reader stores for a number it cannot use,
            // so code that reads influences must test the weight first.
            if (Weight > 0.0f && (Bone < 0 || Bone >= BoneCount))
            {
                OutError = Where + " ties vertex " + std::to_string(Vertex) + " to bone " + std::to_string(Bone) + ", but the skeleton has " +
                           std::to_string(BoneCount) + " bones.";
                return false;
            }
            Sum += Weight;
        }
        // Leaves room for rounded weights but does not renormalise them: three of 0.3333 sum to
        // 0.9999 and pass, three of 0.33 sum to 0.99 and are refused.
        if (std::abs(Sum - 1.0) > 1e-3)
        {
            OutError = Where + " gives vertex " + std::to_string(Vertex) + " weights that sum to " + std::to_string(Sum) + " instead of 1.";
            return false;
        }
    }
    return true;
}

Vector3 Min(const Vector3& A, const Vector3& B)
{
    return {std::min(A.X, B.X), std::min(A.Y, B.Y), std::min(A.Z, B.Z)};
}

Vector3 Max(const Vector3& A, const Vector3& B)
{
    return {std::max(A.X, B.X), std::max(A.Y, B.Y), std::max(A.Z, B.Z)};
}
}

// Lays the inverse out as three rows of four, with the translation at 3, 7 and 11. It stays in
// double so that Between can cancel large locations before rounding to float.
std::array<double, 12> SkinMatrix::InverseOf(const Transform& Reference)
{
    const Affine Inverse = Affine::Of(Reference).Inverse();
    std::array<double, 12> Rows;
    for (int Row = 0; Row < 3; ++Row)
    {
        for (int Column = 0; Column < 3; ++Column)
            Rows[static_cast<size_t>(Row * 4 + Column)] = Inverse.A[Row][Column];
        Rows[static_cast<size_t>(Row * 4 + 3)] = Inverse.T[Row];
    }
    return Rows;
}

SkinMatrix SkinMatrix::Between(const Transform& Posed, const Transform& Reference)
{
    return Between(Posed, InverseOf(Reference));
}

// Carries a point from the reference pose to the posed bone: the inverse takes it into the bone's
// own space, then Posed takes it out again. With the reference at X = 10 and the pose at X = 15,
// both unturned, the translation is 5 and a vertex at 12 goes to 17. Equal transforms give the
// identity, up to rounding, when the reference can be inverted.
SkinMatrix SkinMatrix::Between(const Transform& Posed, const std::array<double, 12>& InverseReference)
{
    Affine Inverse;
    for (int Row = 0; Row < 3; ++Row)
    {
        for (int Column = 0; Column < 3; ++Column)
            Inverse.A[Row][Column] = InverseReference[static_cast<size_t>(Row * 4 + Column)];
        Inverse.T[Row] = InverseReference[static_cast<size_t>(Row * 4 + 3)];
    }
    const Affine Made = Affine::Of(Posed) * Inverse;
    SkinMatrix Out;
    for (int Row = 0; Row < 3; ++Row)
    {
        for (int Column = 0; Column < 3; ++Column)
            Out.Rows[static_cast<size_t>(Row * 4 + Column)] = static_cast<float>(Made.A[Row][Column]);
        Out.Rows[static_cast<size_t>(Row * 4 + 3)] = static_cast<float>(Made.T[Row]);
    }
    return Out;
}

Vector3 SkinMatrix::Apply(const Vector3& Point) const
{
    const Vector3 Turned = ApplyToDirection(Point);
    return {Turned.X + Rows[3], Turned.Y + Rows[7], Turned.Z + Rows[11]};
}

Vector3 SkinMatrix::ApplyToDirection(const Vector3& Direction) const
{
    // Reads three entries from First and leaves out the fourth, the translation, which Apply adds
    // for positions. Directions must not move with the bone's location.
    const auto Row = [&](size_t First) { return Rows[First] * Direction.X + Rows[First + 1] * Direction.Y + Rows[First + 2] * Direction.Z; };
    return {Row(0), Row(4), Row(8)};
}

Vector3 SkinPosition(const std::vector<SkinMatrix>& Palette, const SkinInfluence& Influence, const Vector3& Position)
{
    // Blends the positions each bone would give the vertex. Slots without weight are skipped
    // before the palette is touched, since their bone number may be -1. The sum is not divided by
    // the total weight, as the build holds that near 1.
    Vector3 Sum;
    for (size_t Slot = 0; Slot < Influence.Weights.size(); ++Slot)
        if (Influence.Weights[Slot] > 0.0f)
            Sum = Sum + Palette[static_cast<size_t>(Influence.Bones[Slot])].Apply(Position) * Influence.Weights[Slot];
    return Sum;
}

Vector3 SkinNormal(const std::vector<SkinMatrix>& Palette, const SkinInfluence& Influence, const Vector3& Normal)
{
    Vector3 Sum;
    for (size_t Slot = 0; Slot < Influence.Weights.size(); ++Slot)
        if (Influence.Weights[Slot] > 0.0f)
            Sum = Sum + Palette[static_cast<size_t>(Influence.Bones[Slot])].ApplyToDirection(Normal) * Influence.Weights[Slot];
    // Blending and scale change the length, so the sum is brought back to 1. Opposed directions
    // can cancel to nearly zero; the unskinned normal is then returned instead of dividing by that
    // length.
    const double Length = Sum.Length();
    return Length > 1e-12 ? Sum * (1.0 / Length) : Normal;
}

ProceduralMeshSection SkinSection(const std::vector<SkinMatrix>& Palette, const SkeletalMeshSection& Section)
{
    // The copy carries over what skinning leaves alone, such as triangles and UVs. Section itself
    // is not changed, so it can be skinned again from the reference pose.
    ProceduralMeshSection Out = Section.Surface;
    for (size_t Vertex = 0; Vertex < Out.Vertices.size(); ++Vertex)
        Out.Vertices[Vertex] = SkinPosition(Palette, Section.Influences[Vertex], Section.Surface.Vertices[Vertex]);
    // The number of normals is not tied to the number of vertices by the build, hence the second
    // bound on the influences.
    for (size_t Vertex = 0; Vertex < Out.Normals.size() && Vertex < Section.Influences.size(); ++Vertex)
        Out.Normals[Vertex] = SkinNormal(Palette, Section.Influences[Vertex], Section.Surface.Normals[Vertex]);
    return Out;
}

bool SkeletalMesh::Build(std::vector<SkeletonBone> NewBones, std::vector<SkeletalMeshSection> NewSections, std::vector<MeshSocket> NewSockets,
                         std::string& OutError)
{
    // The checks and calculations run on the arguments and locals, and members are written only
    // after the last check. A refused build therefore leaves an earlier mesh as it was.
    if (NewBones.empty())
    {
        OutError = "The skeletal mesh has no bones.";
        return false;
    }
    if (NewBones.size() > static_cast<size_t>(SkinMaxBones))
    {
        OutError = "The skeletal mesh has " + std::to_string(NewBones.size()) + " bones; at most " + std::to_string(SkinMaxBones) + " can be drawn.";
        return false;
    }
    // Must come before the poses are composed, because a NaN in one bone would spread to its
    // descendants.
    for (size_t Index = 0; Index < NewBones.size(); ++Index)
        if (!IsFinite(NewBones[Index].LocalReference))
        {
            OutError = BoneLabel(NewBones, Index) + " has a reference transform that is not finite.";
            return false;
        }
    std::vector<int32_t> NewOrder;
    if (!OrderBones(NewBones, NewOrder, OutError))
        return false;
    const int32_t BoneCount = static_cast<int32_t>(NewBones.size());
    for (size_t Index = 0; Index < NewSections.size(); ++Index)
        if (!CheckSection(NewSections[Index], Index, BoneCount, OutError))
            return false;
    // Names are compared exactly. Component code looks the bone up by name again when a socket is
    // queried, and relies on finding one.
    for (const MeshSocket& Socket : NewSockets)
        if (std::none_of(NewBones.begin(), NewBones.end(), [&](const SkeletonBone& Bone) { return Bone.Name == Socket.Bone; }))
        {
            OutError = "The socket \"" + Socket.Name + "\" names the bone \"" + Socket.Bone + "\", which the skeleton does not have.";
            return false;
        }

    std::vector<Transform> Reference(NewBones.size());
    // Going through NewOrder guarantees that the parent's entry is filled before a child composes
    // onto it. Unturned and unscaled, a root at X = 10 with a child at local X = 5 puts the child
    // at 15.
    for (int32_t Bone : NewOrder)
    {
        const SkeletonBone& Each = NewBones[static_cast<size_t>(Bone)];
        Reference[static_cast<size_t>(Bone)] = Each.Parent < 0 ? Each.LocalReference : Reference[static_cast<size_t>(Each.Parent)].Compose(Each.LocalReference);
    }
    // The greatest distance from a bone's reference origin to a vertex it has weight on. A bone at
    // X = 10 with vertices at 12 and 7 on its axis gets 3; a bone without vertices keeps 0.
    std::vector<double> Reach(NewBones.size(), 0.0);
    // Starts inside out so that the first point sets both corners. There is at least one bone, so
    // the box is filled even for a mesh without sections.
    Vector3 Low{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    Vector3 High = -Low;
    for (const Transform& Bone : Reference)
    {
        Low = Min(Low, Bone.Location);
        High = Max(High, Bone.Location);
    }
    for (const SkeletalMeshSection& Section : NewSections)
        for (size_t Vertex = 0; Vertex < Section.Surface.Vertices.size(); ++Vertex)
        {
            const Vector3& Point = Section.Surface.Vertices[Vertex];
            Low = Min(Low, Point);
            High = Max(High, Point);
            const SkinInfluence& Influence = Section.Influences[Vertex];
            for (size_t Slot = 0; Slot < Influence.Weights.size(); ++Slot)
                if (Influence.Weights[Slot] > 0.0f)
                {
                    const size_t Bone = static_cast<size_t>(Influence.Bones[Slot]);
                    Reach[Bone] = std::max(Reach[Bone], (Point - Reference[Bone].Location).Length());
                }
        }

    InverseReference.clear();
    // Stored by bone index, not in evaluation order, so that it lines up with Bones and with the
    // component's pose arrays.
    for (const Transform& Bone : Reference)
        InverseReference.push_back(SkinMatrix::InverseOf(Bone));
    Bones = std::move(NewBones);
    Order = std::move(NewOrder);
    ReferenceComponent = std::move(Reference);
    Sections = std::move(NewSections);
    Sockets = std::move(NewSockets);
    BoneReach = std::move(Reach);
    ReferenceMin = Low;
    ReferenceMax = High;
    MeshRevision = NewMeshRevision();
    bBuilt = true;
    // Forgets an earlier failed load, so a mesh built directly after one carries no old message.
    LoadError.clear();
    return true;
}

bool SkeletalMesh::EnsureBuilt(std::string& OutError)
{
    if (bBuilt)
        return true;
    // A failure is remembered in LoadError, and while it stands later calls return the same
    // message without reading the file again. The fallback sentence guarantees that a failed read
    // never leaves the message empty, which would cause another try.
    if (LoadError.empty() && !ReadContentFile(LoadError) && LoadError.empty())
        LoadError = "The skeletal mesh " + GetPath() + " could not be read.";
    OutError = LoadError;
    return bBuilt;
}

int32_t SkeletalMesh::FindBone(std::string_view Name) const
{
    // With duplicate names the lowest index wins, and an empty name finds the first unnamed bone.
    // The -1 for no match must be tested before indexing.
    for (size_t Index = 0; Index < Bones.size(); ++Index)
        if (Bones[Index].Name == Name)
            return static_cast<int32_t>(Index);
    return -1;
}

int32_t SkeletalMesh::FindMaterialSlot(std::string_view SlotName) const
{
    // The result is a section index, the same number the component takes to show or hide a
    // section. When sections share a slot name, only the first is found.
    for (size_t Index = 0; Index < Sections.size(); ++Index)
        if (Sections[Index].SlotName == SlotName)
            return static_cast<int32_t>(Index);
    return -1;
}

int32_t SkeletalMesh::GetTriangleCount() const
{
    // Adds up corners and divides once; this is exact because the build accepts only index counts
    // that are multiples of three.
    size_t Corners = 0;
    for (const SkeletalMeshSection& Section : Sections)
        Corners += Section.Surface.Triangles.size();
    return static_cast<int32_t>(Corners / 3);
}
}
