/*
 * Describes C++ classes, structs, properties and functions as run-time records, so that values can
 * be read and written as JSON and functions called from text. A static CompiledInRecord carries a
 * build function, which receives a PackageBuilder and uses its ClassBuilder and StructBuilder
 * chains to fill the one static record of each type. PropertyTraits picks the conversions for a
 * member type at compile time, and the record reaches them through callables that know only a
 * container address. Function thunks work alike: they parse words, cast the target, make the call
 * and turn the result into text.
 */
#pragma once

// Sections, in order:
//   Flags and kinds
//   Property, function, class and struct records
//   Record storage per type, and the handle trait
//   Value operations per C++ type
//   Property binding and parameter types
//   Function records from function pointers
//   Class, struct and package builders
//   Compiled-in records and the registry

#include "Platform/Public/Objects/ZvkObject.h"
#include "Platform/Public/Services/ZvkExecArguments.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hv
{
class StructInfo;

// --- Flags and kinds ---

enum PropertyFlags : uint32_t
{
    // Each flag below has its own bit and the enum is unscoped, so flags join with | straight into
    // the uint32_t that the records store: EditAnywhere | BlueprintReadOnly is 1 + 16 = 17. A new
    // flag needs the next free bit, or IsEditable and other masks would mix two meanings.
    PropertyNone = 0,
    EditAnywhere = 1u << 0,
    EditInstanceOnly = 1u << 1,
    EditDefaultsOnly = 1u << 2,
    VisibleAnywhere = 1u << 3,
    BlueprintReadOnly = 1u << 4,
    BlueprintReadWrite = 1u << 5,
    Transient = 1u << 6,
};

enum ClassFlags : uint32_t
{
    ClassNone = 0,
    ClassTransient = 1u << 0,
    ClassNotPlaceable = 1u << 1,
    ClassAbstract = 1u << 2,
    ClassDefaultToInstanced = 1u << 3,
};

// Stored with an entry as plain data. Read, Write and Thunk do their work whatever the access
// says, so a caller that cares has to look at it first.
enum class MemberAccess : uint8_t
{
    Public,
    Protected,
    Private,
};

// Set by the PropertyTraits specialisation that matches the member's C++ type, not by the class
// that registers it. Raw object pointers and Handle members both give ObjectReference, while a
// shared_ptr to an object gives Asset.
enum class PropertyKind : uint8_t
{
    Bool,
    Integer,
    Float,
    String,
    ObjectReference,
    Asset,
    Array,
    Map,
    Struct,
};

// Console commands, Blueprint getters (pure and const), Blueprint-callable
// functions, and native functions bound to events.
enum class FunctionKind : uint8_t
{
    Exec,
    Getter,
    Callable,
    Native,
};

// --- Property, function, class and struct records ---

// What a start-up map or a loader needs to turn a value into a property.
struct PropertyContext
{
    // Finds an object by its name; may be empty.
    std::function<Object*(std::string_view Name)> FindObject;
};

// The value operations of one property type.
struct PropertyValueOps
{
    PropertyKind Kind = PropertyKind::Struct;
    // A function rather than a stored string, because the text of an object, asset or struct type
    // contains the name in another record. Asking at each call gives the name that record has
    // then, so binding a property doesn't depend on which type was built first.
    std::string (*TypeText)() = nullptr;
    // Value must point to an object of exactly the type these operations were made for, since the
    // pointer is cast back without a check. A false result comes with a sentence in OutError.
    bool (*FromJson)(void* Value, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError) = nullptr;
    hv::FZvkJson (*ToJson)(const void* Value) = nullptr;
};

class PropertyInfo
{
public:
    std::string Name;
    uint32_t Flags = PropertyNone;
    MemberAccess Access = MemberAccess::Public;
    // Null until BindMemberValue or BindAccessorValue sets it. Kind() and TypeText() go through it
    // without a test, so a PropertyInfo filled in by hand must be bound before either is called.
    const PropertyValueOps* Ops = nullptr;
    // Reads and writes the value through its container (an Object* for
    // classes, the struct itself for structs). A property read through an
    // accessor that the owner gives no setter has no Write.
    std::function<hv::FZvkJson(const void* Container)> Read;
    std::function<bool(void* Container, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError)> Write;

    PropertyKind Kind() const { return Ops->Kind; }
    std::string TypeText() const { return Ops->TypeText(); }
    // One of the two flags is enough. EditDefaultsOnly and VisibleAnywhere don't count, and
    // neither does BlueprintReadWrite, so a property can be writable through Write and still not
    // be editable.
    bool IsEditable() const { return (Flags & (EditAnywhere | EditInstanceOnly)) != 0; }
    // Tells only that a Write exists, not that it will accept a value: a map member has one, and
    // it refuses whatever it is given.
    bool IsWritable() const { return static_cast<bool>(Write); }

    // Takes an Object, so this pair serves the properties of classes. An entry of a StructInfo is
    // reached through Read and Write with the address of the struct.
    bool SetFromJson(Object* Target, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError) const;
    hv::FZvkJson GetAsJson(const Object* Target) const;
};

// The type text is filled in when the function pointer is examined; the name stays empty until
// ClassBuilder::AddFunction pairs it with the list given at registration.
struct ParameterInfo
{
    std::string Name;
    std::string TypeText;
};

class FunctionInfo
{
public:
    std::string Name;
    FunctionKind Kind = FunctionKind::Callable;
    MemberAccess Access = MemberAccess::Public;
    // The thunk of a static function ignores its Target, so null will do there. A member function
    // needs a Target of its class.
    bool bStatic = false;
    bool bConst = false;
    std::vector<ParameterInfo> Parameters;
    // Empty for a function that returns void; "value" for a type that PropertyTraits doesn't
    // support.
    std::string ReturnType;
    // Converts the words to the parameters in declaration order, calls the
    // function and writes the returned value as text.
    std::function<void(Object* Target, ExecWords& Words, std::string& OutResult)> Thunk;

    std::string Invoke(Object* Target, std::string_view ArgumentText) const;
};

class ClassInfo
{
public:
    explicit ClassInfo(const ClassInfo* InParent) : Parent(InParent) {}
    // Other records and the registry refer to a class by the address of its record, as Parent and
    // WithinClass do. A copy would be a second identity for the same class, so copying is ruled
    // out.
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    const std::string& GetName() const { return Name; }
    const std::string& GetPackage() const { return Package; }
    // "/Script/Package.Name".
    std::string GetPathName() const { return Package + "." + Name; }
    const ClassInfo* GetParent() const { return Parent; }
    bool IsRegistered() const { return bRegistered; }
    int GetRecordNumber() const { return RecordNumber; }
    uint32_t GetFlags() const { return Flags; }
    // Asks for all the bits in Mask, not just one. With Flags = 5 (transient and abstract), a mask
    // of 4 passes, but a mask of 6 gives 5 & 6 = 4, which isn't 6, and fails. A mask of ClassNone
    // passes for every class.
    bool HasFlags(uint32_t Mask) const { return (Flags & Mask) == Mask; }
    const std::string& GetConfigName() const;
    const ClassInfo* GetWithinClass() const { return WithinClass; }

    bool IsChildOf(const ClassInfo* Other) const;
    // Own entries in declaration order.
    const std::vector<PropertyInfo>& GetOwnProperties() const { return Properties; }
    const std::vector<FunctionInfo>& GetOwnFunctions() const { return Functions; }
    // Searches this class, then its parents; function names ignore case.
    const PropertyInfo* FindProperty(std::string_view PropertyName) const;
    const FunctionInfo* FindFunction(std::string_view FunctionName) const;

    // Needs both conditions: Factory is null when the C++ type can't be default constructed, and
    // ClassAbstract blocks a class that could be built in C++ but was flagged as a base only.
    bool CanConstruct() const { return static_cast<bool>(Factory) && !HasFlags(ClassAbstract); }
    std::unique_ptr<Object> Construct(Object* Outer, std::string ObjectName) const;

private:
    // The record has no public setters. The builders fill it while a registration record runs, and
    // other code sees it through the const getters.
    template <class C>
    friend class ClassBuilder;
    friend class ClassRegistry;
    friend class PackageBuilder;

    const ClassInfo* Parent = nullptr;
    std::string Name;
    std::string Package;
    std::string ConfigName;
    const ClassInfo* WithinClass = nullptr;
    uint32_t Flags = ClassNone;
    int RecordNumber = 0;
    // A record exists from the first call of ClassStorage::Get, perhaps well before its name and
    // entries are filled in. This flag starts false so that the two states can be told apart.
    bool bRegistered = false;
    std::vector<PropertyInfo> Properties;
    std::vector<FunctionInfo> Functions;
    std::unique_ptr<Object> (*Factory)(Object* Outer, std::string Name) = nullptr;
    // Builder calls return the builder for chaining and so have no result to report a mistake
    // with. They append a sentence here and carry on, which keeps the remaining entries of the
    // class.
    std::vector<std::string> Errors;
};

// Simpler than ClassInfo: there is no parent, flag set or factory. A struct is always handled in
// place at an address the caller supplies, so its record never needs to create one.
class StructInfo
{
public:
    const std::string& GetName() const { return Name; }
    const std::string& GetPackage() const { return Package; }
    bool IsRegistered() const { return bRegistered; }
    const std::vector<PropertyInfo>& GetProperties() const { return Properties; }
    const PropertyInfo* FindProperty(std::string_view PropertyName) const;

private:
    template <class S>
    friend class StructBuilder;
    friend class ClassRegistry;
    friend class PackageBuilder;
    std::string Name;
    std::string Package;
    bool bRegistered = false;
    std::vector<PropertyInfo> Properties;
    std::vector<std::string> Errors;
};

// --- Record storage per type, and the handle trait ---

template <class T>
struct ClassStorage
{
    // The local static is built on first use, so this works during static initialisation in
    // whatever order the source files come. Its argument is evaluated first, which asks the parent
    // class for its record before this one is constructed.
    static ClassInfo& Get()
    {
        static ClassInfo Info(ParentRecord());
        return Info;
    }

private:
    static const ClassInfo* ParentRecord()
    {
        // Super is void at the root of the hierarchy, and there the parent is null. The test has
        // to be if constexpr, because the other branch wouldn't compile for void, which has no
        // StaticClass.
        if constexpr (std::is_void_v<typename T::Super>)
            return nullptr;
        else
            return T::Super::StaticClass();
    }
};

template <class S>
struct StructStorage
{
    static StructInfo& Get()
    {
        static StructInfo Info;
        return Info;
    }
};

// The general case has no Target member, so code must test value before it names Target.
template <class T>
struct IsHandle : std::false_type
{
};
template <class T>
struct IsHandle<Handle<T>> : std::true_type
{
    using Target = T;
};

// --- Value operations per C++ type ---

template <class T, class = void>
struct PropertyTraits
{
    // The fallback for types that no specialisation matches. It offers bSupported and nothing
    // else, so generic code has to test that with if constexpr, enable_if or static_assert before
    // it uses TypeText, FromJson or ToJson.
    static constexpr bool bSupported = false;
};

template <class T>
struct PropertyTraits<T, std::enable_if_t<std::is_same_v<T, bool>>>
{
    static constexpr bool bSupported = true;
    static constexpr PropertyKind Kind = PropertyKind::Bool;
    static std::string TypeText() { return "bool"; }
    static bool FromJson(T& Value, const hv::FZvkJson& Json, const PropertyContext&, std::string& OutError)
    {
        // Strict on purpose of type: the number 1 and the string "true" are both refused, and
        // Value keeps what it had.
        if (!Json.is_boolean())
        {
            OutError = "a bool property takes true or false";
            return false;
        }
        Value = Json.get<bool>();
        return true;
    }
    static hv::FZvkJson ToJson(const T& Value) { return Value; }
};

std::string IntegerTypeText(bool bSigned, size_t Bytes);
// Sign and magnitude are returned apart because no single 64-bit type holds both ranges: int64_t
// can't reach the largest uint64_t and uint64_t has no negatives. This way one plain function
// serves integer members of every width.
bool IntegerFromJson(const hv::FZvkJson& Json, int64_t Minimum, uint64_t Maximum, bool& bNegative, uint64_t& OutMagnitude, std::string& OutError);

// bool is an integral type too, so it is excluded here; otherwise two specialisations would match
// bool and the compiler would reject it as ambiguous.
template <class T>
struct PropertyTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
{
    static constexpr bool bSupported = true;
    static constexpr PropertyKind Kind = PropertyKind::Integer;
    static std::string TypeText() { return IntegerTypeText(std::is_signed_v<T>, sizeof(T)); }
    static bool FromJson(T& Value, const hv::FZvkJson& Json, const PropertyContext&, std::string& OutError)
    {
        bool bNegative = false;
        uint64_t Magnitude = 0;
        // The limits come from T itself. An int8_t member passes -128 and 127, and a uint16_t
        // member passes 0 and 65535, so the range check happens before the narrowing cast below.
        if (!IntegerFromJson(Json, static_cast<int64_t>(std::numeric_limits<T>::min()), static_cast<uint64_t>(std::numeric_limits<T>::max()),
                             bNegative, Magnitude, OutError))
            return false;
        // Negating the magnitude directly would overflow for the lowest int64_t, whose magnitude
        // is 2^63. Taking one off first and putting it back after the negation stays in range: for
        // -128 the magnitude 128 becomes 127, then -127, then -128.
        Value = bNegative ? static_cast<T>(-static_cast<int64_t>(Magnitude - 1) - 1) : static_cast<T>(Magnitude);
        return true;
    }
    static hv::FZvkJson ToJson(const T& Value) { return Value; }
};

template <class T>
struct PropertyTraits<T, std::enable_if_t<std::is_floating_point_v<T>>>
{
    static constexpr bool bSupported = true;
    static constexpr PropertyKind Kind = PropertyKind::Float;
    static std::string TypeText() { return sizeof(T) == 4 ? "float" : "double"; }
    static bool FromJson(T& Value, const hv::FZvkJson& Json, const PropertyContext&, std::string& OutError)
    {
        if (!Json.is_number())
        {
            OutError = "a number property takes a number";
            return false;
        }
        // Whole numbers are accepted as well, since they are JSON numbers. The value passes
        // through double, so a float member rounds it: 0.1 is read back as the nearest float,
        // widened again by ToJson.
        Value = static_cast<T>(Json.get<double>());
        return true;
    }
    static hv::FZvkJson ToJson(const T& Value) { return static_cast<double>(Value); }
};

template <>
struct PropertyTraits<std::string>
{
    static constexpr bool bSupported = true;
    static constexpr PropertyKind Kind = PropertyKind::String;
    static std::string TypeText() { return "string"; }
    static bool FromJson(std::string& Value, const hv::FZvkJson& Json, const PropertyContext&, std::string& OutError)
    {
        if (!Json.is_string())
        {
            OutError = "a text property takes a string";
            return false;
        }
        Value = Json.get<std::string>();
        return true;
    }
    static hv::FZvkJson ToJson(const std::string& Value) { return Value; }
};

// Shared by the raw pointer and Handle traits. It works on Object and a required class record,
// which keeps the lookup out of the templates; they only cast what it finds.
bool ResolveObjectReference(const hv::FZvkJson& Json, const PropertyContext& Context, const ClassInfo* Required, Object*& OutObject,
                            std::string& OutError);
hv::FZvkJson ObjectReferenceJson(const Object* Target);

// T has to be a complete type wherever such a property is bound, because is_base_of must see its
// bases. A forward declaration is enough for the member itself but not for registering it.
template <class T>
struct PropertyTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>>
{
    static constexpr bool bSupported = true;
    static constexpr PropertyKind Kind = PropertyKind::ObjectReference;
    static std::string TypeText() { return "object<" + T::StaticClass()->GetName() + ">"; }
    static bool FromJson(T*& Value, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError)
    {
        Object* Found = nullptr;
        if (!ResolveObjectReference(Json, Context, T::StaticClass(), Found, OutError))
            return false;
        // The cast of a null pointer is null, so a successful lookup that leaves Found null clears
        // the reference. On failure the function has already returned, and the old reference
        // stays.
        Value = dynamic_cast<T*>(Found);
        return true;
    }
    static hv::FZvkJson ToJson(T* const& Value) { return ObjectReferenceJson(Value); }
};

template <class T>
struct PropertyTraits<Handle<T>>
{
    static constexpr bool bSupported = true;
    static constexpr PropertyKind Kind = PropertyKind::ObjectReference;
    static std::string TypeText() { return "object<" + T::StaticClass()->GetName() + ">"; }
    static bool FromJson(Handle<T>& Value, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError)
    {
        Object* Found = nullptr;
        if (!ResolveObjectReference(Json, Context, T::StaticClass(), Found, OutError))
            return false;
        Value = dynamic_cast<T*>(Found);
        return true;
    }
    static hv::FZvkJson ToJson(const Handle<T>& Value) { return ObjectReferenceJson(Value.Get()); }
};

// Loads an asset of the class by its content path; defined with the assets.
std::shared_ptr<Object> LoadAssetOfClass(std::string_view Path, const ClassInfo* Class);
std::string AssetPathOf(const Object* Asset);

template <class T>
struct PropertyTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Object, T>>>
{
    static constexpr bool bSupported = true;
    static constexpr PropertyKind Kind = PropertyKind::Asset;
    static std::string TypeText() { return "asset<" + T::StaticClass()->GetName() + ">"; }
    static bool FromJson(std::shared_ptr<T>& Value, const hv::FZvkJson& Json, const PropertyContext&, std::string& OutError)
    {
        // JSON null empties the property, and ToJson writes null for an empty one, so an unset
        // asset survives a round trip.
        if (Json.is_null())
        {
            Value.reset();
            return true;
        }
        if (!Json.is_string())
        {
            OutError = "an asset property takes a content path";
            return false;
        }
        // Value is assigned only after the load has succeeded, so a wrong path leaves the former
        // asset in place and reports the path in the message.
        std::shared_ptr<Object> Loaded = LoadAssetOfClass(Json.get<std::string>(), T::StaticClass());
        if (!Loaded)
        {
            OutError = "no " + T::StaticClass()->GetName() + " asset at \"" + Json.get<std::string>() + "\"";
            return false;
        }
        // The cast shares ownership with Loaded, so the asset stays alive when the local pointer
        // goes out of scope.
        Value = std::dynamic_pointer_cast<T>(Loaded);
        return true;
    }
    // Both branches are wrapped in the JSON type because the two sides of ?: need a common type,
    // and a string and nullptr have none.
    static hv::FZvkJson ToJson(const std::shared_ptr<T>& Value) { return Value ? hv::FZvkJson(AssetPathOf(Value.get())) : hv::FZvkJson(nullptr); }
};

template <class E>
struct PropertyTraits<std::vector<E>, std::enable_if_t<PropertyTraits<E>::bSupported>>
{
    static constexpr bool bSupported = true;
    static constexpr PropertyKind Kind = PropertyKind::Array;
    static std::string TypeText() { return "array<" + PropertyTraits<E>::TypeText() + ">"; }
    static bool FromJson(std::vector<E>& Value, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError)
    {
        if (!Json.is_array())
        {
            OutError = "an array property takes a JSON array";
            return false;
        }
        // Elements are collected apart from Value, so the array is replaced as a whole or not at
        // all. If the third of five elements is bad, the member keeps its old contents. An empty
        // JSON array gives an empty vector.
        std::vector<E> Items(Json.size());
        for (size_t Index = 0; Index < Json.size(); ++Index)
        {
            // Each element is converted in a local first, not in Items directly, because the
            // elements of a std::vector<bool> are proxies that can't bind to the bool& that
            // FromJson takes.
            E Item{};
            if (!PropertyTraits<E>::FromJson(Item, Json[Index], Context, OutError))
                return false;
            Items[Index] = std::move(Item);
        }
        Value = std::move(Items);
        return true;
    }
    static hv::FZvkJson ToJson(const std::vector<E>& Value)
    {
        hv::FZvkJson Items = hv::FZvkJson::array();
        for (const E& Item : Value)
            Items.push_back(PropertyTraits<E>::ToJson(Item));
        return Items;
    }
};

// Common part of the std::map and std::unordered_map specialisations. Maps can be shown but not
// loaded: FromJson fails for any input and leaves the map alone.
template <class MapType>
struct MapPropertyTraits
{
    using K = typename MapType::key_type;
    using V = typename MapType::mapped_type;
    static constexpr bool bSupported = true;
    static constexpr PropertyKind Kind = PropertyKind::Map;
    static std::string TypeText() { return "map<" + PropertyTraits<K>::TypeText() + ", " + PropertyTraits<V>::TypeText() + ">"; }
    static bool FromJson(MapType&, const hv::FZvkJson&, const PropertyContext&, std::string& OutError)
    {
        OutError = "a map property is filled at run time";
        return false;
    }
    static hv::FZvkJson ToJson(const MapType& Value)
    {
        // Written as a list of pairs, since the keys of a JSON object must be strings while K may
        // be any supported type. A map from 1 to "a" and 2 to "b" gives [[1,"a"],[2,"b"]].
        hv::FZvkJson Items = hv::FZvkJson::array();
        for (const auto& [Key, Item] : Value)
            Items.push_back(hv::FZvkJson::array({PropertyTraits<K>::ToJson(Key), PropertyTraits<V>::ToJson(Item)}));
        return Items;
    }
};

// Rest takes in the comparator and allocator, or below the hash, equality and allocator, so maps
// with custom ones match too. Both key and value types have to be supported.
template <class K, class V, class... Rest>
struct PropertyTraits<std::map<K, V, Rest...>, std::enable_if_t<PropertyTraits<K>::bSupported && PropertyTraits<V>::bSupported>>
    : MapPropertyTraits<std::map<K, V, Rest...>>
{
};
template <class K, class V, class... Rest>
struct PropertyTraits<std::unordered_map<K, V, Rest...>, std::enable_if_t<PropertyTraits<K>::bSupported && PropertyTraits<V>::bSupported>>
    : MapPropertyTraits<std::unordered_map<K, V, Rest...>>
{
};

bool StructFromJson(const StructInfo* Struct, void* Value, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError);
hv::FZvkJson StructToJson(const StructInfo* Struct, const void* Value);

// Matches any type with a static StaticStruct(). If that expression is ill-formed, void_t drops
// this specialisation quietly and the type falls back to the unsupported case.
template <class T>
struct PropertyTraits<T, std::void_t<decltype(T::StaticStruct())>>
{
    static constexpr bool bSupported = true;
    static constexpr PropertyKind Kind = PropertyKind::Struct;
    static std::string TypeText() { return T::StaticStruct()->GetName(); }
    static bool FromJson(T& Value, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError)
    {
        return StructFromJson(T::StaticStruct(), &Value, Json, Context, OutError);
    }
    static hv::FZvkJson ToJson(const T& Value) { return StructToJson(T::StaticStruct(), &Value); }
};

template <class T>
const PropertyValueOps* PropertyOpsFor()
{
    // Turns an unsupported member type into a readable compile error at the registration, before
    // the missing members of the fallback traits cause obscure ones.
    static_assert(PropertyTraits<T>::bSupported, "this member type cannot be a reflected property");
    // One table per type, living until the program ends, so PropertyInfo can keep a bare pointer
    // and copies of it can share the table. The lambdas capture nothing, which lets them become
    // plain function pointers.
    static const PropertyValueOps Ops{
        PropertyTraits<T>::Kind,
        &PropertyTraits<T>::TypeText,
        [](void* Value, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError) {
            return PropertyTraits<T>::FromJson(*static_cast<T*>(Value), Json, Context, OutError);
        },
        [](const void* Value) { return PropertyTraits<T>::ToJson(*static_cast<const T*>(Value)); },
    };
    return &Ops;
}

// --- Property binding and parameter types ---

// A property that is a member of its container, read and written in place.
template <class Value, class Locate>
void BindMemberValue(PropertyInfo& Property, Locate At)
{
    Property.Ops = PropertyOpsFor<Value>();
    // At serves both directions and so takes a non-const pointer. The const_cast is for that
    // signature only; ToJson receives the member by const reference and doesn't change it.
    Property.Read = [At](const void* Container) { return PropertyTraits<Value>::ToJson(*At(const_cast<void*>(Container))); };
    Property.Write = [At](void* Container, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError) {
        return PropertyTraits<Value>::FromJson(*At(Container), Json, Context, OutError);
    };
}

// A property that its owner keeps elsewhere (inside a subsystem, or in
// another form than declared): read through a getter and, where writing is
// allowed, written through a setter. A write starts from the current value,
// so a struct written in part keeps its other members.
template <class C, class Value, class Get, class Set>
void BindAccessorValue(PropertyInfo& Property, Get Getter, Set Setter)
{
    Property.Ops = PropertyOpsFor<Value>();
    Property.Read = [Getter](const void* Container) {
        // Goes back through Object because the container address was made from an Object*. In a
        // class with several bases the Object part may lie at another address than C itself, and a
        // direct cast from void* would miss that offset.
        const C& Self = *static_cast<const C*>(static_cast<const Object*>(Container));
        return PropertyTraits<Value>::ToJson(Getter(Self));
    };
    // A null setter leaves Write empty, which is what makes IsWritable() false for read-only
    // properties.
    if constexpr (!std::is_null_pointer_v<Set>)
        Property.Write = [Getter, Setter](void* Container, const hv::FZvkJson& Json, const PropertyContext& Context, std::string& OutError) {
            C& Self = *static_cast<C*>(static_cast<Object*>(Container));
            // Getter is given a const object and its result is copied into Written. A failed
            // conversion therefore spoils only the copy, and Setter is not called.
            Value Written = Getter(std::as_const(Self));
            if (!PropertyTraits<Value>::FromJson(Written, Json, Context, OutError))
                return false;
            Setter(Self, std::move(Written));
            return true;
        };
}

template <class T>
std::string ParameterTypeText()
{
    using Value = std::decay_t<T>;
    // Decay strips references and const, so const std::string& shows as "string". Types without
    // traits, such as enums, are still allowed as parameters and show as "value".
    if constexpr (PropertyTraits<Value>::bSupported)
        return PropertyTraits<Value>::TypeText();
    else
        return "value";
}

// Declared without a body, so a builder's Property call with something other than a pointer to
// member fails to compile.
template <class T>
struct MemberPointerTraits;
template <class C, class V>
struct MemberPointerTraits<V C::*>
{
    using Class = C;
    using Value = V;
};

// --- Function records from function pointers ---

namespace Detail
{
template <class R>
void StoreResult(std::string& OutResult, R&& Value)
{
    using Plain = std::decay_t<R>;
    // Strings and numbers are tested before the general case because PropertyTraits supports them
    // as well, and dump would put quotes around a string. Other supported types come out as
    // compact JSON on one line, with invalid UTF-8 replaced instead of raising an exception;
    // unsupported types give an empty text.
    if constexpr (std::is_same_v<Plain, std::string> || std::is_arithmetic_v<Plain>)
        OutResult = ExecValueText(Value);
    else if constexpr (PropertyTraits<Plain>::bSupported)
        OutResult = PropertyTraits<Plain>::ToJson(Value).dump(-1, ' ', false, hv::FZvkJson::error_handler_t::replace);
    else
        OutResult.clear();
}

template <class... A, size_t... I>
std::tuple<std::decay_t<A>...> ReadArguments(ExecWords& Words, std::index_sequence<I...>)
{
    // Braced initialisation reads the words in declaration order.
    // Each word is read as a value, also for a const reference parameter.
    return std::tuple<std::decay_t<A>...>{ExecArgument<std::decay_t<A>>(Words, I + 1 == sizeof...(A))...};
}

template <class R, class Call>
void CallAndStore(std::string& OutResult, Call&& Invoke)
{
    // Clearing first means a void function leaves an empty result and not the text of an earlier
    // call.
    OutResult.clear();
    if constexpr (std::is_void_v<R>)
        Invoke();
    else
        StoreResult(OutResult, Invoke());
}

// C, R and A are named by the caller, while Method is deduced, so one body serves const and
// non-const member pointers. For an inherited method C is the class that declares it, which is
// also the class the thunk casts to.
template <class C, class R, class... A, class Method>
FunctionInfo MakeMemberFunction(Method Pointer, bool bConst)
{
    FunctionInfo Info;
    Info.bConst = bConst;
    // Type texts are taken once, while the entry is being added. An object parameter shows the
    // name that the class's record has at that moment, unlike a property, which asks again each
    // time.
    Info.Parameters = {ParameterInfo{std::string(), ParameterTypeText<A>()}...};
    if constexpr (!std::is_void_v<R>)
        Info.ReturnType = ParameterTypeText<R>();
    Info.Thunk = [Pointer](Object* Target, ExecWords& Words, std::string& OutResult) {
        // The tuple holds the arguments by value for the whole call, so reference parameters bind
        // to its elements. What a function writes into a non-const reference parameter is lost
        // when the thunk ends.
        auto Arguments = ReadArguments<A...>(Words, std::index_sequence_for<A...>{});
        C* Self = dynamic_cast<C*>(Target);
        // A null target or one of another class ends the thunk without a call. The words have been
        // read by then, and OutResult still has whatever the caller left in it.
        if (!Self)
            return;
        // decltype(auto) passes a returned reference on without copying it. StoreResult turns it
        // into text while Arguments is still alive, so even a reference to an argument is valid
        // there.
        CallAndStore<R>(OutResult, [&]() -> decltype(auto) {
            return std::apply([&](auto&... Values) -> decltype(auto) { return (Self->*Pointer)(Values...); }, Arguments);
        });
    };
    return Info;
}

template <class R, class... A>
FunctionInfo MakeStaticFunction(R (*Pointer)(A...))
{
    FunctionInfo Info;
    Info.bStatic = true;
    Info.Parameters = {ParameterInfo{std::string(), ParameterTypeText<A>()}...};
    if constexpr (!std::is_void_v<R>)
        Info.ReturnType = ParameterTypeText<R>();
    // No object is needed, so the target has no name and no check, and the call is made whatever
    // the target is.
    Info.Thunk = [Pointer](Object*, ExecWords& Words, std::string& OutResult) {
        auto Arguments = ReadArguments<A...>(Words, std::index_sequence_for<A...>{});
        CallAndStore<R>(OutResult, [&]() -> decltype(auto) {
            return std::apply([&](auto&... Values) -> decltype(auto) { return Pointer(Values...); }, Arguments);
        });
    };
    return Info;
}
}

// The overloads pick the pointer's form: plain member, const member, or free and static function.
// Constness is recorded here because AddFunction later requires it of getters. A function with
// several overloads must be cast to one signature by the caller, or its type can't be deduced.
template <class C, class R, class... A>
FunctionInfo MakeFunction(R (C::*Pointer)(A...))
{
    return Detail::MakeMemberFunction<C, R, A...>(Pointer, false);
}
template <class C, class R, class... A>
FunctionInfo MakeFunction(R (C::*Pointer)(A...) const)
{
    return Detail::MakeMemberFunction<C, R, A...>(Pointer, true);
}
template <class R, class... A>
FunctionInfo MakeFunction(R (*Pointer)(A...))
{
    return Detail::MakeStaticFunction(Pointer);
}

// --- Class, struct and package builders ---

// Builds one class's record from member pointers.
template <class C>
class ClassBuilder
{
public:
    // Holds only a reference to the static record, so the builder itself may be a temporary that
    // ends with its chain. Entries are kept in the order of the calls.
    explicit ClassBuilder(ClassInfo& InInfo) : Info(InInfo) {}

    ClassBuilder& Flags(uint32_t InFlags)
    {
        // Adds to the flags already set, so several calls combine. Config and Within replace the
        // earlier value instead.
        Info.Flags |= InFlags;
        return *this;
    }
    ClassBuilder& Config(std::string Name)
    {
        Info.ConfigName = std::move(Name);
        return *this;
    }
    ClassBuilder& Within(const ClassInfo* Outer)
    {
        Info.WithinClass = Outer;
        return *this;
    }

    template <class Member>
    ClassBuilder& Property(std::string Name, Member Pointer, uint32_t InFlags = PropertyNone, MemberAccess Access = MemberAccess::Public)
    {
        using Traits = MemberPointerTraits<Member>;
        // A member inherited from a base is accepted: &Derived::Member has the base as its class
        // when the base declares it, so the test is whether that class is C or a base of C.
        static_assert(std::is_base_of_v<typename Traits::Class, C>, "the member belongs to another class");
        PropertyInfo Property = Describe(std::move(Name), InFlags, Access);
        BindMemberValue<typename Traits::Value>(Property, [Pointer](void* Container) {
            // The same two-step cast as in BindAccessorValue, and for the same reason: Container
            // is the address of the Object part.
            C* Self = static_cast<C*>(static_cast<Object*>(Container));
            return &(Self->*Pointer);
        });
        Info.Properties.push_back(std::move(Property));
        return *this;
    }

    // A property read through Get (const C& -> value); it cannot be written.
    template <class Get>
    ClassBuilder& ReadOnlyProperty(std::string Name, Get Getter, uint32_t InFlags = PropertyNone, MemberAccess Access = MemberAccess::Public)
    {
        return AddAccessor(std::move(Name), std::move(Getter), nullptr, InFlags, Access);
    }
    // A property read through Get and written through Set (C&, value).
    template <class Get, class Set>
    ClassBuilder& AccessorProperty(std::string Name, Get Getter, Set Setter, uint32_t InFlags = PropertyNone,
                                   MemberAccess Access = MemberAccess::Public)
    {
        return AddAccessor(std::move(Name), std::move(Getter), std::move(Setter), InFlags, Access);
    }

    // Lets a group of entries be written apart from the chain, in its place.
    template <class Add>
    ClassBuilder& Include(Add&& Entries)
    {
        // Runs at once on this builder, so the entries it adds stand between those before and
        // after the call.
        Entries(*this);
        return *this;
    }

    template <class Function>
    ClassBuilder& Exec(std::string Name, Function Pointer, std::vector<std::string> ParameterNames = {})
    {
        return AddFunction(std::move(Name), FunctionKind::Exec, MakeFunction(Pointer), std::move(ParameterNames), MemberAccess::Public);
    }
    template <class Function>
    ClassBuilder& Getter(std::string Name, Function Pointer, std::vector<std::string> ParameterNames = {})
    {
        return AddFunction(std::move(Name), FunctionKind::Getter, MakeFunction(Pointer), std::move(ParameterNames), MemberAccess::Public);
    }
    template <class Function>
    ClassBuilder& Callable(std::string Name, Function Pointer, std::vector<std::string> ParameterNames = {})
    {
        return AddFunction(std::move(Name), FunctionKind::Callable, MakeFunction(Pointer), std::move(ParameterNames), MemberAccess::Public);
    }
    // The one function entry that takes an access, private by default; Exec, Getter and Callable
    // register theirs as public.
    template <class Function>
    ClassBuilder& Native(std::string Name, Function Pointer, std::vector<std::string> ParameterNames = {},
                         MemberAccess Access = MemberAccess::Private)
    {
        return AddFunction(std::move(Name), FunctionKind::Native, MakeFunction(Pointer), std::move(ParameterNames), Access);
    }

private:
    static PropertyInfo Describe(std::string Name, uint32_t InFlags, MemberAccess Access)
    {
        PropertyInfo Property;
        Property.Name = std::move(Name);
        Property.Flags = InFlags;
        Property.Access = Access;
        return Property;
    }

    template <class Get, class Set>
    ClassBuilder& AddAccessor(std::string Name, Get Getter, Set Setter, uint32_t InFlags, MemberAccess Access)
    {
        using Value = std::decay_t<std::invoke_result_t<Get, const C&>>;
        // Value is what Getter returns without reference or const, and a setter has to accept that
        // same type.
        PropertyInfo Property = Describe(std::move(Name), InFlags, Access);
        BindAccessorValue<C, Value>(Property, std::move(Getter), std::move(Setter));
        Info.Properties.push_back(std::move(Property));
        return *this;
    }

    ClassBuilder& AddFunction(std::string Name, FunctionKind Kind, FunctionInfo Function, std::vector<std::string> ParameterNames,
                              MemberAccess Access)
    {
        // A mismatch is noted but the function is still registered, with names paired as far as
        // both lists go. Two names for three parameters leave the third nameless; surplus names
        // are dropped.
        if (ParameterNames.size() != Function.Parameters.size())
            Info.Errors.push_back("The function " + Name + " of " + Info.Name + " names " + std::to_string(ParameterNames.size()) +
                                  " parameters but takes " + std::to_string(Function.Parameters.size()) + ".");
        for (size_t Index = 0; Index < Function.Parameters.size() && Index < ParameterNames.size(); ++Index)
            Function.Parameters[Index].Name = std::move(ParameterNames[Index]);
        // Static functions are exempt, since they have no object that a getter could change and
        // their bConst is never set.
        if (Kind == FunctionKind::Getter && !Function.bConst && !Function.bStatic)
            Info.Errors.push_back("The getter " + Name + " of " + Info.Name + " is not const.");
        // Name is moved from here, so this must stay after the messages above, which still read
        // it.
        Function.Name = std::move(Name);
        Function.Kind = Kind;
        Function.Access = Access;
        Info.Functions.push_back(std::move(Function));
        return *this;
    }

    ClassInfo& Info;
};

template <class S>
class StructBuilder
{
public:
    explicit StructBuilder(StructInfo& InInfo) : Info(InInfo) {}

    template <class Member>
    StructBuilder& Property(std::string Name, Member Pointer, uint32_t InFlags = PropertyNone, MemberAccess Access = MemberAccess::Public)
    {
        using Traits = MemberPointerTraits<Member>;
        PropertyInfo Property;
        Property.Name = std::move(Name);
        Property.Flags = InFlags;
        Property.Access = Access;
        // The container is the struct itself, so a single cast from void* is right here, where
        // classes need the step through Object.
        BindMemberValue<typename Traits::Value>(Property, [Pointer](void* Container) { return &(static_cast<S*>(Container)->*Pointer); });
        Info.Properties.push_back(std::move(Property));
        return *this;
    }

private:
    StructInfo& Info;
};

// What one compiled-in registration record hands the registry.
class PackageBuilder
{
public:
    PackageBuilder(std::string InPackage, int InRecordNumber) : Package(std::move(InPackage)), RecordNumber(InRecordNumber) {}

    template <class C>
    ClassBuilder<C> Class(std::string Name)
    {
        // Fetches the type's one static record. Calling Class twice for the same type would add to
        // the same entries, not start a second record.
        ClassInfo& Info = ClassStorage<C>::Get();
        // The name is handed over before any entry is added, because the messages that
        // ClassBuilder writes include Info.Name.
        BeginClass(Info, std::move(Name));
        // Without a usable default constructor Factory stays null, and CanConstruct() reports
        // false. if constexpr is needed, as NewObject<C> would otherwise be compiled for types it
        // can't create.
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            Info.Factory = [](Object* Outer, std::string ObjectName) -> std::unique_ptr<Object> {
                return NewObject<C>(Outer, std::move(ObjectName));
            };
        return ClassBuilder<C>(Info);
    }

    template <class S>
    StructBuilder<S> Struct(std::string Name)
    {
        StructInfo& Info = StructStorage<S>::Get();
        BeginStruct(Info, std::move(Name));
        return StructBuilder<S>(Info);
    }

    const std::string& GetPackage() const { return Package; }
    const std::vector<ClassInfo*>& GetClasses() const { return Classes; }
    const std::vector<StructInfo*>& GetStructs() const { return Structs; }

private:
    void BeginClass(ClassInfo& Info, std::string Name);
    void BeginStruct(StructInfo& Info, std::string Name);

    std::string Package;
    int RecordNumber = 0;
    // Bare pointers to the static records in ClassStorage, and below in StructStorage. The builder
    // doesn't own them, and they outlast it.
    std::vector<ClassInfo*> Classes;
    std::vector<StructInfo*> Structs;
};

// --- Compiled-in records and the registry ---

// A static registrar: constructing one queues a record; the registry builds
// the records in number order when the engine starts. Libraries that hold
// records must be linked whole (see zvk_link_registrars in CMake), or the
// linker drops them.
class CompiledInRecord
{
public:
    using BuildFunction = void (*)(PackageBuilder& Builder);
    CompiledInRecord(int Number, std::string Package, BuildFunction Build);
    ~CompiledInRecord();
    // The registry keeps the address of a queued record, so a record must stay where it was
    // constructed; a copy would have an address that was never queued.
    CompiledInRecord(const CompiledInRecord&) = delete;
    CompiledInRecord& operator=(const CompiledInRecord&) = delete;

    int GetNumber() const { return Number; }
    const std::string& GetPackage() const { return Package; }

private:
    friend class ClassRegistry;
    int Number;
    std::string Package;
    BuildFunction Build;
    bool bProcessed = false;
};

// Keeps names as its own strings, so it can be read without going back to the CompiledInRecord or
// the class records.
struct ProcessedRecord
{
    std::string Package;
    int Number = 0;
    std::vector<std::string> ClassNames;
    std::vector<std::string> StructNames;
};

class ClassRegistry
{
public:
    // Registrars are static objects that queue themselves as they are constructed, so this has to
    // work before main starts. The constructor is private, which leaves this as the way in.
    static ClassRegistry& Get();

    void AddRecord(CompiledInRecord* Record);
    void RemoveRecord(CompiledInRecord* Record);

    // Builds the engine's own classes once, then every queued record not yet
    // built, in number order within each package. False with a sentence when
    // a record is faulty (the rest are still built).
    bool ProcessRecords(std::string& OutError);

    // By path ("/Script/Package.Name") or by a class name that only one
    // package uses; both ignore case.
    const ClassInfo* FindClass(std::string_view PathOrName) const;
    const StructInfo* FindStruct(std::string_view PathOrName) const;
    const std::vector<const ClassInfo*>& GetClasses() const { return Classes; }
    const std::vector<ProcessedRecord>& GetProcessedRecords() const { return Processed; }
    bool IsPackageRegistered(std::string_view Package) const;

private:
    ClassRegistry() = default;
    void RegisterClass(ClassInfo& Info, std::vector<std::string>& OutErrors);

    // Not owned: the entries are static registrars from other source files, and RemoveRecord
    // exists so that one can be taken out before its address goes stale.
    std::vector<CompiledInRecord*> Pending;
    std::vector<const ClassInfo*> Classes;
    std::vector<const StructInfo*> Structs;
    std::vector<ProcessedRecord> Processed;
    // Starts false so that the engine's own classes are built on the first ProcessRecords call and
    // not again on later ones.
    bool bEngineClassesBuilt = false;
};

// Builds the records of the engine's own classes under "/Script/Engine".
void BuildEngineClassRecords(PackageBuilder& Builder);
}
