// libdbus's functions, as its header declares them, defined here to open
// the library on the first call; the program is linked without it.
#include <dbus/dbus.h>

#include "Libraries/ZvkDbusOnUse.h"

#include <cstdarg>

namespace
{
// One row for each forwarded function: return type, name, parameters, the same parameters as bare
// arguments, and a neutral value of the return type (nullptr, FALSE, DBUS_TYPE_INVALID, or void()
// where nothing is returned). The table is expanded three times below, for the names, the indices
// and the definitions, so a new function needs one new row here. Its types must agree with the
// declaration in dbus.h, or the definition clashes with it. Loading fails as a whole when one
// listed name is absent, so a row must not name a function that a supported libdbus lacks.
#define ZVK_DBUS_FUNCTIONS(X)                                                                                                              \
    X(void, dbus_bus_add_match, (DBusConnection * Connection, const char* Rule, DBusError* Error), (Connection, Rule, Error), void())      \
    X(DBusConnection*, dbus_bus_get_private, (DBusBusType Type, DBusError * Error), (Type, Error), nullptr)                                \
    X(const char*, dbus_bus_get_unique_name, (DBusConnection * Connection), (Connection), nullptr)                                         \
    X(dbus_bool_t, dbus_bus_register, (DBusConnection * Connection, DBusError * Error), (Connection, Error), FALSE)                        \
    X(void, dbus_bus_remove_match, (DBusConnection * Connection, const char* Rule, DBusError* Error), (Connection, Rule, Error), void())   \
    X(void, dbus_connection_close, (DBusConnection * Connection), (Connection), void())                                                    \
    X(dbus_bool_t, dbus_connection_get_is_connected, (DBusConnection * Connection), (Connection), FALSE)                                   \
    X(DBusConnection*, dbus_connection_open_private, (const char* Address, DBusError* Error), (Address, Error), nullptr)                   \
    X(DBusMessage*, dbus_connection_pop_message, (DBusConnection * Connection), (Connection), nullptr)                                     \
    X(dbus_bool_t, dbus_connection_read_write, (DBusConnection * Connection, int TimeoutMs), (Connection, TimeoutMs), FALSE)               \
    X(DBusMessage*, dbus_connection_send_with_reply_and_block,                                                                             \
      (DBusConnection * Connection, DBusMessage * Message, int TimeoutMs, DBusError* Error), (Connection, Message, TimeoutMs, Error),      \
      nullptr)                                                                                                                             \
    X(void, dbus_connection_set_exit_on_disconnect, (DBusConnection * Connection, dbus_bool_t bExit), (Connection, bExit), void())         \
    X(void, dbus_connection_unref, (DBusConnection * Connection), (Connection), void())                                                    \
    X(void, dbus_error_free, (DBusError * Error), (Error), void())                                                                         \
    X(void, dbus_error_init, (DBusError * Error), (Error), void())                                                                         \
    X(dbus_bool_t, dbus_error_is_set, (const DBusError* Error), (Error), FALSE)                                                            \
    X(const char*, dbus_message_get_path, (DBusMessage * Message), (Message), nullptr)                                                     \
    X(dbus_bool_t, dbus_message_is_signal, (DBusMessage * Message, const char* Interface, const char* Signal),                             \
      (Message, Interface, Signal), FALSE)                                                                                                 \
    X(dbus_bool_t, dbus_message_iter_append_basic, (DBusMessageIter * Iter, int Type, const void* Value), (Iter, Type, Value), FALSE)      \
    X(dbus_bool_t, dbus_message_iter_append_fixed_array, (DBusMessageIter * Iter, int ElementType, const void* Value, int Count),          \
      (Iter, ElementType, Value, Count), FALSE)                                                                                            \
    X(dbus_bool_t, dbus_message_iter_close_container, (DBusMessageIter * Iter, DBusMessageIter * Sub), (Iter, Sub), FALSE)                 \
    X(int, dbus_message_iter_get_arg_type, (DBusMessageIter * Iter), (Iter), DBUS_TYPE_INVALID)                                            \
    X(void, dbus_message_iter_get_basic, (DBusMessageIter * Iter, void* Value), (Iter, Value), void())                                     \
    X(dbus_bool_t, dbus_message_iter_init, (DBusMessage * Message, DBusMessageIter * Iter), (Message, Iter), FALSE)                        \
    X(void, dbus_message_iter_init_append, (DBusMessage * Message, DBusMessageIter * Iter), (Message, Iter), void())                       \
    X(dbus_bool_t, dbus_message_iter_next, (DBusMessageIter * Iter), (Iter), FALSE)                                                        \
    X(dbus_bool_t, dbus_message_iter_open_container, (DBusMessageIter * Iter, int Type, const char* Signature, DBusMessageIter* Sub),      \
      (Iter, Type, Signature, Sub), FALSE)                                                                                                 \
    X(void, dbus_message_iter_recurse, (DBusMessageIter * Iter, DBusMessageIter * Sub), (Iter, Sub), void())                               \
    X(DBusMessage*, dbus_message_new_method_call, (const char* Destination, const char* Path, const char* Interface, const char* Method),  \
      (Destination, Path, Interface, Method), nullptr)                                                                                     \
    X(void, dbus_message_unref, (DBusMessage * Message), (Message), void())

// dbus_message_get_args, variadic, is forwarded to its va_list form.
#define ZVK_DBUS_VARIADIC(X) X(dbus_bool_t, dbus_message_get_args_valist)

// The names looked up in the library, in the order of the indices below. Both lists expand the
// same two tables in the same order and must go on doing so, because a function is found by its
// position: dbus_bus_get_unique_name, the third row, is the third entry in both. The array is
// static, so a span over it stays valid until the process ends.
constexpr const char* FunctionNames[] = {ZVK_DBUS_FUNCTIONS(ZVK_ON_USE_NAME) ZVK_DBUS_VARIADIC(ZVK_ON_USE_NAME)};
enum EFunctionIndex
{
    ZVK_DBUS_FUNCTIONS(ZVK_ON_USE_INDEX) ZVK_DBUS_VARIADIC(ZVK_ON_USE_INDEX)
};

// Lets the code at global scope below reach the library without naming its namespace.
hv::FZvkLibraryOnUse& Library()
{
    return hv::ZvkDbusLibrary();
}
}

