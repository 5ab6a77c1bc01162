/*
 * Implements the test host. It loads the plug-in library with dlopen or LoadLibrary and looks up
 * its five exported entry points. It then hands the plug-in reference-counted objects, each of
 * which begins with an XInterface that points at a static table of operations. Every operation
 * casts its interface back to the HostObject to reach the Host, writes an event to the log and
 * notes any misuse in errors. String values cross the boundary as indexes into Host::strings.
 * NewInstance must run before GetInterface, because it sets the instance's memory and owner.
 */
#include "TestHost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace xtrahost {
namespace {

// Codes the host returns when it refuses an identifier and when ValueToString is given a value
// that has no text.
constexpr XError kHostRefused = static_cast<XError>(0x80040004);
constexpr XError kNotText = static_cast<XError>(0x80040109);

// Indexed by service number minus one; ServiceQuery parses each entry and compares it with the
// identifier asked for.
const char* const kServiceIds[9] = {
    "AB9D9921-7F02-2F99-487F-080007160DC3", "ACC7E2B8-000A-B4D0-0000-080007160DC3",
    "A7EBAA8A-78EC-11D0-9037-00059A20195A", "151A5780-32BD-11D0-8151-00AA005F3C08",
    "3F698780-32BE-11D0-8151-00AA005F3C08", "AC96CF98-0045-5C0B-0000-0040105023FB",
    "D9088161-32BF-11D0-8151-00AA005F3C08", "AC401B78-0000-FA7D-0000-0800072C6326",
    "AC96CFC0-0045-6597-0000-0040105023FB",
};
// ServiceCreate accepts service 3 only when this class is paired with kServiceIds[2] as the
// interface.
const char* const kService3Class = "D394EB1A-78EC-11D0-9037-00059A20195A";
const char* const kServiceNames[9] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The cast holds because iface is the first member of HostObject and every object handed out is
// built by MakeObject.
HostObject* Self(XInterface* iface) { return reinterpret_cast<HostObject*>(iface); }

// ---- operations every host object shares

XError XCALL NoInterface(XInterface* self, const XGuid* iid, XInterface** out) {
    // Any query is logged with its identifier and then refused; out is cleared only when the
    // caller gave one.
    Self(self)->host->Record(std::string("qi ") + Self(self)->name + " " + GuidText(*iid));
    if (out) *out = nullptr;
    return kHostRefused;
}

std::uint32_t XCALL AddRef(XInterface* self) { return static_cast<std::uint32_t>(++Self(self)->refs); }

std::uint32_t XCALL Release(XInterface* self) {
    HostObject* object = Self(self);
    object->host->Record(std::string("release ") + object->name);
    // A release at zero references is logged as an over-release and answered with 0, so refs never
    // goes negative.
    if (object->refs <= 0) {
        object->host->errors.push_back(std::string("over-release of ") + object->name);
        return 0;
    }
    return static_cast<std::uint32_t>(--object->refs);
}

constexpr XUnknownOps kPlainOps = {NoInterface, AddRef, Release};

// The owner of a plug-in object answers any query with itself.
XError XCALL OwnerQuery(XInterface* self, const XGuid* iid, XInterface** out) {
    // Answers every identifier with the owner itself and adds a reference, so the call always
    // succeeds.
    Self(self)->host->Record("owner qi " + GuidText(*iid));
    *out = Self(self)->host->Hand(*Self(self));
    return 0;
}
constexpr XUnknownOps kOwnerOps = {OwnerQuery, AddRef, Release};

// ---- allocator

void* XCALL Alloc(XInterface* self, std::uint32_t size) { return Self(self)->host->Allocate(size); }
void XCALL Free(XInterface* self, void* block) { Self(self)->host->Free(block); }
constexpr XMallocOps kMallocOps = {kPlainOps, Alloc, Free};

// ---- the services object

XError XCALL ServiceQuery(XInterface* self, const XGuid* iid, XInterface** out) {
    Host& host = *Self(self)->host;
    *out = nullptr;
    // Example: an identifier equal to kServiceIds[3] gives number 4, logs "ask 4" and hands out
    // service_[3], which carries the value-service operations.
    for (int number = 1; number <= 9; ++number) {
        if (!(ParseGuid(kServiceIds[number - 1]) == *iid)) continue;
        host.Record("ask " + std::to_string(number));
        // Service 3 may only come from ServiceCreate, so querying it is logged as an error and
        // refused, even when it is not withheld.
        if (number == 3) host.errors.push_back("service 3 asked as an interface");
        if (number == 3 || host.withheld.count(number)) return kHostRefused;
        *out = host.Hand(host.Service(number));
        return 0;
    }
    // Unknown identifiers are logged as text so a test can show what the plug-in wanted.
    host.Record("ask ? " + GuidText(*iid));
    return kHostRefused;
}

XError XCALL ServiceCreate(XInterface* self, const XGuid* classId, const XGuid* iid, XInterface** out) {
    Host& host = *Self(self)->host;
    *out = nullptr;
    host.Record("create 3");
    // Both identifiers must match; the withheld check comes afterwards, so a wrong pair is still
    // reported.
    if (!(*classId == ParseGuid(kService3Class)) || !(*iid == ParseGuid(kServiceIds[2]))) {
        host.errors.push_back("service 3 created as " + GuidText(*classId) + " / " + GuidText(*iid));
        return kHostRefused;
    }
    if (host.withheld.count(3)) return kHostRefused;
    *out = host.Hand(host.Service(3));
    return 0;
}
constexpr XHostServicesOps kServicesOps = {{ServiceQuery, AddRef, Release}, ServiceCreate};

// ---- value service (service 4)

XError XCALL ValueToString(XInterface* self, const XValue* value, char* buffer, std::int32_t size) {
    Host& host = *Self(self)->host;
    host.Record("to string");
    // Slot 1 indexes Host::strings; at() throws if the index is out of range.
    if (value->slots[0] == kString) {
        // Like a host that fills the buffer to its end, without room for a terminator.
        const std::string& text = host.strings.at(static_cast<std::size_t>(value->slots[1]));
        // Copies min(length, size) bytes with no terminator: "hello" into a 4-byte buffer leaves
        // "hell", so the plug-in must bound its read by size.
        std::memcpy(buffer, text.data(), std::min(text.size(), static_cast<std::size_t>(size)));
        return 0;
    }
    // Half-done work before giving up: the plug-in must not take this for a command.
    std::memcpy(buffer, "HELP", std::min<std::size_t>(4, static_cast<std::size_t>(size)));
    return kNotText;
}

XError XCALL StringToValue(XInterface* self, const char* text, XValue* value) {
    Host& host = *Self(self)->host;
    host.Record("to value");
    // Strings are only ever appended, never removed, so earlier indexes stay valid; the first
    // conversion gets index 0.
    host.strings.emplace_back(text);
    value->slots[0] = kString;
    value->slots[1] = static_cast<std::intptr_t>(host.strings.size() - 1);
    return 0;
}
constexpr XValueServiceOps kValueOps = {kPlainOps, ValueToString, StringToValue};

// ---- call service (service 8) and the per-call objects

XError XCALL AcquireContext(XInterface* self, XInterface** context) {
    Host& host = *Self(self)->host;
    host.Record("context");
    // A failure code returns before Hand, so no reference is counted for the context.
    if (host.contextFailure) return host.contextFailure;
    *context = host.Hand(host.Context());
    return 0;
}
constexpr XCallServiceOps kCallServiceOps = {kPlainOps, AcquireContext};

XError XCALL AcquireScope(XInterface* self, XInterface** scope) {
    Host& host = *Self(self)->host;
    host.Record("scope");
    if (host.scopeFailure) return host.scopeFailure;
    *scope = host.Hand(host.Scope());
    return 0;
}
constexpr XCallContextOps kContextOps = {kPlainOps, AcquireScope};

// ---- cache and registry entry

XError XCALL AddRegistryEntry(XInterface* self, XInterface* dict, const XGuid* classId, const XGuid* iid,
                              XInterface** entry) {
    Host& host = *Self(self)->host;
    host.Record("add entry");
    // Arguments are stored and the call counted even when cacheFailure makes the call fail.
    host.registryAdd.dict = dict;
    host.registryAdd.classId = *classId;
    host.registryAdd.iid = *iid;
    ++host.registryAdd.calls;
    if (host.cacheFailure) return host.cacheFailure;
    *entry = &host.Entry().iface;  // borrowed: the cache keeps it
    return 0;
}
constexpr XCacheOps kCacheOps = {kPlainOps, AddRegistryEntry};

XError XCALL Put(XInterface* self, std::int32_t type, const void* data, std::int32_t length, const char* key) {
    Host& host = *Self(self)->host;
    host.Record("put");
    const char* bytes = static_cast<const char*>(data);
    // A length of 0 means data is read up to its first zero byte; otherwise exactly length bytes
    // are kept, zeros included.
    host.puts.push_back(
        {type, length ? std::string(bytes, static_cast<std::size_t>(length)) : std::string(bytes), length, key});
    return host.putResult;
}
constexpr XRegistryEntryOps kEntryOps = {kPlainOps, Put};

// Reference counts start at zero; only Hand and AddRef raise them.
HostObject MakeObject(const void* ops, Host* host, const char* name) {
    return HostObject{XInterface{ops}, host, name, 0};
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // A bad digit aborts the run, since every identifier is spelled out by the tests themselves.
    std::fprintf(stderr, "bad identifier digit '%c'\n", c);
    std::abort();
}

std::uint32_t HexField(const char* text, int digits) {
    std::uint32_t value = 0;
    // Reads big-endian hex, four bits per digit: "1A2B" with 4 digits gives 0x1A2B.
    for (int i = 0; i < digits; ++i) value = value << 4 | static_cast<std::uint32_t>(HexValue(text[i]));
    return value;
}

}  // namespace

