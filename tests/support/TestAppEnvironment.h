#pragma once
// Deletes the test program's application object after the last test.
// Registered once per program however many files include this header.

#include <gtest/gtest.h>

#include <QApplication>

QApplication*& appInstance();

class TestAppEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        delete appInstance();
        appInstance() = nullptr;
    }
};

inline const ::testing::Environment* const testAppEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestAppEnvironment);
