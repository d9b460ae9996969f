/*
 * Compares declared reflection tables with what the class registry holds and turns each difference
 * into a sentence. The three binders follow one pattern: look up a row, list it as unbound and
 * move on if it is absent, otherwise list it as bound and check its attributes one by one. Types
 * are brought to a common spelling first, the declared one by ZvkRegistryTypeOf and the registry's
 * by ZvkComparableRegistryType. Functions and properties are then checked the other way round, for
 * entries the table lacks, and for order. Tables, classes and registry are only read; results go
 * into the returned report.
 */
#include "Game/Pawn/Reflection/Tests/ZvkReflectionBinding.h"

#include "Platform/Public/Objects/ZvkClassRegistry.h"

#include <algorithm>
#include <utility>

namespace
{
// Engine classes whose platform stand-in carries another name.
constexpr std::pair<std::string_view, std::string_view> PlatformClassNames[] = {
    {"GameModeBase", "GameMode"},
};

// Strips spaces only; tabs and other white space stay. For " A " First and Last are both 1, so one
// character is kept.
std::string Trim(std::string_view Text)
{
    const size_t First = Text.find_first_not_of(' ');
    // Empty or all-blank text has no first character to keep, and passing npos to substr would
    // throw.
    if (First == std::string_view::npos)
        return {};
    const size_t Last = Text.find_last_not_of(' ');
    return std::string(Text.substr(First, Last - First + 1));
}

// The inside of Outer<...>, or nothing when Text is not of that form.
bool Unwrap(std::string_view Text, std::string_view Outer, std::string& OutInside)
{
    // The length check comes first so that the index behind Outer stays in range. Requiring '<'
    // directly after Outer keeps a longer name such as TArrayView<...> from passing as TArray.
    // OutInside is left untouched when this returns false.
    if (Text.size() < Outer.size() + 2 || !Text.starts_with(Outer) || Text[Outer.size()] != '<' || !Text.ends_with('>'))
        return false;
    // The 2 stands for the two brackets. "TArray<X>" has 9 characters and Outer has 6, so the
    // inside starts at 7 and is 9 - 6 - 2 = 1 long.
    OutInside = Trim(Text.substr(Outer.size() + 1, Text.size() - Outer.size() - 2));
    return true;
}

// The comma that separates a map's key from its value, outside any brackets.
size_t TopLevelComma(std::string_view Text)
{
    // Depth counts the open brackets, so a comma inside a nested template is passed over. In
    // "FString, TObjectPtr<X>" the answer is 7; in "TArray<A>" there is none and the result is
    // npos.
    int Depth = 0;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        if (Text[Index] == '<')
            ++Depth;
        else if (Text[Index] == '>')
            --Depth;
        else if (Text[Index] == ',' && Depth == 0)
            return Index;
    }
    return std::string_view::npos;
}

// Turns a declared class name into the registry's: AActor becomes Actor, and AGameModeBase becomes
// GameMode. The result carries no brackets or reference text; callers add "ref<...>" themselves.
std::string RegistryClassName(std::string_view DeclaredClass)
{
    std::string_view Name = DeclaredClass;
    // The second letter must be a capital, so that a name that merely begins with A or U, such as
    // Actor, keeps its first letter. The size test guards the access to Name[1].
    if (Name.size() > 1 && (Name[0] == 'A' || Name[0] == 'U') && Name[1] >= 'A' && Name[1] <= 'Z')
        Name.remove_prefix(1);
    // Runs after the prefix is gone, so entries in PlatformClassNames must be written without it.
    for (const auto& [Engine, Platform] : PlatformClassNames)
        if (Name == Engine)
            return std::string(Platform);
    return std::string(Name);
}

// Gives the registry bit for one specifier. A name outside the list gives 0, which leaves a mask
// unchanged when it is combined with others.
uint32_t FlagOf(std::string_view Specifier)
{
    constexpr std::pair<std::string_view, uint32_t> Flags[] = {
        {"EditAnywhere", hv::EditAnywhere},           {"EditInstanceOnly", hv::EditInstanceOnly},     {"EditDefaultsOnly", hv::EditDefaultsOnly},
        {"VisibleAnywhere", hv::VisibleAnywhere},     {"BlueprintReadOnly", hv::BlueprintReadOnly},   {"BlueprintReadWrite", hv::BlueprintReadWrite},
        {"Transient", hv::Transient},
    };
    for (const auto& [Name, Flag] : Flags)
        if (Name == Specifier)
            return Flag;
    return 0;
}