// Fields start at offsets 0, 9, 14, 19 and 21, then 24 + 2i, skipping the dashes at 8, 13, 18 and
// 23; the text must be the full 36 characters.
XGuid ParseGuid(const char* text) {
    XGuid guid{};
    guid.data1 = HexField(text, 8);
    guid.data2 = static_cast<std::uint16_t>(HexField(text + 9, 4));
    guid.data3 = static_cast<std::uint16_t>(HexField(text + 14, 4));
    guid.data4[0] = static_cast<std::uint8_t>(HexField(text + 19, 2));
    guid.data4[1] = static_cast<std::uint8_t>(HexField(text + 21, 2));
    for (int i = 0; i < 6; ++i) guid.data4[2 + i] = static_cast<std::uint8_t>(HexField(text + 24 + 2 * i, 2));
    return guid;
}

std::string GuidText(const XGuid& g) {
    char text[40];
    // Prints upper case, so GuidText(ParseGuid(s)) gives s back for an upper-case s; the 40-byte
    // buffer fits the 36 characters and the terminator.
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", static_cast<unsigned>(g.data1),
                  g.data2, g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6],
                  g.data4[7]);
    return text;
}

// ---- Library

template <class Fn>
static void Resolve(void* handle, const char* name, Fn& fn, std::string& error) {
#if defined(_WIN32)
    FARPROC symbol = GetProcAddress(static_cast<HMODULE>(handle), name);
#else
    void* symbol = dlsym(handle, name);
#endif
    // A missing symbol leaves fn null and appends to error, so Loaded() reports false while the
    // other entry points stay usable.
    if (!symbol) error += std::string("missing entry point ") + name + "; ";
    // Goes through a plain function-pointer type to turn the looked-up address into the typed
    // entry point.
    fn = reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(symbol));
}

