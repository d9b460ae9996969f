// libcurl's functions, as its header declares them, defined here to open
// the library on the first call; the program is linked without it.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include "Platform/Net/ZvkCurlOnUse.h"

#include <cstdarg>

namespace
{
// Each function: its return, name, parameters, arguments and the value it
// gives when the library cannot be opened. The two variadic ones follow.
#define ZVK_CURL_FUNCTIONS(X)                                                                                                              \
    X(void, curl_easy_cleanup, (CURL * Easy), (Easy), void())                                                                              \
    X(CURL*, curl_easy_init, (void), (), nullptr)                                                                                          \
    X(const char*, curl_easy_strerror, (CURLcode Code), (Code), "")                                                                        \
    X(CURLcode, curl_global_init, (long Flags), (Flags), CURLE_FAILED_INIT)                                                                \
    X(CURLMcode, curl_multi_add_handle, (CURLM * Multi, CURL * Easy), (Multi, Easy), CURLM_BAD_HANDLE)                                     \
    X(CURLMcode, curl_multi_cleanup, (CURLM * Multi), (Multi), CURLM_BAD_HANDLE)                                                           \
    X(CURLMsg*, curl_multi_info_read, (CURLM * Multi, int* Left), (Multi, Left), nullptr)                                                  \
    X(CURLM*, curl_multi_init, (void), (), nullptr)                                                                                        \
    X(CURLMcode, curl_multi_perform, (CURLM * Multi, int* Running), (Multi, Running), CURLM_BAD_HANDLE)                                    \
    X(CURLMcode, curl_multi_remove_handle, (CURLM * Multi, CURL * Easy), (Multi, Easy), CURLM_BAD_HANDLE)                                  \
    X(curl_slist*, curl_slist_append, (curl_slist * List, const char* Text), (List, Text), nullptr)                                        \
    X(void, curl_slist_free_all, (curl_slist * List), (List), void())

#define ZVK_CURL_VARIADIC(X) X(CURLcode, curl_easy_getinfo) X(CURLcode, curl_easy_setopt)

constexpr const char* FunctionNames[] = {ZVK_CURL_FUNCTIONS(ZVK_ON_USE_NAME) ZVK_CURL_VARIADIC(ZVK_ON_USE_NAME)};
enum EFunctionIndex
{
    ZVK_CURL_FUNCTIONS(ZVK_ON_USE_INDEX) ZVK_CURL_VARIADIC(ZVK_ON_USE_INDEX)
};

hv::FZvkLibraryOnUse& Library()
{
    return hv::ZvkCurlLibrary();
}
}

namespace hv
{
FZvkLibraryOnUse& ZvkCurlLibrary()
{
    // Never destroyed: transfers may still be cleaned up while the
    // program's other statics are torn down.
    static FZvkLibraryOnUse* Curl = new FZvkLibraryOnUse("libcurl.so.4", "The HTTP library", FunctionNames);
    return *Curl;
}
}

ZVK_CURL_FUNCTIONS(ZVK_ON_USE_DEFINE)

// libcurl's two variadic functions name an enum last before their
// arguments. Clang flags va_start after a parameter of a type that an
// argument would be promoted from, but an enum is passed as the integer
// type it is compatible with, as in libcurl's own C definitions of them.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// Every piece of information is written through a pointer, whatever its type.
extern "C" CURLcode curl_easy_getinfo(CURL* Easy, CURLINFO Info, ...)
{
    const auto Forward = hv::ZvkFunctionOnUse<decltype(&curl_easy_getinfo)>(Library(), curl_easy_getinfoIndex);
    if (!Forward)
        return CURLE_FAILED_INIT;
    va_list Arguments;
    va_start(Arguments, Info);
    void* Target = va_arg(Arguments, void*);
    va_end(Arguments);
    return Forward(Easy, Info, Target);
}

// An option's number says the type of its argument: curl numbers each type
// from its own multiple of ten thousand.
extern "C" CURLcode curl_easy_setopt(CURL* Easy, CURLoption Option, ...)
{
    const auto Forward = hv::ZvkFunctionOnUse<decltype(&curl_easy_setopt)>(Library(), curl_easy_setoptIndex);
    if (!Forward)
        return CURLE_FAILED_INIT;
    va_list Arguments;
    va_start(Arguments, Option);
    CURLcode Code;
    if (Option < CURLOPTTYPE_OBJECTPOINT)
        Code = Forward(Easy, Option, va_arg(Arguments, long));
    else if (Option < CURLOPTTYPE_FUNCTIONPOINT)
        Code = Forward(Easy, Option, va_arg(Arguments, void*));
    else if (Option < CURLOPTTYPE_OFF_T)
        Code = Forward(Easy, Option, va_arg(Arguments, void (*)()));
    else if (Option < CURLOPTTYPE_BLOB)
        Code = Forward(Easy, Option, va_arg(Arguments, curl_off_t));
    else
        Code = Forward(Easy, Option, va_arg(Arguments, void*));
    va_end(Arguments);
    return Code;
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
