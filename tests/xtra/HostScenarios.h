// Checks of the plug-in through the test host, written once and run both by GoogleTest
// against the Linux library and by a Windows program against the DLL under wine.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "TestHost.h"

namespace xtrahost {

std::string Printable(const std::string& text);  // line feeds and tabs made visible

inline std::string Show(const std::string& value) { return '"' + Printable(value) + '"'; }
inline std::string Show(const char* value) { return Show(std::string(value)); }
std::string Show(const std::vector<std::string>& values);
template <class T>
std::string Show(const T& value) {
    std::ostringstream text;
    text << value;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (value < 0 || value > 0xFFFF) text << " (0x" << std::hex << static_cast<std::uint32_t>(value) << ")";
    }
    return text.str();
}

class Check {
public:
    void True(bool condition, const std::string& what) {
        if (!condition) failures.push_back(what);
    }
    template <class A, class B>
    void Equal(const A& actual, const B& expected, const std::string& what) {
        if (!(actual == expected)) failures.push_back(what + ": got " + Show(actual) + ", expected " + Show(expected));
    }
    std::vector<std::string> failures;
};

struct Scenario {
    const char* name;
    void (*run)(const Library& library, Check& check);
};

const std::vector<Scenario>& HostScenarios();

// The three replies of the running machine, for a report.
std::vector<std::string> MachineReplies(const Library& library);

}  // namespace xtrahost
