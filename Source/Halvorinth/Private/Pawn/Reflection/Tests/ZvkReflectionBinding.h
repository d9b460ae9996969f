#pragma once

#include "Game/Pawn/Reflection/Tests/ZvkReflectedTables.h"

#include <string>
#include <string_view>
#include <vector>

namespace hv
{
class ClassInfo;
class ClassRegistry;
}

// How far the code carries a declared table: the rows it does not have yet,
// and a sentence for every row it has but declares otherwise (type,
// specifiers, access, order), or for what it reflects beyond the table.
struct FZvkBindingReport
{
    std::vector<std::string> Unbound;
    std::vector<std::string> Bound;
    std::vector<std::string> Mismatches;
};

// A declared type in the class registry's own spelling: references become
// ref<Class> (engine and game prefixes dropped), FString and FName string,
// TArray array<...>, TMap map<..., ...>.
std::string ZvkRegistryTypeOf(std::string_view DeclaredType);
// The registry's type text with object and asset references both as ref<...>.
std::string ZvkComparableRegistryType(std::string_view RegistryType);

FZvkBindingReport ZvkBindFunctions(const std::vector<FZvkReflectedFunction>& Table, const hv::ClassInfo& Class);
FZvkBindingReport ZvkBindProperties(const std::vector<FZvkReflectedProperty>& Table, const hv::ClassInfo& Class);
FZvkBindingReport ZvkBindClasses(const std::vector<FZvkReflectedClass>& Table, const hv::ClassRegistry& Registry);
