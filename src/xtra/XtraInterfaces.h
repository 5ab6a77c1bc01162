// Binary interface between the `script` plug-in and the authoring host that loads it.
//
// Every object that crosses the boundary is an XInterface: a pointer to its table of
// operations, followed by whatever the owner keeps behind it. Each table starts with the
// three common operations (XUnknownOps) and adds its own in a fixed order, so a table of
// any interface can be read as XUnknownOps. Both sides of the boundary may be built by
// different compilers, hence plain structs of function pointers and no C++ virtuals.
#pragma once

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define XCALL __stdcall  // what 32-bit hosts expect of plug-in entry points and operations
#else
#define XCALL
#endif

#if defined(_WIN32)
#define XEXPORT extern "C" __declspec(dllexport)
#else
#define XEXPORT extern "C" __attribute__((visibility("default")))
#endif

using XError = std::int32_t;

namespace xtra {

inline constexpr XError kOk = 0;
inline constexpr XError kOutOfMemory = static_cast<XError>(0x80040002);
inline constexpr XError kStillInUse = static_cast<XError>(0x80040003);
inline constexpr XError kNoInterface = static_cast<XError>(0x80040004);
inline constexpr XError kNoClass = static_cast<XError>(0x80040005);

}  // namespace xtra

// Identifier in the usual 16-byte layout (first three fields in the machine's byte order).
struct XGuid {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
};
static_assert(sizeof(XGuid) == 16);

inline bool operator==(const XGuid& a, const XGuid& b) {
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.data4[i] != b.data4[i]) return false;
    return true;
}

struct XInterface {
    const void* ops;
};

struct XUnknownOps {
    XError(XCALL* QueryInterface)(XInterface* self, const XGuid* iid, XInterface** out);
    std::uint32_t(XCALL* AddRef)(XInterface* self);
    std::uint32_t(XCALL* Release)(XInterface* self);
};

template <class Ops>
const Ops& OpsOf(XInterface* object) {
    return *static_cast<const Ops*>(object->ops);
}

// ---- Offered by the host -------------------------------------------------------------

// Memory of the host; everything the plug-in hands to the host is allocated here.
struct XMallocOps {
    XUnknownOps base;
    void*(XCALL* Alloc)(XInterface* self, std::uint32_t size);
    void(XCALL* Free)(XInterface* self, void* block);
};

// The object through which the host offers its services to a new scripting instance.
// Services are interfaces of it (QueryInterface) or instances of host classes.
struct XHostServicesOps {
    XUnknownOps base;
    XError(XCALL* CreateInstance)(XInterface* self, const XGuid* classId, const XGuid* iid, XInterface** out);
};

// A registry entry the host keeps for a class of the plug-in. Borrowed from the cache:
// the plug-in neither adds nor gives back references on it.
struct XRegistryEntryOps {
    XUnknownOps base;
    // length 0: the length is taken from the zero-terminated data.
    XError(XCALL* Put)(XInterface* self, std::int32_t type, const void* data, std::int32_t length, const char* key);
};

struct XCacheOps {
    XUnknownOps base;
    XError(XCALL* AddRegistryEntry)(XInterface* self, XInterface* xtraDict, const XGuid* classId, const XGuid* iid,
                                    XInterface** entry);
};

// A value of the host's scripting language; only the host knows what the slots mean.
struct XValue {
    std::intptr_t slots[2];
};

struct XValueServiceOps {
    XUnknownOps base;
    XError(XCALL* ValueToString)(XInterface* self, const XValue* value, char* buffer, std::int32_t size);
    XError(XCALL* StringToValue)(XInterface* self, const char* text, XValue* value);
};

// Hands out the context of the running call; the context hands out its scope.
struct XCallServiceOps {
    XUnknownOps base;
    XError(XCALL* AcquireContext)(XInterface* self, XInterface** context);
};

struct XCallContextOps {
    XUnknownOps base;
    XError(XCALL* AcquireScope)(XInterface* self, XInterface** scope);
};

// ---- Offered by the plug-in ----------------------------------------------------------

struct XCallInfo {
    std::int32_t methodNumber;  // index in the message table: 0 is `new`, 1 is ZIRedaze
    XValue* result;
    std::int32_t argCount;
    const XValue* args;
};

struct XRegistrationOps {
    XUnknownOps base;
    XError(XCALL* Register)(XInterface* self, XInterface* cache, XInterface* xtraDict);
};

struct XScriptingOps {
    XUnknownOps base;
    XError(XCALL* Call)(XInterface* self, XCallInfo* call);
    XError(XCALL* ZIRedaze)(XInterface* self, XCallInfo* call);
};

// One row of the class table: 40 bytes, no padding.
struct XClassInfoEntry {
    XGuid classId;
    std::uint32_t classVersion;
    XGuid interfaceId;
    std::uint32_t interfaceVersion;
};
static_assert(sizeof(XClassInfoEntry) == 40);

// Instances are memory of the host's allocating, `instanceSize` bytes, zero-filled.
using XCreateProc = XError(XCALL*)(void* instance, XInterface* hostServices);
using XDestroyProc = XError(XCALL*)(void* instance);

// Entry points of the library.
using XDllGetClassInfo = XError(XCALL*)(XInterface* allocator, XClassInfoEntry** table);
using XDllGetClassForm = XError(XCALL*)(const XGuid* classId, std::uint32_t* instanceSize, XCreateProc* create,
                                        XDestroyProc* destroy);
// owner: the host's object for `instance`; the new interface object keeps references on it.
using XDllGetInterface = XError(XCALL*)(XInterface* owner, void* instance, const XGuid* classId, const XGuid* iid,
                                        XInterface* allocator, XInterface** out);
using XDllCanUnloadNow = XError(XCALL*)();
using XDllGetClassObject = XError(XCALL*)(const XGuid* classId, const XGuid* iid, void** out);
