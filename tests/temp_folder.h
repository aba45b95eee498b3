/*
 * Gives each test deriving from the fixture an empty folder, named after the test and the process
 * id so that parallel runs do not share one.
 */
#pragma once
// A fresh folder for one GoogleTest test, removed after it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("deadlock_" + std::string(test->name()) + "_" + std::to_string(getpid()));
        // Clears what a crashed run with the same id left.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};
