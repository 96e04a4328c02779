#pragma once

// Runs a tool the way a user does and keeps what it printed, for command-line tests.

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

struct Outcome {
    int code;
    std::string out;  // standard output and standard error together
};

inline Outcome run_command(const std::string& command_line) {
    const std::string command = command_line + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A fresh temporary folder per test, removed afterwards.
struct TempDirTest : testing::Test {
    void SetUp() override {
        char pattern[] = "/tmp/tarvik-tool-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    [[nodiscard]] std::string path(const std::string& name) const { return (dir / name).string(); }

    std::filesystem::path dir;
};
