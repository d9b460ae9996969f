/*
 * Reads a skeletal mesh from its JSON content file and passes it to Build. Small readers turn
 * lists of numbers into vectors, transforms and sections, ReadMesh gathers them into local lists,
 * and ReadContentFile adds the mesh's name to whatever problem comes back. The readers check shape
 * and type, while ranges, parents and weight sums are left to Build; a number that cannot serve as
 * an index is passed on as -1 for it to judge.
 */
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/World/ZvkAnimation.h"

// A skeletal mesh's content file:
//   {"bones": [{"name", "parent", "location": [x, y, z], "rotation": [x, y, z, w], "scale": [x, y, z]}],
//    "sections": [{"slot", "positions": [x, y, z, ...], "normals", "uvs": [u, v, ...], "indices",
//                  "bones": [four per vertex], "weights": [four per vertex]}],
//    "sockets": [{"name", "bone", "location", "rotation"}]}

namespace hv
{
namespace
{
// 64 shifted by 20 is 67108864 bytes. The message in ReadContentFile spells this limit out, so
// change both together.
constexpr int64_t MaxSkeletalMeshFileBytes = int64_t(64) << 20;

bool ReadNumbers(const FZvkJson& Owner, const char* Key, size_t Group, std::vector<double>& Out, std::string& OutError)
{
    Out.clear();
    const auto Found = Owner.find(Key);
    // A missing key is no error and leaves Out empty. Callers decide whether that is acceptable:
    // transforms keep their defaults, while a section still needs bones and weights to match its
    // positions.
    if (Found == Owner.end())
        return true;
    // Counts single numbers, so seven positions in groups of three are refused. An empty list
    // passes and looks the same as a missing key.
    if (!Found->is_array() || Found->size() % Group != 0)
    {
        OutError = std::string("its \"") + Key + "\" is not a list of numbers in groups of " + std::to_string(Group) + ".";
        return false;
    }
    for (const FZvkJson& Value : *Found)
    {
        if (!Value.is_number())
        {
            OutError = std::string("its \"") + Key + "\" holds something that is not a number.";
            return false;
        }
        Out.push_back(Value.get<double>());
    }
    return true;
}

bool ReadVector(const FZvkJson& Owner, const char* Key, Vector3& InOut, std::string& OutError)
{
    std::vector<double> Numbers;
    if (!ReadNumbers(Owner, Key, 3, Numbers, OutError))
        return false;
    // A missing or empty list leaves InOut as the caller set it, which is how an absent scale
    // keeps the default. Six numbers pass the grouping test but are refused here.
    if (Numbers.size() == 3)
        InOut = {Numbers[0], Numbers[1], Numbers[2]};
    else if (!Numbers.empty())
    {
        OutError = std::string("its \"") + Key + "\" is not three numbers.";
        return false;
    }
    return true;
}

bool ReadTransform(const FZvkJson& Owner, Transform& Out, std::string& OutError)
{
    // The rotation is read in the order x, y, z, w and stored as given, without normalising. On
    // failure Out may already hold a new location or scale, so callers drop it.
    std::vector<double> Rotation;
    if (!ReadVector(Owner, "location", Out.Location, OutError) || !ReadVector(Owner, "scale", Out.Scale, OutError) ||
        !ReadNumbers(Owner, "rotation", 4, Rotation, OutError))
        return false;
    if (Rotation.size() == 4)
        Out.Rotation = {Rotation[0], Rotation[1], Rotation[2], Rotation[3]};
    else if (!Rotation.empty())
    {
        OutError = "its \"rotation\" is not four numbers.";
        return false;
    }
    return true;
}

std::string TextOf(const FZvkJson& Owner, const char* Key)
{
    // A missing key and a value of another type both give an empty string, so a nameless bone is
    // not an error here.
    const auto Found = Owner.find(Key);
    return Found != Owner.end() && Found->is_string() ? Found->get<std::string>() : std::string();
}

bool ReadSection(const FZvkJson& Json, SkeletalMeshSection& Out, std::string& OutError)
{
    std::vector<double> Positions, Normals, Uvs, Indices, Bones, Weights;
    if (!ReadNumbers(Json, "positions", 3, Positions, OutError) || !ReadNumbers(Json, "normals", 3, Normals, OutError) ||
        !ReadNumbers(Json, "uvs", 2, Uvs, OutError) || !ReadNumbers(Json, "indices", 3, Indices, OutError) ||
        !ReadNumbers(Json, "bones", 4, Bones, OutError) || !ReadNumbers(Json, "weights", 4, Weights, OutError))
        return false;
    const size_t Vertices = Positions.size() / 3;
    // Each vertex needs exactly four bones and four weights, with unused slots padded by zero
    // weights: two vertices take eight of each. The loop below indexes by this rule. Counts of
    // normals and UVs are not compared.
    if (Bones.size() != Vertices * 4 || Weights.size() != Vertices * 4)
    {
        OutError = "its \"bones\" and \"weights\" do not give four entries for each of its " + std::to_string(Vertices) + " vertices.";
        return false;
    }
    Out.SlotName = TextOf(Json, "slot");
    for (size_t Index = 0; Index + 2 < Positions.size(); Index += 3)
        Out.Surface.Vertices.push_back({Positions[Index], Positions[Index + 1], Positions[Index + 2]});
    for (size_t Index = 0; Index + 2 < Normals.size(); Index += 3)
        Out.Surface.Normals.push_back({Normals[Index], Normals[Index + 1], Normals[Index + 2]});
    for (size_t Index = 0; Index + 1 < Uvs.size(); Index += 2)
        Out.Surface.UV0.push_back({Uvs[Index], Uvs[Index + 1]});
    for (double Index : Indices)
        // Out of range and fractional indices are refused by the build.
        Out.Surface.Triangles.push_back(Index >= -1.0 && Index <= 2147483647.0 && Index == static_cast<double>(static_cast<int64_t>(Index))
                                            ? static_cast<int32_t>(Index)
                                            : -1);
    Out.Influences.resize(Vertices);
    for (size_t Vertex = 0; Vertex < Vertices; ++Vertex)
        for (size_t Slot = 0; Slot < 4; ++Slot)
        {
            const double Bone = Bones[Vertex * 4 + Slot];
            // The same conversion for bones, but here a -1 is refused by the build only if its
            // weight is positive. A slot with weight 0 may therefore hold any number.
            Out.Influences[Vertex].Bones[Slot] = Bone >= 0.0 && Bone < 1e9 && Bone == static_cast<double>(static_cast<int64_t>(Bone)) ? static_cast<int32_t>(Bone) : -1;
            Out.Influences[Vertex].Weights[Slot] = static_cast<float>(Weights[Vertex * 4 + Slot]);
        }
    return true;
}

bool ReadMesh(const FZvkJson& Root, std::vector<SkeletonBone>& Bones, std::vector<SkeletalMeshSection>& Sections, std::vector<MeshSocket>& Sockets,
              std::string& OutError)
{
    // Returns a pointer into Root, valid while Root lives and is not changed, or null if the key
    // is missing or not a list.
    const auto List = [&](const char* Key) -> const FZvkJson* {
        const auto Found = Root.find(Key);
        return Found != Root.end() && Found->is_array() ? &*Found : nullptr;
    };
    const FZvkJson* BoneList = List("bones");
    // Only the bones are required; without sections or sockets those lists stay empty. An empty
    // bone list passes here and is refused by Build.
    if (!Root.is_object() || !BoneList)
    {
        OutError = "it has no list of \"bones\".";
        return false;
    }
    for (const FZvkJson& Each : *BoneList)
    {
        SkeletonBone Bone;
        Bone.Name = TextOf(Each, "name");
        const auto Parent = Each.find("parent");
        // A parent that is missing or not an integer makes the bone a root. Integers go on as they
        // are, so a child may be listed before its parent; Build checks the range and sorts.
        Bone.Parent = Parent != Each.end() && Parent->is_number_integer() ? Parent->get<int32_t>() : -1;
        std::string Problem;
        if (!Each.is_object() || !ReadTransform(Each, Bone.LocalReference, Problem))
        {
            // Only finished bones are in the list, so its size is the index of the one that
            // failed. An empty Problem means that the object test failed, as the readers put a
            // text there when they refuse.
            OutError = "bone " + std::to_string(Bones.size()) + ": " + (Problem.empty() ? "it is not an object." : Problem);
            return false;
        }
        Bones.push_back(std::move(Bone));
    }
    if (const FZvkJson* SectionList = List("sections"))
        for (const FZvkJson& Each : *SectionList)
        {
            SkeletalMeshSection Section;
            std::string Problem;
            if (!Each.is_object() || !ReadSection(Each, Section, Problem))
            {
                OutError = "section " + std::to_string(Sections.size()) + ": " + (Problem.empty() ? "it is not an object." : Problem);
                return false;
            }
            Sections.push_back(std::move(Section));
        }
    if (const FZvkJson* SocketList = List("sockets"))
        for (const FZvkJson& Each : *SocketList)
        {
            MeshSocket Socket{TextOf(Each, "name"), TextOf(Each, "bone"), {}};
            std::string Problem;
            // Shares the bones' transform reader, so a socket may have a scale as well.
            if (!Each.is_object() || !ReadTransform(Each, Socket.Relative, Problem))
            {
                OutError = "socket " + std::to_string(Sockets.size()) + ": " + (Problem.empty() ? "it is not an object." : Problem);
                return false;
            }
            Sockets.push_back(std::move(Socket));
        }
    return true;
}
}

bool SkeletalMesh::ReadContentFile(std::string& OutError)
{
    const std::string File = AssetRegistry::ContentFileFor(GetPath());
    const std::string Named = "The skeletal mesh " + GetPath();
    // Each failure below writes a full sentence to OutError. EnsureBuilt passes its LoadError here
    // and counts on that text to remember the failure.
    if (File.empty())
    {
        OutError = Named + " has no file in the content folder.";
        return false;
    }
    std::vector<uint8_t> Bytes;
    // A file over the limit and one that cannot be read end in the same message, as only a
    // complete read goes on.
    if (ZvkReadFile(File, MaxSkeletalMeshFileBytes, Bytes) != EZvkFileRead::Read)
    {
        OutError = Named + " cannot be read from " + File + " or is larger than 64 MiB.";
        return false;
    }
    FZvkJson Root;
    // The bytes have no terminating zero, so the length is passed with them.
    if (!ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Root))
    {
        OutError = Named + " is not valid JSON (" + File + ").";
        return false;
    }
    std::vector<SkeletonBone> NewBones;
    std::vector<SkeletalMeshSection> NewSections;
    std::vector<MeshSocket> NewSockets;
    std::string Problem;
    if (!ReadMesh(Root, NewBones, NewSections, NewSockets, Problem))
    {
        OutError = Named + " cannot be used: " + Problem;
        return false;
    }
    // The lists are locals handed over whole, so a file that fails earlier has not touched the
    // mesh. Build reports into Problem so that its sentence can follow the mesh's name.
    if (!Build(std::move(NewBones), std::move(NewSections), std::move(NewSockets), Problem))
    {
        OutError = Named + " cannot be used: " + Problem;
        return false;
    }
    return true;
}
}