namespace hv
{
// Makes the object on the first call, once even when threads race for it. Making it only stores
// the name, the purpose and the list of functions; the library itself is opened by Load.
FZvkLibraryOnUse& ZvkDbusLibrary()
{
    // Never destroyed: a connection may still be closed while the
    // program's other statics are torn down.
    static FZvkLibraryOnUse* Dbus = new FZvkLibraryOnUse("libdbus-1.so.3", "The desktop bus library", FunctionNames);
    return *Dbus;
}
}

// Expanded at global scope, where dbus.h declares these functions. The variadic table is left out
// here: dbus_message_get_args_valist is only looked up in the library, and dbus_message_get_args
// is written by hand below.
ZVK_DBUS_FUNCTIONS(ZVK_ON_USE_DEFINE)

extern "C" dbus_bool_t dbus_message_get_args(DBusMessage* Message, DBusError* Error, int FirstType, ...)
{
    // C++ cannot pass a "..." list on to another variadic function, so the call goes to the form
    // that takes a va_list. Inside decltype the function is named only for its type, which leaves
    // nothing for the linker to resolve.
    const auto Forward = hv::ZvkFunctionOnUse<decltype(&dbus_message_get_args_valist)>(Library(), dbus_message_get_args_valistIndex);
    // Error is not touched on this way out, so the return value alone tells the caller of the
    // failure.
    if (!Forward)
        return FALSE;
    va_list Arguments;
    // The list starts after FirstType. For the arguments DBUS_TYPE_STRING, &Text,
    // DBUS_TYPE_INVALID, FirstType holds DBUS_TYPE_STRING and the first item in the list is &Text.
    va_start(Arguments, FirstType);
    const dbus_bool_t bRead = Forward(Message, Error, FirstType, Arguments);
    // Each va_start needs its va_end in the same function, so the result is held until the list is
    // closed.
    va_end(Arguments);
    return bRead;
}