hv::MemberAccess AccessOf(EZvkReflectedAccess Access)
{
    // Public leaves the switch by break and shares the final return, which also gives every path a
    // result.
    switch (Access)
    {
    case EZvkReflectedAccess::Protected:
        return hv::MemberAccess::Protected;
    case EZvkReflectedAccess::Private:
        return hv::MemberAccess::Private;
    case EZvkReflectedAccess::Public:
        break;
    }
    return hv::MemberAccess::Public;
}

// A declared command corresponds to the registry's Exec kind; getters and callables keep their
// names.
hv::FunctionKind KindOf(EZvkReflectedFunctionKind Kind)
{
    switch (Kind)
    {
    case EZvkReflectedFunctionKind::Getter:
        return hv::FunctionKind::Getter;
    case EZvkReflectedFunctionKind::Callable:
        return hv::FunctionKind::Callable;
    case EZvkReflectedFunctionKind::Command:
        break;
    }
    return hv::FunctionKind::Exec;
}

// Used for the mismatch sentences only. Text starts as "(", so a size above 1 means that a
// parameter has already been written and a comma is due; an empty list gives "()".
std::string ParameterList(const std::vector<std::pair<std::string, std::string>>& Parameters)
{
    std::string Text = "(";
    for (const auto& [Type, Name] : Parameters)
        Text += (Text.size() > 1 ? ", " : "") + Type + " " + Name;
    return Text + ")";
}

// Starts at the class itself and climbs to the root, so a flag set on any ancestor counts for the
// class. A null class gives false.
bool HasClassFlagUpwards(const hv::ClassInfo* Class, uint32_t Flag)
{
    for (; Class; Class = Class->GetParent())
        if (Class->HasFlags(Flag))
            return true;
    return false;
}

// The class an object of this class must live within, as the nearest class
// up the parents names it.
std::string WithinUpwards(const hv::ClassInfo* Class)
{
    // The first class on the way up that names one wins, so a nearer declaration hides that of a
    // more distant parent. An empty result means that none does.
    for (; Class; Class = Class->GetParent())
        if (Class->GetWithinClass())
            return Class->GetWithinClass()->GetName();
    return {};
}

// Adds a sentence when the bound rows do not keep the table's order in the class.
void CheckOrder(const std::vector<std::pair<size_t, std::string>>& LivePositions, const std::string& What, FZvkBindingReport& Report)
{
    // Positions arrive in table order and hold the places in the class, so they should only rise.
    // Just neighbours are compared: places 0, 3, 1, 2 give one sentence, for the row at 1 after
    // the one at 3. Unbound rows are not in the list, so gaps do no harm.
    for (size_t Index = 1; Index < LivePositions.size(); ++Index)
        if (LivePositions[Index].first < LivePositions[Index - 1].first)
            Report.Mismatches.push_back("The " + What + " " + LivePositions[Index].second + " is reflected before " + LivePositions[Index - 1].second +
                                        ", against the declared order.");
}
}

// Works from the outside in and calls itself for container contents. "TMap<FString, USoundBase*>"
// is unwrapped to "FString, USoundBase*", split at the comma, and each half converted, giving
// "map<string, ref<SoundBase>>".
std::string ZvkRegistryTypeOf(std::string_view DeclaredType)
{
    // Trimming at every level lets the recursive calls pass pieces as they were cut, such as the
    // map value with the space after its comma.
    const std::string Type = Trim(DeclaredType);
    if (Type == "FString" || Type == "FName")
        return "string";
    std::string Inside;
    // The inside of TObjectPtr is a bare class name without a star, so it goes straight to
    // RegistryClassName; the recursive call would return it unchanged.
    if (Unwrap(Type, "TObjectPtr", Inside))
        return "ref<" + RegistryClassName(Inside) + ">";
    if (Unwrap(Type, "TArray", Inside))
        return "array<" + ZvkRegistryTypeOf(Inside) + ">";
    if (Unwrap(Type, "TMap", Inside))
    {
        const size_t Comma = TopLevelComma(Inside);
        // A map without a separating comma cannot be split, so its trimmed text is returned
        // unconverted.
        if (Comma == std::string::npos)
            return Type;
        return "map<" + ZvkRegistryTypeOf(Inside.substr(0, Comma)) + ", " + ZvkRegistryTypeOf(Inside.substr(Comma + 1)) + ">";
    }
    // Trims again after removing the star, so "AActor *" and "AActor*" both give "ref<Actor>".
    if (Type.ends_with('*'))
        return "ref<" + RegistryClassName(Trim(Type.substr(0, Type.size() - 1))) + ">";
    // Anything else, such as float, int32 or bool, is taken to be spelled alike on both sides.
    return Type;
}

