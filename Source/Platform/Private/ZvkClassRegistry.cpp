/*
 * Gathers descriptions of classes and structs, answers lookups by name, and converts property
 * values to and from JSON. CompiledInRecord objects queue themselves in the registry when they are
 * constructed. ProcessRecords() later runs their build functions, each with a PackageBuilder, and
 * adds what they describe to the lists that FindClass() and FindStruct() search. Lookups therefore
 * see nothing of a record until ProcessRecords() has run after its construction.
 */
#include "Platform/Public/Objects/ZvkClassRegistry.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

namespace hv
{
namespace
{
const std::string EngineScriptPackage = "/Script/Engine";

// Accepts the bare name or Package.Name, ignoring case. The length test comes first so that the
// index of the dot is in range: for "/Script/Engine" and "Actor" the path has 14 + 1 + 5 = 20
// characters, with the dot at index 14.
bool MatchesPathOrName(std::string_view PathOrName, const std::string& Package, const std::string& Name)
{
    if (hv::ZvkEqualsIgnoreCase(PathOrName, Name))
        return true;
    return PathOrName.size() == Package.size() + 1 + Name.size() && hv::ZvkStartsWithIgnoreCase(PathOrName, Package) &&
           PathOrName[Package.size()] == '.' && hv::ZvkEqualsIgnoreCase(PathOrName.substr(Package.size() + 1), Name);
}

// A text with a dot is taken as a full path, so its first match is the answer. A bare name has to
// be unique: if it fits entries in two packages the result is null, not whichever was registered
// first.
template <class Info>
const Info* FindByPathOrName(const std::vector<const Info*>& Entries, std::string_view PathOrName)
{
    const Info* Found = nullptr;
    for (const Info* Entry : Entries)
    {
        if (!MatchesPathOrName(PathOrName, Entry->GetPackage(), Entry->GetName()))
            continue;
        if (PathOrName.find('.') != std::string_view::npos)
            return Entry;
        if (Found)
            return nullptr;
        Found = Entry;
    }
    return Found;
}
}

// Builds names such as "int32" for signed and 4 bytes, or "uint16" for unsigned and 2 bytes.
std::string IntegerTypeText(bool bSigned, size_t Bytes)
{
    return std::string(bSigned ? "int" : "uint") + std::to_string(Bytes * 8);
}

// Reads a whole number as sign and magnitude, so that one routine covers the ranges of both
// int64_t and uint64_t. Minimum bounds negative values and Maximum the others. A floating-point
// number is refused, even 2.0. The outputs may have been written on failure too, so they count
// only when the result is true.
bool IntegerFromJson(const hv::FZvkJson& Json, int64_t Minimum, uint64_t Maximum, bool& bNegative, uint64_t& OutMagnitude, std::string& OutError)
{
    bool bInRange = false;
    // Tested first because is_number_integer() also holds for unsigned values, and one above the
    // int64_t maximum would not survive the signed read.
    if (Json.is_number_unsigned())
    {
        OutMagnitude = Json.get<uint64_t>();
        bNegative = false;
        bInRange = OutMagnitude <= Maximum;
    }
    else if (Json.is_number_integer())
    {
        const int64_t Value = Json.get<int64_t>();
        bNegative = Value < 0;
        // Negating the lowest int64_t directly would overflow, so 1 is added before the negation
        // and again after it: -128 becomes -(-127) = 127, then 128.
        OutMagnitude = bNegative ? static_cast<uint64_t>(-(Value + 1)) + 1 : static_cast<uint64_t>(Value);
        bInRange = bNegative ? Value >= Minimum : OutMagnitude <= Maximum;
    }
    else
    {
        OutError = "an integer property takes a whole number";
        return false;
    }
    if (!bInRange)
        OutError = "the number is out of the property's range";
    return bInRange;
}

// Turns an object's name into a pointer. JSON null is a valid value and gives a null object with
// success. An unknown name, or an object that is not of the Required class, is an error, and
// OutObject is then null. Without a FindObject function in the context, every name counts as
// unknown.
bool ResolveObjectReference(const hv::FZvkJson& Json, const PropertyContext& Context, const ClassInfo* Required, Object*& OutObject,
                            std::string& OutError)
{
    OutObject = nullptr;
    if (Json.is_null())
        return true;
    if (!Json.is_string())
    {
        OutError = "an object reference takes the name of an object";
        return false;
    }
    const std::string Name = Json.get<std::string>();
    Object* Found = Context.FindObject ? Context.FindObject(Name) : nullptr;
    if (!Found)
    {
        OutError = "no object is named \"" + Name + "\"";
        return false;
    }
    if (!Found->IsA(Required))
    {
        OutError = "\"" + Name + "\" is no " + Required->GetName();
        return false;
    }
    OutObject = Found;
    return true;
}

hv::FZvkJson ObjectReferenceJson(const Object* Target)
{
    return Target ? hv::FZvkJson(Target->GetName()) : hv::FZvkJson(nullptr);
}

// Writes the members named in the JSON and leaves the others as they were. Members are written as
// they are met, so after a failure those before the bad one keep their new values; a caller that
// needs all or nothing must work on a copy.
bool StructFromJson(const StructInfo* Struct, void* Value, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError)
{
    if (!Json.is_object())
    {
        OutError = "a struct property takes a JSON object";
        return false;
    }
    for (const auto& [Key, Item] : Json.items())
    {
        const PropertyInfo* Property = Struct->FindProperty(Key);
        if (!Property)
        {
            OutError = Struct->GetName() + " has no member " + Key;
            return false;
        }
        if (!Property->Write(Value, Item, Context, OutError))
            return false;
    }
    return true;
}

hv::FZvkJson StructToJson(const StructInfo* Struct, const void* Value)
{
    hv::FZvkJson Members = hv::FZvkJson::object();
    for (const PropertyInfo& Property : Struct->GetProperties())
        Members[Property.Name] = Property.Read(Value);
    return Members;
}

bool PropertyInfo::SetFromJson(Object* Target, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError) const
{
    if (!Write)
    {
        OutError = "the property " + Name + " is read-only";
        return false;
    }
    return Write(Target, Json, Context, OutError);
}

hv::FZvkJson PropertyInfo::GetAsJson(const Object* Target) const
{
    return Read(Target);
}

std::string FunctionInfo::Invoke(Object* Target, std::string_view ArgumentText) const
{
    ExecWords Words(ArgumentText);
    std::string Result;
    Thunk(Target, Words, Result);
    return Result;
}

// The nearest class up the parent chain with a config name of its own decides, so a subclass
// inherits the name unless it sets one. If none has one, this class's empty member is returned,
// which keeps the reference valid.
const std::string& ClassInfo::GetConfigName() const
{
    for (const ClassInfo* Class = this; Class; Class = Class->Parent)
        if (!Class->ConfigName.empty())
            return Class->ConfigName;
    return ConfigName;
}

// A class counts as a child of itself; a null Other gives false.
bool ClassInfo::IsChildOf(const ClassInfo* Other) const
{
    for (const ClassInfo* Class = this; Class; Class = Class->Parent)
        if (Class == Other)
            return true;
    return false;
}

// Searches this class before its parents, so a property declared again hides the inherited one.
// Case matters here, while FindFunction() ignores it; RegisterClass() looks for duplicates by the
// same two rules.
const PropertyInfo* ClassInfo::FindProperty(std::string_view PropertyName) const
{
    for (const ClassInfo* Class = this; Class; Class = Class->Parent)
        for (const PropertyInfo& Property : Class->Properties)
            if (Property.Name == PropertyName)
                return &Property;
    return nullptr;
}

const FunctionInfo* ClassInfo::FindFunction(std::string_view FunctionName) const
{
    for (const ClassInfo* Class = this; Class; Class = Class->Parent)
        for (const FunctionInfo& Function : Class->Functions)
            if (hv::ZvkEqualsIgnoreCase(Function.Name, FunctionName))
                return &Function;
    return nullptr;
}

// Gives null for a class that cannot be constructed, so the caller has to test the result.
std::unique_ptr<Object> ClassInfo::Construct(Object* Outer, std::string ObjectName) const
{
    if (!CanConstruct())
        return nullptr;
    return Factory(Outer, std::move(ObjectName));
}

const PropertyInfo* StructInfo::FindProperty(std::string_view PropertyName) const
{
    for (const PropertyInfo& Property : Properties)
        if (Property.Name == PropertyName)
            return &Property;
    return nullptr;
}

// A second registration is noted but not refused: the description takes the new name, and the
// error waits in Info.Errors until RegisterClass() collects it. The registry goes on to keep the
// address of Info, so Info must outlive its use there.
void PackageBuilder::BeginClass(ClassInfo& Info, std::string Name)
{
    if (Info.bRegistered || !Info.Name.empty())
        Info.Errors.push_back("The class " + Name + " is registered twice.");
    Info.Name = std::move(Name);
    Info.Package = Package;
    Info.RecordNumber = RecordNumber;
    Classes.push_back(&Info);
}

void PackageBuilder::BeginStruct(StructInfo& Info, std::string Name)
{
    if (Info.bRegistered || !Info.Name.empty())
        Info.Errors.push_back("The struct " + Name + " is registered twice.");
    Info.Name = std::move(Name);
    Info.Package = Package;
    Structs.push_back(&Info);
}

// Only queues the record. Its build function waits for ProcessRecords(), because static objects it
// relies on may not be constructed yet at this point.
CompiledInRecord::CompiledInRecord(int InNumber, std::string InPackage, BuildFunction InBuild)
    : Number(InNumber), Package(std::move(InPackage)), Build(InBuild)
{
    ClassRegistry::Get().AddRecord(this);
}

// Takes the pointer out of the queue so that ProcessRecords() cannot meet a destroyed record.
// Classes the record has already built stay registered.
CompiledInRecord::~CompiledInRecord()
{
    ClassRegistry::Get().RemoveRecord(this);
}

ClassRegistry& ClassRegistry::Get()
{
    // Never destroyed: static registrars may outlive any other static.
    static ClassRegistry* Registry = new ClassRegistry();
    return *Registry;
}

void ClassRegistry::AddRecord(CompiledInRecord* Record)
{
    Pending.push_back(Record);
}

void ClassRegistry::RemoveRecord(CompiledInRecord* Record)
{
    Pending.erase(std::remove(Pending.begin(), Pending.end(), Record), Pending.end());
}

// Reports each problem it finds and registers the class all the same. The bRegistered flag keeps a
// class that comes a second time from being listed twice.
void ClassRegistry::RegisterClass(ClassInfo& Info, std::vector<std::string>& OutErrors)
{
    for (const std::string& Error : Info.Errors)
        OutErrors.push_back(Error);
    Info.Errors.clear();
    for (const ClassInfo* Existing : Classes)
        if (Existing != &Info && hv::ZvkEqualsIgnoreCase(Existing->GetPathName(), Info.GetPathName()))
            OutErrors.push_back("Two classes are named " + Info.GetPathName() + ".");
    // Only the class's own functions are compared, so declaring an inherited name again is no
    // error.
    for (size_t A = 0; A < Info.Functions.size(); ++A)
        for (size_t B = A + 1; B < Info.Functions.size(); ++B)
            if (hv::ZvkEqualsIgnoreCase(Info.Functions[A].Name, Info.Functions[B].Name))
                OutErrors.push_back("The class " + Info.Name + " declares the function " + Info.Functions[A].Name + " twice.");
    for (size_t A = 0; A < Info.Properties.size(); ++A)
        for (size_t B = A + 1; B < Info.Properties.size(); ++B)
            if (Info.Properties[A].Name == Info.Properties[B].Name)
                OutErrors.push_back("The class " + Info.Name + " declares the property " + Info.Properties[A].Name + " twice.");
    // A parent has to come earlier in the build order: in a package that sorts before, in a record
    // with a lower number, or earlier within the same record.
    if (Info.Parent && !Info.Parent->IsRegistered())
        OutErrors.push_back("The class " + Info.Name + " is registered before its parent.");
    if (!Info.bRegistered)
    {
        Info.bRegistered = true;
        Classes.push_back(&Info);
    }
}

// May be called repeatedly: records already built are skipped, so a later call handles just those
// added since. Of all the errors only the first is reported, and nothing is rolled back. A call
// after a failed one returns true if it meets no new problem.
bool ClassRegistry::ProcessRecords(std::string& OutError)
{
    std::vector<std::string> Errors;
    auto BuildRecord = [&](const std::string& Package, int Number, CompiledInRecord::BuildFunction Build) {
        PackageBuilder Builder(Package, Number);
        Build(Builder);
        ProcessedRecord Done{Package, Number, {}, {}};
        for (ClassInfo* Class : Builder.GetClasses())
        {
            RegisterClass(*Class, Errors);
            Done.ClassNames.push_back(Class->GetName());
        }
        for (StructInfo* Struct : Builder.GetStructs())
        {
            for (const std::string& Error : Struct->Errors)
                Errors.push_back(Error);
            Struct->Errors.clear();
            if (!Struct->bRegistered)
            {
                Struct->bRegistered = true;
                Structs.push_back(Struct);
            }
            Done.StructNames.push_back(Struct->GetName());
        }
        Processed.push_back(std::move(Done));
    };

    if (!bEngineClassesBuilt)
    {
        bEngineClassesBuilt = true;
        // The engine's classes are built ahead of the pending records, so classes in those can
        // name them as parents.
        BuildRecord(EngineScriptPackage, 0, &BuildEngineClassRecords);
    }

    // Building from a separate list lets a build function queue further records without disturbing
    // the loop below; those wait for the next call.
    std::vector<CompiledInRecord*> Ready;
    for (CompiledInRecord* Record : Pending)
        if (!Record->bProcessed)
            Ready.push_back(Record);
    // Static objects in different source files are constructed in no fixed order. Sorting by
    // package and then number gives a stable build order, and puts records with equal keys side by
    // side for the duplicate test.
    std::stable_sort(Ready.begin(), Ready.end(), [](const CompiledInRecord* A, const CompiledInRecord* B) {
        return A->Package != B->Package ? A->Package < B->Package : A->Number < B->Number;
    });
    for (size_t Index = 0; Index < Ready.size(); ++Index)
    {
        CompiledInRecord* Record = Ready[Index];
        if (Index > 0 && Ready[Index - 1]->Package == Record->Package && Ready[Index - 1]->Number == Record->Number)
            Errors.push_back("Two registration records of " + Record->Package + " carry the number " + std::to_string(Record->Number) + ".");
        Record->bProcessed = true;
        BuildRecord(Record->Package, Record->Number, Record->Build);
    }

    if (Errors.empty())
        return true;
    OutError = Errors.front();
    return false;
}

const ClassInfo* ClassRegistry::FindClass(std::string_view PathOrName) const
{
    return FindByPathOrName(Classes, PathOrName);
}

const StructInfo* ClassRegistry::FindStruct(std::string_view PathOrName) const
{
    return FindByPathOrName(Structs, PathOrName);
}

// True once one record of the package has been processed. Unlike class lookups, this compares with
// case.
bool ClassRegistry::IsPackageRegistered(std::string_view Package) const
{
    return std::any_of(Processed.begin(), Processed.end(), [&](const ProcessedRecord& Record) { return Record.Package == Package; });
}
}
