/*
 * Fills a world with the actors listed in a JSON map. Loading runs in three passes: spawn the
 * actors with construction deferred, set their properties, then finish the spawning. Splitting
 * them lets a property name an actor that stands later in the list, and lets construction see the
 * values from the map. When an entry fails in the first two passes, the actors spawned so far are
 * destroyed and the load returns false with a message.
 */
#include "Platform/Public/Objects/ZvkStartupMap.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace hv
{
namespace
{
// 16,777,216 bytes.
constexpr int64_t MaxMapBytes = 16 * 1024 * 1024;

// A missing key is no error and leaves Out as it was, so the caller sets the defaults. The types
// are checked before Out is written, so a bad list changes nothing.
bool ReadVector(const hv::FZvkJson& Entry, const char* Key, double Out[3], std::string& OutError, const std::string& Label)
{
    if (!Entry.contains(Key))
        return true;
    const hv::FZvkJson& Value = Entry[Key];
    if (!Value.is_array() || Value.size() != 3 || !Value[0].is_number() || !Value[1].is_number() || !Value[2].is_number())
    {
        OutError = "The " + std::string(Key) + " of " + Label + " is no list of three numbers.";
        return false;
    }
    for (int Axis = 0; Axis < 3; ++Axis)
        Out[Axis] = Value[static_cast<size_t>(Axis)].get<double>();
    return true;
}

// An actor spawned but not finished. Entry points into the parsed map, which must therefore
// outlive the list.
struct PendingActor
{
    Handle<Actor> Spawned;
    const hv::FZvkJson* Entry;
    std::string Label;
};

bool SpawnEntry(World& Into, const hv::FZvkJson& Entry, size_t Index, std::vector<PendingActor>& Pending, std::string& OutError)
{
    // Messages count from 1, so the first entry is "actor 1" until a name replaces the label.
    std::string Label = "actor " + std::to_string(Index + 1);
    if (!Entry.is_object() || !Entry.contains("class") || !Entry["class"].is_string())
    {
        OutError = "The start-up map's " + Label + " names no class.";
        return false;
    }
    SpawnParameters Parameters;
    // FinishSpawning must follow, once the properties are in place.
    Parameters.bDeferConstruction = true;
    if (Entry.contains("name"))
    {
        if (!Entry["name"].is_string() || Entry["name"].get<std::string>().empty())
        {
            OutError = "The name of the start-up map's " + Label + " is no text.";
            return false;
        }
        Parameters.Name = Entry["name"].get<std::string>();
        Label = "\"" + Parameters.Name + "\"";
    }
    const std::string ClassName = Entry["class"].get<std::string>();
    const ClassInfo* Class = ClassRegistry::Get().FindClass(ClassName);
    if (!Class)
    {
        OutError = "The start-up map names the unknown class \"" + ClassName + "\".";
        return false;
    }
    // Checked before spawning, so a refused class leaves nothing to take back.
    if (Class->HasFlags(ClassNotPlaceable))
    {
        OutError = "The class " + Class->GetName() + " cannot stand in a map.";
        return false;
    }
    double Location[3] = {0, 0, 0};
    double Rotation[3] = {0, 0, 0};
    if (!ReadVector(Entry, "location", Location, OutError, Label) || !ReadVector(Entry, "rotation", Rotation, OutError, Label))
        return false;
    const Transform Where({Location[0], Location[1], Location[2]}, {Rotation[0], Rotation[1], Rotation[2]});
    std::string Error;
    Actor* Spawned = Into.SpawnActor(Class, Parameters, Where, Error);
    if (!Spawned)
    {
        OutError = "The start-up map's " + Label + " cannot be spawned: " + Error;
        return false;
    }
    // Listed as soon as it exists, so a failure in a later entry can still find and destroy it.
    Pending.push_back({Spawned, &Entry, Label});
    return true;
}

// Sets the properties in turn and stops at the first that is unknown, not editable or rejected.
// Those set before it keep their values; LoadStartupMap discards the actor anyway.
bool ApplyProperties(World& Into, const PendingActor& Item, std::string& OutError)
{
    if (!Item.Entry->contains("properties"))
        return true;
    const hv::FZvkJson& Properties = (*Item.Entry)["properties"];
    if (!Properties.is_object())
    {
        OutError = "The properties of " + Item.Label + " are no JSON object.";
        return false;
    }
    PropertyContext Context;
    // Lets a value refer to another actor by name. The world is searched, so actors that were
    // there before the map was loaded can be found too.
    Context.FindObject = [&Into](std::string_view Name) -> Object* { return Into.FindActorByName(Name); };
    Actor* Target = Item.Spawned.Get();
    for (const auto& [Name, Value] : Properties.items())
    {
        const PropertyInfo* Property = Target->GetClass()->FindProperty(Name);
        if (!Property)
        {
            OutError = "The class " + Target->GetClass()->GetName() + " has no property " + Name + ".";
            return false;
        }
        if (!Property->IsEditable())
        {
            OutError = "The property " + Name + " of " + Target->GetClass()->GetName() + " cannot be set in a map.";
            return false;
        }
        std::string Error;
        if (!Property->SetFromJson(Target, Value, Context, Error))
        {
            OutError = "The property " + Name + " of " + Item.Label + " cannot be set: " + Error + ".";
            return false;
        }
    }
    return true;
}

// The first loop must end before the second begins, or a reference to a later actor would find
// nothing.
bool LoadEntries(World& Into, const hv::FZvkJson& Map, std::vector<PendingActor>& Pending, std::string& OutError)
{
    if (!Map.is_object() || !Map.contains("actors") || !Map["actors"].is_array())
    {
        OutError = "The start-up map holds no list of actors.";
        return false;
    }
    const hv::FZvkJson& Actors = Map["actors"];
    for (size_t Index = 0; Index < Actors.size(); ++Index)
        if (!SpawnEntry(Into, Actors[Index], Index, Pending, OutError))
            return false;
    for (const PendingActor& Item : Pending)
        if (!ApplyProperties(Into, Item, OutError))
            return false;
    return true;
}
}

// Map is declared here because the pending entries point into it until the load ends.
bool LoadStartupMap(World& Into, std::string_view JsonText, std::string& OutError)
{
    hv::FZvkJson Map;
    if (!hv::ZvkParseJson(JsonText, Map))
    {
        OutError = "The start-up map is no valid JSON.";
        return false;
    }
    std::vector<PendingActor> Pending;
    if (!LoadEntries(Into, Map, Pending, OutError))
    {
        // Handles are asked again, since an actor may be gone by now. Actors that were not spawned
        // by this load are left alone.
        for (const PendingActor& Item : Pending)
            if (Actor* Spawned = Item.Spawned.Get())
                Spawned->Destroy();
        // Clears the destroyed actors out before returning, instead of leaving that to a later
        // flush.
        Into.FlushDestroyed();
        return false;
    }
    // Starts after the last property is set, so construction of one actor can meet the others with
    // their map values.
    for (const PendingActor& Item : Pending)
        Into.FinishSpawning(Item.Spawned.Get());
    return true;
}

// Reads the file within the size limit and passes its text on; the world is untouched when reading
// fails.
bool LoadStartupMapFile(World& Into, const std::string& Path, std::string& OutError)
{
    std::vector<uint8_t> Bytes;
    switch (hv::ZvkReadFile(Path, MaxMapBytes, Bytes))
    {
    case hv::EZvkFileRead::Read:
        break;
    case hv::EZvkFileRead::Missing:
        OutError = "The start-up map " + Path + " does not exist.";
        return false;
    case hv::EZvkFileRead::TooLarge:
        OutError = "The start-up map " + Path + " is too large.";
        return false;
    case hv::EZvkFileRead::Failed:
        OutError = "The start-up map " + Path + " cannot be read.";
        return false;
    }
    // The bytes carry no terminating zero, so the view takes its length from the vector.
    return LoadStartupMap(Into, std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), OutError);
}
}