std::string ZvkComparableRegistryType(std::string_view RegistryType)
{
    std::string Text(RegistryType);
    // Each search resumes where the last replacement was made. The inserted "ref<" contains
    // neither pattern, so the loop always moves on and ends.
    for (const std::string_view Reference : {"object<", "asset<"})
        for (size_t At = Text.find(Reference); At != std::string::npos; At = Text.find(Reference, At))
            Text.replace(At, Reference.size(), "ref<");
    return Text;
}

FZvkBindingReport ZvkBindFunctions(const std::vector<FZvkReflectedFunction>& Table, const hv::ClassInfo& Class)
{
    FZvkBindingReport Report;
    std::vector<std::pair<size_t, std::string>> Positions;
    // Own functions only: one inherited from a parent class does not satisfy a row, and it is not
    // reported as undeclared either.
    const std::vector<hv::FunctionInfo>& Live = Class.GetOwnFunctions();
    for (const FZvkReflectedFunction& Row : Table)
    {
        const auto Found = std::find_if(Live.begin(), Live.end(), [&](const hv::FunctionInfo& Function) { return Function.Name == Row.Name; });
        if (Found == Live.end())
        {
            Report.Unbound.push_back(Row.Name);
            continue;
        }
        Report.Bound.push_back(Row.Name);
        // Records the place in the class, not in the table; CheckOrder later tests whether these
        // places rise.
        Positions.emplace_back(static_cast<size_t>(Found - Live.begin()), Row.Name);
        // Both lists hold type and name in order, so a renamed, retyped, swapped, missing or extra
        // parameter all show up in one comparison.
        std::vector<std::pair<std::string, std::string>> Declared;
        for (const FZvkReflectedParameter& Parameter : Row.Parameters)
            Declared.emplace_back(ZvkRegistryTypeOf(Parameter.Type), Parameter.Name);
        std::vector<std::pair<std::string, std::string>> Reflected;
        for (const hv::ParameterInfo& Parameter : Found->Parameters)
            Reflected.emplace_back(ZvkComparableRegistryType(Parameter.TypeText), Parameter.Name);
        if (Declared != Reflected)
            Report.Mismatches.push_back("The function " + Row.Name + " takes " + ParameterList(Reflected) + " but is declared with " +
                                        ParameterList(Declared) + ".");
        // A row without a return type is expected to meet an empty return text in the registry.
        // The sentence below quotes the registry's text as it stands, before references are
        // unified.
        const std::string Returned = Row.ReturnType.empty() ? std::string() : ZvkRegistryTypeOf(Row.ReturnType);
        if (ZvkComparableRegistryType(Found->ReturnType) != Returned)
            Report.Mismatches.push_back("The function " + Row.Name + " returns \"" + Found->ReturnType + "\" but is declared to return \"" +
                                        Returned + "\".");
        if (Found->Kind != KindOf(Row.Kind))
            Report.Mismatches.push_back("The function " + Row.Name + " is reflected as another kind of function than declared.");
        // Function rows are held to public access without exception, unlike property rows, which
        // declare their own.
        if (Found->Access != hv::MemberAccess::Public)
            Report.Mismatches.push_back("The function " + Row.Name + " is not public.");
    }
    // The other direction: a function present in the class but absent from the table is a
    // mismatch, whereas a row absent from the class is merely unbound.
    for (const hv::FunctionInfo& Function : Live)
        if (std::none_of(Table.begin(), Table.end(), [&](const FZvkReflectedFunction& Row) { return Row.Name == Function.Name; }))
            Report.Mismatches.push_back("The function " + Function.Name + " is reflected but not declared.");
    CheckOrder(Positions, "function", Report);
    return Report;
}