Library::Library(const std::string& path) {
#if defined(_WIN32)
    handle_ = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
    if (!handle_) error_ = "LoadLibrary failed for " + path + ", error " + std::to_string(GetLastError());
#else
    // RTLD_NOW resolves every symbol the library needs at load time, so unresolved ones fail here
    // rather than at first call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) error_ = std::string("dlopen failed: ") + dlerror();
#endif
    // Without a handle nothing is resolved and all five entry points stay null.
    if (!handle_) return;
    Resolve(handle_, "DllGetClassInfo", getClassInfo, error_);
    Resolve(handle_, "DllGetClassForm", getClassForm, error_);
    Resolve(handle_, "DllGetInterface", getInterface, error_);
    Resolve(handle_, "DllCanUnloadNow", canUnloadNow, error_);
    Resolve(handle_, "DllGetClassObject", getClassObject, error_);
}

Library::~Library() {
    if (!handle_) return;
#if defined(_WIN32)
    FreeLibrary(static_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
}

// ---- Host

Host::Host()
    : allocator_(MakeObject(&kMallocOps, this, "allocator")),
      services_(MakeObject(&kServicesOps, this, "services")),
      cache_(MakeObject(&kCacheOps, this, "cache")),
      xtraDict_(MakeObject(&kPlainOps, this, "xtra dict")),
      entry_(MakeObject(&kEntryOps, this, "entry")),
      context_(MakeObject(&kContextOps, this, "context")),
      scope_(MakeObject(&kPlainOps, this, "scope")) {
    // Index i is service number i + 1: index 3 is the value service (4) and index 7 is the call
    // service (8); the rest answer only the shared operations.
    for (int i = 0; i < 9; ++i) {
        const void* ops = &kPlainOps;
        if (i == 3) ops = &kValueOps;
        if (i == 7) ops = &kCallServiceOps;
        service_[i] = MakeObject(ops, this, kServiceNames[i]);
    }
}

Host::~Host() {
    // Frees whatever the plug-in left allocated; blocks it released through Free are already gone
    // from the map.
    for (auto& [block, size] : blocks) std::free(block);
}

XInterface* Host::Hand(HostObject& object) {
    ++object.refs;
    return &object.iface;
}

void* Host::Allocate(std::uint32_t size) {
    // Set failAllocations to 2 and the next two calls return null with "alloc failed" logged,
    // while the third call allocates.
    if (failAllocations > 0) {
        --failAllocations;
        Record("alloc failed");
        return nullptr;
    }
    void* block = std::malloc(size);
    blocks[block] = size;
    return block;
}

void Host::Free(void* block) {
    // erase gives 0 for a pointer never allocated here or already freed; such a block is logged
    // and not passed to std::free.
    if (blocks.erase(block) == 0) {
        errors.push_back("free of a block the host did not allocate");
        return;
    }
    std::free(block);
}

XError Host::NewInstance(const Library& library, const XGuid& classId, Instance& instance) {
    // getClassForm fills size, create and destroy; a nonzero answer stops before any memory is
    // allocated.
    const XError form = library.getClassForm(&classId, &instance.size, &instance.create, &instance.destroy);
    if (form != 0) return form;
    instance.memory = std::make_unique<unsigned char[]>(instance.size);  // zero-filled
    // Owners live behind unique_ptr, so their addresses survive the vector growing.
    owners.push_back(std::make_unique<HostObject>(MakeObject(&kOwnerOps, this, "owner")));
    instance.owner = owners.back().get();
    // The services object is passed without Hand, so its refs does not count this use.
    return instance.create(instance.memory.get(), Services());
}

XError Host::GetInterface(const Library& library, Instance& instance, const XGuid& classId, const XGuid& iid,
                          XInterface** out) {
    return library.getInterface(&instance.owner->iface, instance.memory.get(), &classId, &iid, Allocator(), out);
}

CallOutcome Host::RunCall(XInterface* scripting, std::int32_t method, const XValue* argument) {
    // The result starts as void; a reply is read only if the plug-in stores a string tag in it.
    XValue result{{kVoid, 0}};
    XCallInfo call{method, &result, argument ? 1 : 0, argument};
    CallOutcome outcome;
    outcome.result = OpsOf<XScriptingOps>(scripting).Call(scripting, &call);
    if (result.slots[0] == kString) outcome.reply = strings.at(static_cast<std::size_t>(result.slots[1]));
    return outcome;
}

CallOutcome Host::Call(XInterface* scripting, std::int32_t method, const std::optional<std::string>& argument) {
    if (!argument) return RunCall(scripting, method, nullptr);
    // The argument is stored first so the plug-in can convert it by index through the value
    // service.
    strings.push_back(*argument);
    const XValue value{{kString, static_cast<std::intptr_t>(strings.size() - 1)}};
    return RunCall(scripting, method, &value);
}

CallOutcome Host::CallWithPicture(XInterface* scripting) {
    const XValue value{{kPicture, 0}};
    // Always method 1, with a value that ValueToString cannot turn into text.
    return RunCall(scripting, 1, &value);
}

}  // namespace xtrahost
