#pragma once

// Shared helpers of the file tests: a fresh temporary folder per test and a capture of
// the log lines written meanwhile.

#include "common/lang/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

namespace common::testing {

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-io-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        Log::setSink([this](LogLevel, const std::string& line) {
            std::lock_guard<std::mutex> lock(mLogMutex);
            mLogLines.push_back(line);
        });
    }

    void TearDown() override {
        Log::setSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(mFolder, ec);
    }

    std::string path(const std::string& name) const { return (mFolder / name).string(); }

    void writeBytes(const std::string& file, const std::string& bytes) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
        ASSERT_TRUE(out.good());
    }

    std::string readBytes(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mFolder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    /// True when a log line contains the text.
    bool logged(const std::string& text) {
        std::lock_guard<std::mutex> lock(mLogMutex);
        for (const std::string& line : mLogLines) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }

    std::string logText() {
        std::lock_guard<std::mutex> lock(mLogMutex);
        std::string all;
        for (const std::string& line : mLogLines) all += line + "\n";
        return all;
    }

    void clearLog() {
        std::lock_guard<std::mutex> lock(mLogMutex);
        mLogLines.clear();
    }

    std::filesystem::path mFolder;

private:
    std::mutex mLogMutex;
    std::vector<std::string> mLogLines;
};

} // namespace common::testing