// Follows the same steps as ZvkBindFunctions, with specifiers and a declared access in place of
// parameters and kind. The default text of a row is not compared.
FZvkBindingReport ZvkBindProperties(const std::vector<FZvkReflectedProperty>& Table, const hv::ClassInfo& Class)
{
    FZvkBindingReport Report;
    std::vector<std::pair<size_t, std::string>> Positions;
    const std::vector<hv::PropertyInfo>& Live = Class.GetOwnProperties();
    for (const FZvkReflectedProperty& Row : Table)
    {
        const auto Found = std::find_if(Live.begin(), Live.end(), [&](const hv::PropertyInfo& Property) { return Property.Name == Row.Name; });
        if (Found == Live.end())
        {
            Report.Unbound.push_back(Row.Name);
            continue;
        }
        Report.Bound.push_back(Row.Name);
        Positions.emplace_back(static_cast<size_t>(Found - Live.begin()), Row.Name);
        const std::string Declared = ZvkRegistryTypeOf(Row.Type);
        const std::string Reflected = ZvkComparableRegistryType(Found->TypeText());
        if (Declared != Reflected)
            Report.Mismatches.push_back("The property " + Row.Name + " is of type " + Reflected + " but declared as " + Declared + ".");
        // The specifiers are merged into one mask, so their order in the row does not matter. The
        // masks must be equal, so a flag the class has beyond the declared ones is a mismatch too.
        uint32_t Flags = 0;
        for (const std::string& Specifier : Row.Specifiers)
            Flags |= FlagOf(Specifier);
        if (Found->Flags != Flags)
            Report.Mismatches.push_back("The property " + Row.Name + " carries other specifiers than declared.");
        if (Found->Access != AccessOf(Row.Access))
            Report.Mismatches.push_back("The property " + Row.Name + " has another access than declared.");
    }
    for (const hv::PropertyInfo& Property : Live)
        if (std::none_of(Table.begin(), Table.end(), [&](const FZvkReflectedProperty& Row) { return Row.Name == Property.Name; }))
            Report.Mismatches.push_back("The property " + Property.Name + " is reflected but not declared.");
    CheckOrder(Positions, "property", Report);
    return Report;
}

// Goes from table to registry only: a registered class that the table lacks is not reported, and
// the order of classes is not checked beyond their record numbers.
FZvkBindingReport ZvkBindClasses(const std::vector<FZvkReflectedClass>& Table, const hv::ClassRegistry& Registry)
{
    FZvkBindingReport Report;
    for (const FZvkReflectedClass& Row : Table)
    {
        // The registry is asked by package, a dot and the name without its prefix, so AZvkPawn is
        // sought as ZvkPawn within the package.
        const hv::ClassInfo* Class = Registry.FindClass(std::string(ZvkReflectedPackage) + "." + RegistryClassName(Row.Name));
        if (!Class)
        {
            Report.Unbound.push_back(Row.Name);
            continue;
        }
        Report.Bound.push_back(Row.Name);
        // A class without a parent is compared as an empty name. The declared parent goes through
        // RegistryClassName as well, or a class declared on AGameModeBase would never match the
        // platform's GameMode.
        const std::string Parent = Class->GetParent() ? Class->GetParent()->GetName() : std::string();
        if (Parent != RegistryClassName(Row.Parent))
            Report.Mismatches.push_back("The class " + Row.Name + " derives from " + Parent + " but is declared on " + Row.Parent + ".");
        if (Class->GetRecordNumber() != Row.Record)
            Report.Mismatches.push_back("The class " + Row.Name + " comes in record " + std::to_string(Class->GetRecordNumber()) +
                                        " but is declared in record " + std::to_string(Row.Record) + ".");
        // These flags are inherited, so a row must declare what holds for the class in the end,
        // even where only a parent sets it.
        if (HasClassFlagUpwards(Class, hv::ClassTransient) != Row.bTransient)
            Report.Mismatches.push_back("The class " + Row.Name + " is not as transient as declared.");
        if (HasClassFlagUpwards(Class, hv::ClassNotPlaceable) != Row.bNotPlaceable)
            Report.Mismatches.push_back("The class " + Row.Name + " is not as placeable as declared.");
        if (HasClassFlagUpwards(Class, hv::ClassDefaultToInstanced) != Row.bDefaultToInstanced)
            Report.Mismatches.push_back("The class " + Row.Name + " is not instanced by default as declared.");
        const std::string Within = WithinUpwards(Class);
        if (Within != (Row.Within.empty() ? std::string() : RegistryClassName(Row.Within)))
            Report.Mismatches.push_back("The class " + Row.Name + " lives within " + (Within.empty() ? "no class" : Within) + " against its declaration.");
        // The comparison uses no table field here: every bound class is expected to be concrete.
        if (HasClassFlagUpwards(Class, hv::ClassAbstract))
            Report.Mismatches.push_back("The class " + Row.Name + " is abstract.");
    }
    return Report;
}
