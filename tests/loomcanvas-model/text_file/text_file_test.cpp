// Reading a preset or bank file whole: one read for a file that keeps its
// size, the whole of a file that grows or reports no size, and the refusals.

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include <loomcanvas/model/text_file.hpp>

#include "command.hpp"

namespace {

namespace fs = std::filesystem;
namespace lm = loomcanvas::model;

using TextFile = TempDirTest;

TEST_F(TextFile, ReadsTheWholeFile) {
    std::string big;
    for (int i = 0; big.size() < 300000; ++i) big += "p" + std::to_string(i) + " = 0.5  # \u00e9t\u00e9\n";
    for (const std::string& text : {std::string(), std::string("name = x"), big}) {
        std::ofstream(path("f.preset"), std::ios::binary) << text;
        const auto read = lm::read_text_file(path("f.preset"));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_EQ(*read, text);
        EXPECT_EQ(lm::read_text_file(path("f.preset").c_str()).value(), text);
    }
}

// The kernel's own files report a size of 0 and come a page per read.
TEST_F(TextFile, ReadsAFileThatReportsNoSizeToItsEnd) {
    std::ifstream in("/proc/cpuinfo", std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in), {}};
    const auto read = lm::read_text_file("/proc/cpuinfo");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_GT(read->size(), 1u);
    EXPECT_EQ(*read, expected);
}

TEST_F(TextFile, RefusesWhatIsNoTextFile) {
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    std::ofstream(path("latin1"), std::ios::binary) << "name = caf\xe9\n";
    std::ofstream(path("huge"), std::ios::binary);
    fs::resize_file(path("huge"), lm::MAX_TEXT_FILE_BYTES + 1);
    const struct {
        std::string file;
        std::string error;
    } cases[] = {
        {path("pipe"), std::string(lm::NOT_A_REGULAR_FILE)},
        {path("latin1"), std::string(lm::FILE_NOT_UTF8)},
        {path("huge"), std::string(lm::FILE_TOO_LARGE)},
        {dir.string(), "Is a directory"},
        {path("missing"), "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto read = lm::read_text_file(c.file);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error(), c.error);
    }
}

}  // namespace
