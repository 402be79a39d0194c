// A scratch folder for tests that write files: created empty, made the current directory,
// removed (and the old directory restored) when the test ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

struct ScratchDir {
    std::filesystem::path old, dir;
    explicit ScratchDir(const std::string& tag) {
        old = std::filesystem::current_path();
        dir = std::filesystem::temp_directory_path() /
              ("torvane_" + tag + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::current_path(dir);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::current_path(old, ec);
        std::filesystem::remove_all(dir, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

#include <gtest/gtest.h>

#include <memory>

// A test fixture whose every test runs in a scratch folder of its own.
struct InScratchDir : ::testing::Test {
    std::unique_ptr<ScratchDir> scratch;
    void SetUp() override {
        scratch = std::make_unique<ScratchDir>(
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { scratch.reset(); }
    const std::filesystem::path& dir() const { return scratch->dir; }
};
