// The host binding: library entry points, the registration class and the scripting class.
#include <cstring>
#include <new>

#include "Command.h"
#include "Identifiers.h"
#include "OsProbe.h"

namespace xtra {
namespace {

// Only this size is handed to the host; CreateNothing and DestroyNothing never touch that memory.
constexpr std::uint32_t kRegistrationInstanceSize = 24;
// Memory the host provides for each scripting instance, which CreateScript treats as a
// ScriptInstance; the static_assert below keeps the struct within it.
constexpr std::uint32_t kScriptingInstanceSize = 88;

// Item type passed to Put together with the message table text.
constexpr std::int32_t kItemTypeText = 9;
// Stored under the key "msgTable" in the scripting class's registry entry by Register.
constexpr char kMessageTable[] =
    "xtra ZIRedazeor\n"
    "new object me\n"
    "-- Main handler --\n"
    "* ZIRedaze string cmd -- Detect hardware information by command\n";
// Call runs ZIRedaze only for this method number; any other number returns the scope acquisition's
// result without writing call->result.
constexpr std::int32_t kMethodZIRedaze = 1;

// Interface objects alive in the whole library; the host unloads us only at zero.
// The host calls us from one thread at a time, so a plain integer does.
std::int32_t liveInterfaces = 0;

// One host-visible interface of a class instance, placed in host memory by DllGetInterface and
// destroyed by the Release that brings refCount to zero.
struct InterfaceObject {
    XInterface iface;  // first, so the host's pointer is the object's
    // Host object that answers every QueryInterface and holds one extra reference for as long as
    // this object lives.
    XInterface* owner;
    // Class instance memory from the host; for the scripting class it holds a ScriptInstance.
    void* instance;
    // Allocator the block came from, kept so the last Release can free the block.
    XInterface* allocator;
    // Starts at 1 for the reference DllGetInterface hands out.
    std::uint32_t refCount;
};

// Valid only because iface is the first member, so the interface pointer and the object's address
// are the same.
InterfaceObject* Self(XInterface* iface) { return reinterpret_cast<InterfaceObject*>(iface); }

void AddRefOn(XInterface* object) { OpsOf<XUnknownOps>(object).AddRef(object); }
void ReleaseOn(XInterface* object) { OpsOf<XUnknownOps>(object).Release(object); }

struct ScriptInstance {
    XInterface* services[kServiceCount];  // in acquisition order
    XInterface* callContext;              // the two per-call objects, empty between calls
    XInterface* callScope;
};
static_assert(sizeof(ScriptInstance) <= kScriptingInstanceSize);

// ---- Interface objects ---------------------------------------------------------------

XError XCALL QueryInterface(XInterface* self, const XGuid* iid, XInterface** out) {
    // Every query, even for this interface itself, is answered by the owner, so this object never
    // hands out interfaces of its own.
    XInterface* owner = Self(self)->owner;
    return OpsOf<XUnknownOps>(owner).QueryInterface(owner, iid, out);
}

std::uint32_t XCALL AddRef(XInterface* self) {
    InterfaceObject* object = Self(self);
    // Each reference on this object is matched by one on the owner.
    ++object->refCount;
    AddRefOn(object->owner);
    return object->refCount;
}

// Owner references track ours: DllGetInterface leaves refCount 1 and the owner up 2; an AddRef
// makes them 2 and 3; a Release 1 and 2; the last Release reaches 0 and 1, frees the object and
// drops the final one, so the owner ends where it began.
std::uint32_t XCALL Release(XInterface* self) {
    InterfaceObject* object = Self(self);
    XInterface* owner = object->owner;
    ReleaseOn(owner);
    const std::uint32_t remaining = --object->refCount;
    if (remaining == 0) {
        // Owner and allocator are copied out first because the block is gone after Free.
        XInterface* allocator = object->allocator;
        object->~InterfaceObject();
        OpsOf<XMallocOps>(allocator).Free(allocator, object);
        --liveInterfaces;
        ReleaseOn(owner);  // the reference taken with the object itself
    }
    return remaining;
}

// Asks the host's allocator; when it has nothing, gives the run-time's out-of-memory
// handler, if one is installed, the chance to free some and asks again.
void* AllocateObject(XInterface* allocator, std::uint32_t size) {
    // Loops until the allocator succeeds, no handler is installed, or the handler throws; a
    // handler that returns without freeing anything makes it ask again.
    for (;;) {
        if (void* block = OpsOf<XMallocOps>(allocator).Alloc(allocator, size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) return nullptr;
        try {
            handler();
        } catch (...) {
            return nullptr;  // nothing may be thrown across to the host
        }
    }
}

// ---- Registration class --------------------------------------------------------------

XError XCALL Register(XInterface* /*self*/, XInterface* cache, XInterface* xtraDict) {
    // Adds the scripting class with its interface to the host cache, then attaches the message
    // table to the new entry; success with no entry still counts as failure.
    XInterface* entry = nullptr;
    const XError added =
        OpsOf<XCacheOps>(cache).AddRegistryEntry(cache, xtraDict, &kScriptingClass, &kScriptingInterface, &entry);
    if (added != kOk) return added;
    if (!entry) return kNoInterface;
    return OpsOf<XRegistryEntryOps>(entry).Put(entry, kItemTypeText, kMessageTable, 0, "msgTable");
}

// Registration instances carry no state of their own, so creation and destruction do nothing.
XError XCALL CreateNothing(void* /*instance*/, XInterface* /*hostServices*/) { return kOk; }
XError XCALL DestroyNothing(void* /*instance*/) { return kOk; }

// The registration interface: the shared reference-counting functions, then Register.
constexpr XRegistrationOps kRegistrationOps = {{QueryInterface, AddRef, Release}, Register};

// ---- Scripting class -----------------------------------------------------------------

void ReleaseServices(ScriptInstance* instance) {
    // Releases in this fixed order, in which the created instance at index 2 follows indices 3 to
    // 5; each slot is cleared before its release, so a second pass releases nothing.
    static constexpr int kReleaseOrder[kServiceCount] = {0, 1, 3, 4, 5, 2, 6, 7, 8};
    for (const int service : kReleaseOrder) {
        if (XInterface* held = instance->services[service]) {
            instance->services[service] = nullptr;
            ReleaseOn(held);
        }
    }
}

void ReleaseCallObjects(ScriptInstance* instance) {
    // Releases the scope before the context it came from; cleared slots make repeated calls
    // harmless.
    for (XInterface** held : {&instance->callScope, &instance->callContext}) {
        if (XInterface* object = *held) {
            *held = nullptr;
            ReleaseOn(object);
        }
    }
}

// The service at kCreatedService is made with CreateInstance of kCreatedServiceClass, and every
// other one is queried from hostServices; any error yields null, so callers test only the pointer.
XInterface* AcquireService(XInterface* hostServices, int service) {
    XInterface* acquired = nullptr;
    const XError result =
        service == kCreatedService
            ? OpsOf<XHostServicesOps>(hostServices)
                  .CreateInstance(hostServices, &kCreatedServiceClass, &kServiceIds[service], &acquired)
            : OpsOf<XUnknownOps>(hostServices).QueryInterface(hostServices, &kServiceIds[service], &acquired);
    return result == kOk ? acquired : nullptr;
}

XError XCALL CreateScript(void* memory, XInterface* hostServices) {
    auto* instance = static_cast<ScriptInstance*>(memory);
    *instance = ScriptInstance{};
    for (int service = 0; service < kServiceCount; ++service) {
        instance->services[service] = AcquireService(hostServices, service);
        // A missing checked service stops acquisition at once; the slots after it stay null, so
        // the check below fails.
        if (service == kCheckedService && !instance->services[service]) break;
    }
    for (XInterface* held : instance->services) {
        if (!held) {
            // Give back what was acquired: the host need not destroy an instance it never got.
            ReleaseServices(instance);
            return kNoInterface;
        }
    }
    return kOk;
}

XError XCALL DestroyScript(void* memory) {
    auto* instance = static_cast<ScriptInstance*>(memory);
    // Services go first, then any per-call objects still held.
    ReleaseServices(instance);
    ReleaseCallObjects(instance);
    return kOk;
}

ScriptInstance* InstanceOf(XInterface* self) { return static_cast<ScriptInstance*>(Self(self)->instance); }

XError XCALL ZIRedaze(XInterface* self, XCallInfo* call) {
    // Not null: CreateScript fails unless every service slot is filled.
    XInterface* values = InstanceOf(self)->services[kValueService];
    const auto& valueOps = OpsOf<XValueServiceOps>(values);

    // A missing or unconvertible argument leaves the command empty: an unknown command.
    char command[kCommandSize] = {};
    // ValueToString may fill all kCommandSize bytes without a terminating zero, which RunCommand
    // accepts; on failure the partly written buffer is cleared.
    if (call->argCount >= 1 && call->args &&
        valueOps.ValueToString(values, &call->args[0], command, kCommandSize) != kOk)
        std::memset(command, 0, sizeof command);

    char reply[kReplySize];
    // OsProbe and RunCommand allocate strings and vectors; running out of memory is returned as
    // kOutOfMemory so no exception reaches the host.
    try {
        OsProbe probe;
        RunCommand(command, probe, reply);
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    // Without a result slot the reply is built and then dropped.
    if (call->result) valueOps.StringToValue(values, reply, call->result);
    return kOk;
}

// Holds a call context and a scope for the whole method call, storing them in the instance so
// DestroyScript can release any that remain.
XError XCALL Call(XInterface* self, XCallInfo* call) {
    ScriptInstance* instance = InstanceOf(self);
    XInterface* callService = instance->services[kCallService];
    if (!callService) return kNoInterface;

    XError result = OpsOf<XCallServiceOps>(callService).AcquireContext(callService, &instance->callContext);
    // A success that yields no context counts as kNoInterface.
    if (result != kOk || !instance->callContext) {
        instance->callContext = nullptr;
        return result != kOk ? result : kNoInterface;
    }
    XInterface* context = instance->callContext;
    result = OpsOf<XCallContextOps>(context).AcquireScope(context, &instance->callScope);
    if (result != kOk || !instance->callScope) {
        instance->callScope = nullptr;
        ReleaseCallObjects(instance);  // the context is not kept past the call
        return result != kOk ? result : kNoInterface;
    }

    if (call->methodNumber == kMethodZIRedaze) result = ZIRedaze(self, call);
    // Both per-call objects are released whatever ZIRedaze returned, so the slots are empty again
    // between calls.
    ReleaseCallObjects(instance);
    return result;
}

// The scripting interface: reference counting, Call, then ZIRedaze itself.
constexpr XScriptingOps kScriptingOps = {{QueryInterface, AddRef, Release}, Call, ZIRedaze};

void FillEntry(XClassInfoEntry& entry, const XGuid& classId, const XGuid& iid, std::uint32_t version) {
    entry.classId = classId;
    // Every entry carries kClassVersion as its class version; only the interface version varies.
    entry.classVersion = kClassVersion;
    entry.interfaceId = iid;
    entry.interfaceVersion = version;
}

}  // namespace
}  // namespace xtra

using namespace xtra;

XEXPORT XError XCALL DllGetClassInfo(XInterface* allocator, XClassInfoEntry** table) {
    constexpr int kEntries = 5;  // two per class and the terminator
    void* block = OpsOf<XMallocOps>(allocator).Alloc(allocator, kEntries * sizeof(XClassInfoEntry));
    if (!block) return kOutOfMemory;
    // The fifth entry is left zero-filled and ends the table.
    std::memset(block, 0, kEntries * sizeof(XClassInfoEntry));
    auto* entries = static_cast<XClassInfoEntry*>(block);
    FillEntry(entries[0], kRegistrationClass, kUnknownInterface, kUnknownVersion);
    FillEntry(entries[1], kRegistrationClass, kRegistrationInterface, kClassVersion);
    FillEntry(entries[2], kScriptingClass, kUnknownInterface, kUnknownVersion);
    FillEntry(entries[3], kScriptingClass, kScriptingInterface, kClassVersion);
    *table = entries;
    return kOk;
}

XEXPORT XError XCALL DllGetClassForm(const XGuid* classId, std::uint32_t* instanceSize, XCreateProc* create,
                                     XDestroyProc* destroy) {
    std::uint32_t size = 0;
    XCreateProc createProc = nullptr;
    XDestroyProc destroyProc = nullptr;
    // An unknown class returns kNoClass and leaves all three outputs untouched; null output
    // pointers are skipped.
    if (*classId == kRegistrationClass) {
        size = kRegistrationInstanceSize;
        createProc = CreateNothing;
        destroyProc = DestroyNothing;
    } else if (*classId == kScriptingClass) {
        size = kScriptingInstanceSize;
        createProc = CreateScript;
        destroyProc = DestroyScript;
    } else {
        return kNoClass;
    }
    if (instanceSize) *instanceSize = size;
    if (create) *create = createProc;
    if (destroy) *destroy = destroyProc;
    return kOk;
}

XEXPORT XError XCALL DllGetInterface(XInterface* owner, void* instance, const XGuid* classId, const XGuid* iid,
                                     XInterface* allocator, XInterface** out) {
    // *out is cleared first, so every failure after this leaves it null.
    if (!out) return kNoInterface;
    *out = nullptr;
    const void* ops = nullptr;
    // Only these two class and interface pairs are built here; any other pair returns
    // kNoInterface.
    if (*classId == kRegistrationClass && *iid == kRegistrationInterface)
        ops = &kRegistrationOps;
    else if (*classId == kScriptingClass && *iid == kScriptingInterface)
        ops = &kScriptingOps;
    else
        return kNoInterface;

    void* block = AllocateObject(allocator, sizeof(InterfaceObject));
    if (!block) return kOutOfMemory;
    // Placement new in host memory; Release runs the destructor and frees the block when the count
    // reaches zero.
    auto* object = new (block) InterfaceObject{{ops}, owner, instance, allocator, 1};
    AddRefOn(owner);  // one for the first reference, one for the object's own life
    AddRefOn(owner);
    // DllCanUnloadNow reports kStillInUse until every object counted here has been freed.
    ++liveInterfaces;
    *out = &object->iface;
    return kOk;
}

XEXPORT XError XCALL DllCanUnloadNow() { return liveInterfaces == 0 ? kOk : kStillInUse; }

// No class objects are offered: out is cleared when given, and kNoClass is returned.
XEXPORT XError XCALL DllGetClassObject(const XGuid* /*classId*/, const XGuid* /*iid*/, void** out) {
    if (out) *out = nullptr;
    return kNoClass;
}
