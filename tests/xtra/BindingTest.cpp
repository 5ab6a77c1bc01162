// The plug-in's host binding, driven through the test host against the built Linux library.
#include <gtest/gtest.h>

#include <new>

#include "HostScenarios.h"

namespace xtrahost {

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

namespace {

class ThroughTestHost : public ::testing::TestWithParam<Scenario> {};

TEST_P(ThroughTestHost, Passes) {
    Library library(XTRA_LIBRARY_PATH);
    ASSERT_TRUE(library.Loaded()) << library.Error();
    Check check;
    GetParam().run(library, check);
    for (const std::string& failure : check.failures) ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(ScriptLinux, ThroughTestHost, ::testing::ValuesIn(HostScenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// The library and this program share one C++ run-time here, and with it the
// out-of-memory handler (the Windows DLL carries its own).
int handlerCalls = 0;

TEST(ScriptInterfaceAllocation, OutOfMemoryHandlerGetsItsChanceBeforeTheHostIsTold) {
    Library library(XTRA_LIBRARY_PATH);
    ASSERT_TRUE(library.Loaded()) << library.Error();
    const XGuid classId = ParseGuid("FAB51184-5833-46F1-A440-DFA08CBBD12F");
    const XGuid iid = ParseGuid("AC3E7803-0002-8FE5-0000-080007160DC3");
    Host host;
    Instance instance;
    ASSERT_EQ(host.NewInstance(library, classId, instance), 0);

    handlerCalls = 0;
    host.failAllocations = 2;
    std::set_new_handler([] { ++handlerCalls; });
    XInterface* object = nullptr;
    EXPECT_EQ(host.GetInterface(library, instance, classId, iid, &object), 0);
    EXPECT_EQ(handlerCalls, 2);
    ASSERT_NE(object, nullptr);
    OpsOf<XUnknownOps>(object).Release(object);

    std::set_new_handler([] { throw std::bad_alloc(); });
    host.failAllocations = 1;
    EXPECT_EQ(host.GetInterface(library, instance, classId, iid, &object), static_cast<XError>(0x80040002));
    EXPECT_EQ(object, nullptr);
    std::set_new_handler(nullptr);

    EXPECT_EQ(instance.owner->refs, 0);
    EXPECT_EQ(library.canUnloadNow(), 0);
}

}  // namespace
}  // namespace xtrahost
