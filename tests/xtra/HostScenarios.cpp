/*
 * Host-side scenarios drive a loaded plug-in library through its exports and interface objects.
 * Both the GoogleTest suite and the standalone host program run them. Each scenario gets a Library
 * and a Check, works through a Host that records allocations, a log of events and service
 * references, and records failures in Check rather than stopping. Most scenarios end with
 * ExpectIdle, which requires that the library can unload, that every host block is freed and that
 * the host saw no misuse. Scripting bundles instance creation with the interface lookup, and Close
 * undoes both; it has to run before ExpectIdle can pass.
 */
#include "HostScenarios.h"

#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/utsname.h>
#include <unistd.h>
#endif

namespace xtrahost {
namespace {

// Result codes the library's returns are compared against, named as the tests treat them.
constexpr XError kOutOfMemory = static_cast<XError>(0x80040002);
constexpr XError kStillInUse = static_cast<XError>(0x80040003);
constexpr XError kNoInterface = static_cast<XError>(0x80040004);
constexpr XError kNoClass = static_cast<XError>(0x80040005);

// kStrangerId is an id the library has no entry for. It tests both rejection and QueryInterface
// forwarding.
const XGuid kRegistrationClass = ParseGuid("FAB51184-5833-46F1-A440-DFA08CBBD12F");
const XGuid kRegistrationInterface = ParseGuid("AC3E7803-0002-8FE5-0000-080007160DC3");
const XGuid kScriptingClass = ParseGuid("F018CC05-3B8B-494C-9080-01D654710371");
const XGuid kScriptingInterface = ParseGuid("AC401FB6-0001-F9B0-0000-0800072C6326");
const XGuid kUnknownInterface = ParseGuid("00000001-0000-0000-C000-000000000046");
const XGuid kStrangerId = ParseGuid("12345678-9ABC-DEF0-1234-56789ABCDEF0");

// Same text the command core gives for an unmatched command. Calls with no usable argument also
// end up with it.
const std::string kUnknownReply = "-1\nUnknown command,use ZIredaze(\"help\") for more information";
// The exact text Registration expects as the data of the single item put into the registry entry.
const char kMessageTable[] =
    "xtra ZIRedazeor\nnew object me\n-- Main handler --\n"
    "* ZIRedaze string cmd -- Detect hardware information by command\n";

// A trailing line feed yields an empty last element. That is why the four help lines count as five
// in ArgumentsReadAsCommands.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// Rejects empty text, anything but digits, a leading zero except in "0", and more than nine
// digits. The nine-digit cap keeps the later std::stoul within range. For example "0" and "42"
// pass, while "007" and "" fail.
bool IsDecimal(const std::string& text) {
    if (text.empty() || text.size() > 9 || (text.size() > 1 && text[0] == '0')) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// Takes the log by value and drops every entry that starts with prefix; rfind(prefix, 0) == 0 is a
// starts-with test.
std::vector<std::string> Without(std::vector<std::string> log, const std::string& prefix) {
    std::erase_if(log, [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    return log;
}

// Keeps entries that start with any of the prefixes, in log order. Each entry is kept once,
// because of the break.
std::vector<std::string> Only(const std::vector<std::string>& log, const std::vector<std::string>& prefixes) {
    std::vector<std::string> kept;
    for (const std::string& event : log)
        for (const std::string& prefix : prefixes)
            if (event.rfind(prefix, 0) == 0) {
                kept.push_back(event);
                break;
            }
    return kept;
}

// Shared end check of most scenarios; it only passes once every object and block the scenario
// obtained has been given back.
void ExpectIdle(const Library& library, const Host& host, Check& check) {
    check.Equal(library.canUnloadNow(), 0, "DllCanUnloadNow once everything is released");
    check.Equal(host.blocks.size(), std::size_t{0}, "host memory still held by the plug-in");
    check.Equal(host.errors, std::vector<std::string>{}, "host noticed misuse");
}

// A scripting instance with its interface, as the host makes one for a running script.
struct Scripting {
    Host host;
    Instance instance;
    XInterface* iface = nullptr;
    // NewInstance's result. Close uses it to destroy only an instance that was actually created.
    XError created = 0;

    explicit Scripting(const Library& library) {
        created = host.NewInstance(library, kScriptingClass, instance);
        // The interface is only requested after successful creation, and its result is not kept. A
        // null iface is what tells callers that either step failed.
        if (created == 0) host.GetInterface(library, instance, kScriptingClass, kScriptingInterface, &iface);
    }
    void Close() {
        // The interface object is released before the instance is destroyed.
        if (iface) OpsOf<XUnknownOps>(iface).Release(iface);
        iface = nullptr;
        if (created == 0) instance.destroy(instance.memory.get());
    }
};

// ---- Class table and forms

void ClassTable(const Library& library, Check& check) {
    Host host;
    XClassInfoEntry* table = nullptr;
    // The table is allocated through the host's allocator, and host.blocks maps each live block to
    // its size.
    check.Equal(library.getClassInfo(host.Allocator(), &table), 0, "DllGetClassInfo");
    if (!table) return check.True(false, "no table");
    check.Equal(host.blocks.count(table), std::size_t{1}, "table allocated with the host's allocator");
    // 5 * 40 covers four 40-byte rows plus an all-zero terminating row.
    check.Equal(host.blocks[table], std::uint32_t{5 * 40}, "table size: four entries and the terminator");

    struct Row {
        XGuid classId;
        std::uint32_t classVersion;
        XGuid iid;
        std::uint32_t version;
    };
    const Row rows[4] = {
        {kRegistrationClass, 0x1000040, kUnknownInterface, 1},
        {kRegistrationClass, 0x1000040, kRegistrationInterface, 0x1000040},
        {kScriptingClass, 0x1000040, kUnknownInterface, 1},
        {kScriptingClass, 0x1000040, kScriptingInterface, 0x1000040},
    };
    for (int i = 0; i < 4; ++i) {
        const std::string row = "row " + std::to_string(i);
        check.Equal(GuidText(table[i].classId), GuidText(rows[i].classId), row + " class");
        check.Equal(table[i].classVersion, rows[i].classVersion, row + " class version");
        check.Equal(GuidText(table[i].interfaceId), GuidText(rows[i].iid), row + " interface");
        check.Equal(table[i].interfaceVersion, rows[i].version, row + " interface version");
    }
    // The bytes themselves, as a host reading 40-byte rows sees them.
    const auto* bytes = reinterpret_cast<const unsigned char*>(table);
    const unsigned char row1[40] = {0x84, 0x11, 0xB5, 0xFA, 0x33, 0x58, 0xF1, 0x46, 0xA4, 0x40, 0xDF, 0xA0, 0x8C, 0xBB,
                                    0xD1, 0x2F, 0x40, 0x00, 0x00, 0x01, 0x03, 0x78, 0x3E, 0xAC, 0x02, 0x00, 0xE5, 0x8F,
                                    0x00, 0x00, 0x08, 0x00, 0x07, 0x16, 0x0D, 0xC3, 0x40, 0x00, 0x00, 0x01};
    check.True(std::memcmp(bytes + 40, row1, 40) == 0, "second row's bytes");
    bool terminatorZero = true;
    // Bytes 160 to 199 are the fifth row, the terminator.
    for (int i = 160; i < 200; ++i) terminatorZero = terminatorZero && bytes[i] == 0;
    check.True(terminatorZero, "terminating row is zero");
    // The caller owns the table and must free it through the host, or ExpectIdle reports a held
    // block.
    host.Free(table);
    ExpectIdle(library, host, check);
}

void ClassTableWithoutMemory(const Library& library, Check& check) {
    Host host;
    // The host's allocation is refused, so DllGetClassInfo has no memory for its table.
    host.failAllocations = 1;
    // A non-null address the library must leave unchanged on failure. It is only compared, never
    // dereferenced.
    auto* sentinel = reinterpret_cast<XClassInfoEntry*>(&host);
    XClassInfoEntry* table = sentinel;
    check.Equal(library.getClassInfo(host.Allocator(), &table), kOutOfMemory, "DllGetClassInfo");
    check.True(table == sentinel, "table pointer left alone");
    ExpectIdle(library, host, check);
}

void ClassForms(const Library& library, Check& check) {
    struct Case {
        XGuid classId;
        XError result;
        std::uint32_t size;
    };
    // The two known classes report instance sizes of 24 and 88. An unknown id, and an interface id
    // passed as a class, get kNoClass with size 0 and neither procedure.
    const Case cases[] = {{kRegistrationClass, 0, 24},
                          {kScriptingClass, 0, 88},
                          {kStrangerId, kNoClass, 0},
                          {kRegistrationInterface, kNoClass, 0}};
    for (const Case& c : cases) {
        std::uint32_t size = 0;
        XCreateProc create = nullptr;
        XDestroyProc destroy = nullptr;
        const std::string what = "class form of " + GuidText(c.classId);
        check.Equal(library.getClassForm(&c.classId, &size, &create, &destroy), c.result, what);
        check.Equal(size, c.size, what + ": instance size");
        check.Equal(create != nullptr, c.result == 0, what + ": create given");
        check.Equal(destroy != nullptr, c.result == 0, what + ": destroy given");
    }
    for (const XGuid& classId : {kRegistrationClass, kScriptingClass}) {
        // The pointer is preset to a non-null value, so a null afterwards proves the library wrote
        // it.
        void* object = &check;
        check.Equal(library.getClassObject(&classId, &kUnknownInterface, &object), kNoClass, "DllGetClassObject");
        check.True(object == nullptr, "DllGetClassObject hands out nothing");
    }
}

void UnknownInterfaces(const Library& library, Check& check) {
    Host host;
    Instance registration;
    check.Equal(host.NewInstance(library, kRegistrationClass, registration), 0, "registration create");
    // Mismatched class and interface pairs and unknown ids are refused. So is the unknown
    // interface on the registration class, even though the class table lists it.
    const std::pair<XGuid, XGuid> cases[] = {
        {kRegistrationClass, kScriptingInterface}, {kScriptingClass, kRegistrationInterface},
        {kRegistrationClass, kStrangerId},         {kStrangerId, kRegistrationInterface},
        {kRegistrationClass, kUnknownInterface},
    };
    for (const auto& [classId, iid] : cases) {
        // Preset to a real interface, so a null result proves the library cleared it.
        XInterface* out = &host.Entry().iface;
        check.Equal(host.GetInterface(library, registration, classId, iid, &out), kNoInterface,
                    "DllGetInterface " + GuidText(classId) + " / " + GuidText(iid));
        check.True(out == nullptr, "no object handed out");
    }
    // Refused requests must not leave references on the owner.
    check.Equal(registration.owner->refs, 0, "owner references");
    registration.destroy(registration.memory.get());
    ExpectIdle(library, host, check);
}

// ---- Registration

void Registration(const Library& library, Check& check) {
    Host host;
    Instance registration;
    check.Equal(host.NewInstance(library, kRegistrationClass, registration), 0, "registration create");
    XInterface* iface = nullptr;
    check.Equal(host.GetInterface(library, registration, kRegistrationClass, kRegistrationInterface, &iface), 0,
                "registration interface");
    // Later steps dereference iface. The failed check above has already recorded the problem.
    if (!iface) return;
    // Register must add exactly one registry entry, for the scripting class and interface, to the
    // dictionary it was given. It must also put one item, "msgTable" of type 9 and length 0,
    // holding the message table.
    check.Equal(OpsOf<XRegistrationOps>(iface).Register(iface, host.Cache(), host.XtraDict()), 0, "Register");
    check.Equal(host.registryAdd.calls, 1, "registry entries added");
    check.True(host.registryAdd.dict == host.XtraDict(), "entry added to the host's plug-in dictionary");
    check.Equal(GuidText(host.registryAdd.classId), GuidText(kScriptingClass), "entry class");
    check.Equal(GuidText(host.registryAdd.iid), GuidText(kScriptingInterface), "entry interface");
    check.Equal(host.puts.size(), std::size_t{1}, "items put");
    if (host.puts.size() == 1) {
        check.Equal(host.puts[0].key, "msgTable", "key");
        check.Equal(host.puts[0].type, 9, "item type");
        check.Equal(host.puts[0].length, 0, "item length");
        check.Equal(host.puts[0].data, kMessageTable, "message table");
    }
    // The library must not keep a reference on the registry entry it was handed.
    check.Equal(host.Entry().refs, 0, "entry is borrowed");
    OpsOf<XUnknownOps>(iface).Release(iface);
    registration.destroy(registration.memory.get());
    ExpectIdle(library, host, check);
}

void RegistrationFailures(const Library& library, Check& check) {
    // The scenario runs twice. The first time the cache refuses the entry, so no item is put. The
    // second time the entry refuses the item, so one put is recorded. Each time Register must pass
    // the host's own code back unchanged.
    for (const bool cacheFails : {true, false}) {
        Host host;
        const XError failure = static_cast<XError>(0x8004010A);
        (cacheFails ? host.cacheFailure : host.putResult) = failure;
        Instance registration;
        host.NewInstance(library, kRegistrationClass, registration);
        XInterface* iface = nullptr;
        host.GetInterface(library, registration, kRegistrationClass, kRegistrationInterface, &iface);
        if (!iface) return check.True(false, "no registration interface");
        const std::string what = cacheFails ? "cache refusing the entry" : "entry refusing the item";
        check.Equal(OpsOf<XRegistrationOps>(iface).Register(iface, host.Cache(), host.XtraDict()), failure, what);
        check.Equal(host.puts.size(), std::size_t{cacheFails ? 0u : 1u}, what + ": items put");
        OpsOf<XUnknownOps>(iface).Release(iface);
        ExpectIdle(library, host, check);
    }
}

// ---- Interface objects and the library-wide count

void ReferenceCounting(const Library& library, Check& check) {
    Host host;
    Instance registration;
    host.NewInstance(library, kRegistrationClass, registration);
    HostObject& owner = *registration.owner;
    XInterface* first = nullptr;
    XInterface* second = nullptr;
    host.GetInterface(library, registration, kRegistrationClass, kRegistrationInterface, &first);
    if (!first) return check.True(false, "no interface object");
    // A new interface object holds two owner references. AddRef adds a third, and a second object
    // adds two more, making 5. Fully releasing the first gives back all three of its references,
    // leaving 2, and releasing the second brings the count to 0.
    check.Equal(owner.refs, 2, "owner references of a new object");
    check.Equal(host.blocks.size(), std::size_t{1}, "object allocated with the host's allocator");
    check.Equal(library.canUnloadNow(), kStillInUse, "DllCanUnloadNow with one object alive");

    const auto& ops = OpsOf<XUnknownOps>(first);
    // AddRef returns the object's own count, 2, not the owner's count.
    check.Equal(ops.AddRef(first), std::uint32_t{2}, "AddRef count");
    check.Equal(owner.refs, 3, "AddRef adds one on the owner");

    XInterface* answer = nullptr;
    // An id the object does not know is passed to the owner, and the owner's own interface comes
    // back.
    check.Equal(ops.QueryInterface(first, &kStrangerId, &answer), 0, "query answered by the owner");
    check.True(answer == &owner.iface, "query forwarded to the owner");
    check.Equal(host.log.back(), "owner qi " + GuidText(kStrangerId), "owner asked for the same interface");
    // The owner handed out its interface with a reference, so releasing it keeps owner.refs at 3.
    OpsOf<XUnknownOps>(answer).Release(answer);

    host.GetInterface(library, registration, kRegistrationClass, kRegistrationInterface, &second);
    check.Equal(owner.refs, 5, "owner references with two objects");
    check.Equal(ops.Release(first), std::uint32_t{1}, "Release count");
    check.Equal(ops.Release(first), std::uint32_t{0}, "last Release");
    check.Equal(owner.refs, 2, "first object gave back all it held on the owner");
    check.Equal(library.canUnloadNow(), kStillInUse, "DllCanUnloadNow with the second object alive");
    check.Equal(OpsOf<XUnknownOps>(second).Release(second), std::uint32_t{0}, "second object released");
    check.Equal(owner.refs, 0, "owner references at the end");
    ExpectIdle(library, host, check);
}

void InterfaceWithoutMemory(const Library& library, Check& check) {
    Host host;
    Instance registration;
    host.NewInstance(library, kRegistrationClass, registration);
    host.failAllocations = 1;
    XInterface* out = nullptr;
    check.Equal(host.GetInterface(library, registration, kRegistrationClass, kRegistrationInterface, &out),
                kOutOfMemory, "DllGetInterface without memory");
    check.True(out == nullptr, "no object handed out");
    // A failed allocation must not leave any owner reference behind.
    check.Equal(registration.owner->refs, 0, "no owner references taken");
    ExpectIdle(library, host, check);
}

// ---- Scripting instances

const std::vector<std::string> kAllAsked = {"ask 1", "ask 2", "create 3", "ask 4", "ask 5",
                                            "ask 6", "ask 7", "ask 8",    "ask 9"};

// Creation asks for services 1 to 9 in order, except service 3, which is created. Destroying the
// instance releases them in the order 1, 2, 4, 5, 6, 3, 7, 8, 9. Each service is held exactly once
// while the instance lives.
void ServicesAcquiredAndReleased(const Library& library, Check& check) {
    Scripting s(library);
    check.Equal(s.created, 0, "scripting create");
    check.Equal(Only(s.host.log, {"ask", "create"}), kAllAsked, "services asked in order");
    for (int n = 1; n <= 9; ++n) check.Equal(s.host.Service(n).refs, 1, "service " + std::to_string(n) + " held");
    // Clearing the log leaves only the events Close causes for the release-order comparison.
    s.host.log.clear();
    s.Close();
    check.Equal(Only(s.host.log, {"release 1", "release 2", "release 3", "release 4", "release 5", "release 6",
                                  "release 7", "release 8", "release 9"}),
                std::vector<std::string>{"release 1", "release 2", "release 4", "release 5", "release 6", "release 3",
                                         "release 7", "release 8", "release 9"},
                "release order on destroy");
    for (int n = 1; n <= 9; ++n) check.Equal(s.host.Service(n).refs, 0, "service " + std::to_string(n) + " given back");
    ExpectIdle(library, s.host, check);
}

// Withholds each service in turn. Creation must fail with kNoInterface and give back every service
// already obtained. Destroy is still called, for a host that destroys regardless, and ExpectIdle
// must pass afterwards.
void MissingServiceFailsCreation(const Library& library, Check& check) {
    for (int missing = 1; missing <= 9; ++missing) {
        Host host;
        host.withheld = {missing};
        Instance instance;
        const std::string what = "service " + std::to_string(missing) + " missing";
        check.Equal(host.NewInstance(library, kScriptingClass, instance), kNoInterface, what);
        // Only a missing service 7 stops the asking early, after seven entries. Every other
        // missing service still leaves all nine asked.
        const std::vector<std::string> asked(kAllAsked.begin(), kAllAsked.begin() + (missing == 7 ? 7 : 9));
        check.Equal(Only(host.log, {"ask", "create"}), asked, what + ": services asked");
        for (int n = 1; n <= 9; ++n)
            check.Equal(host.Service(n).refs, 0, what + ": service " + std::to_string(n) + " not kept");
        instance.destroy(instance.memory.get());  // a host that destroys regardless
        ExpectIdle(library, host, check);
    }
}

void CallRunsBetweenPerCallObjects(const Library& library, Check& check) {
    Scripting s(library);
    if (!s.iface) return check.True(false, "no scripting interface");
    s.host.log.clear();
    // "Sys" is not a whole command word, so the unknown reply is expected. The point of this
    // scenario is the order of events.
    const CallOutcome outcome = s.host.Call(s.iface, 1, std::string("Sys"));
    check.Equal(outcome.result, 0, "Call");
    check.Equal(outcome.reply.value_or("(none)"), kUnknownReply, "reply");
    // "qi" entries are dropped so that only the per-call objects and conversions are compared.
    // Scope comes after context and is released before it.
    check.Equal(
        Without(s.host.log, "qi"),
        std::vector<std::string>{"context", "scope", "to string", "to value", "release scope", "release context"},
        "order of a call");
    check.Equal(s.host.Context().refs + s.host.Scope().refs, 0, "per-call objects given back");
    s.Close();
    ExpectIdle(library, s.host, check);
}

void OtherMethodsDoNothing(const Library& library, Check& check) {
    Scripting s(library);
    if (!s.iface) return check.True(false, "no scripting interface");
    // Methods other than 1, including the negative one, return 0 without storing a result or
    // converting anything, and they still release both per-call objects.
    for (const std::int32_t method : {0, 2, -1}) {
        s.host.log.clear();
        const CallOutcome outcome = s.host.Call(s.iface, method, std::string("help"));
        const std::string what = "method " + std::to_string(method);
        check.Equal(outcome.result, 0, what);
        check.True(!outcome.reply, what + ": no result stored");
        check.Equal(Only(s.host.log, {"to "}), std::vector<std::string>{}, what + ": no conversions");
        check.Equal(s.host.Context().refs + s.host.Scope().refs, 0, what + ": per-call objects given back");
    }
    s.Close();
    ExpectIdle(library, s.host, check);
}

void PerCallObjectFailures(const Library& library, Check& check) {
    const XError failure = static_cast<XError>(0x80040FAB);
    for (const bool contextFails : {true, false}) {
        Scripting s(library);
        if (!s.iface) return check.True(false, "no scripting interface");
        (contextFails ? s.host.contextFailure : s.host.scopeFailure) = failure;
        const std::string what = contextFails ? "no call context" : "no call scope";
        const CallOutcome outcome = s.host.Call(s.iface, 1, std::string("help"));
        check.Equal(outcome.result, failure, what + ": host's failure returned");
        check.True(!outcome.reply, what + ": ZIRedaze did not run");
        check.Equal(Only(s.host.log, {"to "}), std::vector<std::string>{}, what + ": no conversions");
        check.Equal(s.host.Context().refs, 0, what + ": context not kept");
        s.host.contextFailure = s.host.scopeFailure = 0;
        check.Equal(s.host.Call(s.iface, 1, std::string("sys")).reply.value_or("(none)"), kUnknownReply,
                    what + ": the next call works");
        s.Close();
        ExpectIdle(library, s.host, check);
    }
}

void ArgumentsReadAsCommands(const Library& library, Check& check) {
    Scripting s(library);
    if (!s.iface) return check.True(false, "no scripting interface");
    // A missing argument, an argument that is not text and empty text all fall to the unknown
    // reply.
    check.Equal(s.host.Call(s.iface, 1, std::nullopt).reply.value_or("(none)"), kUnknownReply, "no argument");
    check.Equal(s.host.CallWithPicture(s.iface).reply.value_or("(none)"), kUnknownReply, "argument without text");
    check.Equal(s.host.Call(s.iface, 1, std::string("")).reply.value_or("(none)"), kUnknownReply, "empty text");
    // 127 bytes arrive without a terminator; the command is still read as a whole.
    check.Equal(s.host.Call(s.iface, 1, "HELP" + std::string(200, ' ')).reply.value_or("(none)"), kUnknownReply,
                "over-long argument");
    // Mixed case reaches the help reply, which is 228 bytes long. Its last line ends in a line
    // feed, so Lines yields five pieces.
    const std::string help = s.host.Call(s.iface, 1, std::string("hElP")).reply.value_or("(none)");
    check.Equal(help.size(), std::size_t{228}, "help reply length");
    check.Equal(help.substr(0, 11), "HW detector", "help reply start");
    check.Equal(Lines(help).size(), std::size_t{5}, "four help lines, each ending with a line feed");
    s.Close();
    ExpectIdle(library, s.host, check);
}

// ---- Real queries of the machine running the test

void MachineSysinfo(const Library& library, Check& check) {
    Scripting s(library);
    if (!s.iface) return check.True(false, "no scripting interface");
    const std::string reply = s.host.Call(s.iface, 1, std::string("sysinfo")).reply.value_or("(none)");
    const std::vector<std::string> lines = Lines(reply);
    check.Equal(lines.size(), std::size_t{3}, "SYSINFO lines in " + Show(reply));
#if defined(_WIN32)
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const unsigned long processors = system.dwNumberOfProcessors;
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExA(&version);
#pragma GCC diagnostic pop
    // Platform id 2 is named Windows NT and any other id Windows 9x, matching the names the reply
    // uses.
    const std::string platform = version.dwPlatformId == 2 ? "Windows NT" : "Windows 9x";
    const std::string systemLine =
        platform + " Version " + std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion);
#else
    // Counts online processors, the figure the reply's count line is compared against.
    const unsigned long processors = static_cast<unsigned long>(sysconf(_SC_NPROCESSORS_ONLN));
    utsname names{};
    uname(&names);
    std::string release = names.release;
    // Cuts the kernel release at its second dot or at its first character that is neither a digit
    // nor a dot, whichever comes first. For example, "6.1.0-13" gives "6.1" and "6.8-rc1" gives
    // "6.8".
    const std::size_t secondDot = release.find('.', release.find('.') + 1);
    const std::size_t end = release.find_first_not_of("0123456789.");
    const std::string systemLine = "Linux Version " + release.substr(0, std::min(secondDot, end));
#endif
    // The lines are indexed below, so a wrong line count stops the check here.
    if (lines.size() != 3) return;
    check.Equal(lines[0], std::to_string(processors) + " Processors", "processor count line");
    check.True(!lines[1].empty(), "processor family line");
    check.Equal(lines[2], systemLine, "system line");
    s.Close();
    ExpectIdle(library, s.host, check);
}

// Count first, then at most that many names (all of them unless the reply was cut).
void CheckCountedList(const std::string& reply, const std::string& what, Check& check) {
    // lines[0] always exists, because Lines yields at least one element.
    const std::vector<std::string> lines = Lines(reply);
    if (!IsDecimal(lines[0])) return check.True(false, what + " count line in " + Show(reply));
    const std::size_t count = std::stoul(lines[0]);
    // Fewer names than the count are allowed, since unreadable devices and a cut reply both leave
    // names out.
    check.True(lines.size() - 1 <= count, what + ": no more names than the count");
    for (std::size_t i = 1; i < lines.size(); ++i) check.True(!lines[i].empty(), what + ": empty name");
    // 255 bytes is the most a reply can hold before its terminator.
    check.True(reply.size() <= 255, what + " reply fits");
}

void MachineDevices(const Library& library, Check& check) {
    Scripting s(library);
    if (!s.iface) return check.True(false, "no scripting interface");
    CheckCountedList(s.host.Call(s.iface, 1, std::string("Sound")).reply.value_or("(none)"), "SOUND", check);
    // Without a print service to ask, the enumeration fails and the reply is empty.
    const std::string printers = s.host.Call(s.iface, 1, std::string("Printer")).reply.value_or("(none)");
    // An empty printer reply is accepted, because the enumeration may fail.
    if (!printers.empty()) CheckCountedList(printers, "PRINTER", check);
    s.Close();
    ExpectIdle(library, s.host, check);
}

}  // namespace

// Writes line feeds and tabs as escapes so that a reply prints on one line. Every other byte is
// copied unchanged.
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out;
}

// Each element goes through the string overload of Show, and the results are joined with commas
// inside brackets.
std::string Show(const std::vector<std::string>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) out += (i ? ", " : "") + Show(values[i]);
    return out + "]";
}

const std::vector<Scenario>& HostScenarios() {
    // Built once, on the first call. The names become GoogleTest parameter names, so they must
    // stay letters only, and their order is the order of the report.
    static const std::vector<Scenario> scenarios = {
        {"ClassTable", ClassTable},
        {"ClassTableWithoutMemory", ClassTableWithoutMemory},
        {"ClassForms", ClassForms},
        {"UnknownInterfaces", UnknownInterfaces},
        {"Registration", Registration},
        {"RegistrationFailures", RegistrationFailures},
        {"ReferenceCounting", ReferenceCounting},
        {"InterfaceWithoutMemory", InterfaceWithoutMemory},
        {"ServicesAcquiredAndReleased", ServicesAcquiredAndReleased},
        {"MissingServiceFailsCreation", MissingServiceFailsCreation},
        {"CallRunsBetweenPerCallObjects", CallRunsBetweenPerCallObjects},
        {"OtherMethodsDoNothing", OtherMethodsDoNothing},
        {"PerCallObjectFailures", PerCallObjectFailures},
        {"ArgumentsReadAsCommands", ArgumentsReadAsCommands},
        {"MachineSysinfo", MachineSysinfo},
        {"MachineDevices", MachineDevices},
    };
    return scenarios;
}

// One scripting instance answers three commands in the order HostMain's commands array labels
// them. Without an interface each entry says so, and a call that stores no result gives "(none)".
std::vector<std::string> MachineReplies(const Library& library) {
    Scripting s(library);
    std::vector<std::string> replies;
    for (const char* command : {"SYSINFO", "PRINTER", "SOUND"})
        replies.push_back(s.iface ? s.host.Call(s.iface, 1, std::string(command)).reply.value_or("(none)")
                                  : "(no scripting interface)");
    s.Close();
    return replies;
}

}  // namespace xtrahost
