// A host of our own for the plug-in: loads the library, offers every service it asks for
// (each can be withheld or made to fail), and records what the plug-in does with them.
// Builds for Linux and for Windows, so the same checks run against both libraries.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "XtraInterfaces.h"

namespace xtrahost {

// Parses "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX"; the tests spell every identifier out.
XGuid ParseGuid(const char* text);
std::string GuidText(const XGuid& guid);

class Library {
public:
    explicit Library(const std::string& path);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    bool Loaded() const { return handle_ != nullptr && error_.empty(); }
    const std::string& Error() const { return error_; }

    XDllGetClassInfo getClassInfo = nullptr;
    XDllGetClassForm getClassForm = nullptr;
    XDllGetInterface getInterface = nullptr;
    XDllCanUnloadNow canUnloadNow = nullptr;
    XDllGetClassObject getClassObject = nullptr;

private:
    void* handle_ = nullptr;
    std::string error_;
};

class Host;

// Every object the host hands out: its table of operations, then the host's bookkeeping.
struct HostObject {
    XInterface iface;
    Host* host;
    const char* name;
    int refs;  // references the plug-in holds; the host's own is not counted
};

// Value tags of the host's scripting values (slot 0); slot 1 indexes Host::strings.
enum ValueTag : std::intptr_t { kVoid = 0, kString = 1, kPicture = 2 /* no text form */ };

struct RegistryPut {
    std::int32_t type;
    std::string data;
    std::int32_t length;
    std::string key;
};

struct Instance {
    std::unique_ptr<unsigned char[]> memory;  // exactly the size the library asked for
    std::uint32_t size = 0;
    XCreateProc create = nullptr;
    XDestroyProc destroy = nullptr;
    HostObject* owner = nullptr;
};

struct CallOutcome {
    XError result = 0;
    std::optional<std::string> reply;  // the string stored as the call's result, if any
};

class Host {
public:
    Host();
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // ---- what the tests set up
    std::set<int> withheld;     // service numbers 1..9 the host refuses
    int failAllocations = 0;    // the next n allocations fail
    XError contextFailure = 0;  // AcquireContext answers this when not 0
    XError scopeFailure = 0;    // AcquireScope answers this when not 0
    XError cacheFailure = 0;    // AddRegistryEntry answers this when not 0
    XError putResult = 0;       // what Put answers

    // ---- what the tests read back
    std::vector<std::string> log;           // "ask N", "create N", "release N", "context", ...
    std::vector<std::string> errors;        // misuse noticed by the host (over-release, bad ids)
    std::map<void*, std::uint32_t> blocks;  // live allocations
    std::vector<std::string> strings;       // string values
    struct {
        XInterface* dict = nullptr;
        XGuid classId{};
        XGuid iid{};
        int calls = 0;
    } registryAdd;
    std::vector<RegistryPut> puts;

    XInterface* Allocator() { return &allocator_.iface; }
    XInterface* Services() { return &services_.iface; }
    XInterface* Cache() { return &cache_.iface; }
    XInterface* XtraDict() { return &xtraDict_.iface; }
    HostObject& Service(int number) { return service_[number - 1]; }
    HostObject& Context() { return context_; }
    HostObject& Scope() { return scope_; }
    HostObject& Entry() { return entry_; }

    // Asks the class form, allocates the instance, runs create. Keeps a fresh owner object.
    XError NewInstance(const Library& library, const XGuid& classId, Instance& instance);
    XError GetInterface(const Library& library, Instance& instance, const XGuid& classId, const XGuid& iid,
                        XInterface** out);

    // Calls the scripting interface's Call with a string argument (none if nullopt).
    CallOutcome Call(XInterface* scripting, std::int32_t method, const std::optional<std::string>& argument);
    // The same with an argument that has no text form.
    CallOutcome CallWithPicture(XInterface* scripting);

    // Objects the host has made for the plug-in's sake (owners), by creation order.
    std::vector<std::unique_ptr<HostObject>> owners;

    // ---- used by the operation tables
    void Record(std::string event) { log.push_back(std::move(event)); }
    XInterface* Hand(HostObject& object);
    void* Allocate(std::uint32_t size);
    void Free(void* block);

private:
    CallOutcome RunCall(XInterface* scripting, std::int32_t method, const XValue* argument);

    HostObject allocator_, services_, cache_, xtraDict_, entry_, context_, scope_;
    HostObject service_[9];
};

}  // namespace xtrahost
