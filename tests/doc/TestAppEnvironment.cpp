// Deletes the test program's application object after the last test.

#include <gtest/gtest.h>

#include "TestApp.h"

namespace {

class TestAppEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        delete appInstance();
        appInstance() = nullptr;
    }
};

const ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new TestAppEnvironment);

}  // namespace
