// Reading a preset or bank file whole: one read for a file that keeps its
// size, the whole of a file that grows or reports no size, and the refusals.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <loomcanvas/model/text_file.hpp>
#include <loomcanvas/model/text_file_reader.hpp>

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

// The kernel's own files report a size of 0 and come a page per read. The
// crypto table spans pages; its reference counts move when anything on the
// machine uses the kernel's crypto, so a read is compared only when the plain
// reads on either side of it agree.
constexpr const char* KERNEL_FILE = "/proc/crypto";

std::string plain_read(const char* file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs `read` between two plain reads until those agree, and answers the plain
// text with what `read` gave then.
template <class Read>
auto read_while_still(const char* file, Read read) {
    for (int attempt = 0;; ++attempt) {
        std::string before = plain_read(file);
        auto got = read();
        if (plain_read(file) == before || attempt == 50) return std::pair{std::move(before), std::move(got)};
    }
}

TEST_F(TextFile, ReadsAFileThatReportsNoSizeToItsEnd) {
    ASSERT_EQ(fs::file_size(KERNEL_FILE), 0u);
    const auto [expected, read] = read_while_still(KERNEL_FILE, [] { return lm::read_text_file(KERNEL_FILE); });
    ASSERT_GT(expected.size(), 4096u) << "one page would not show reading on past the first";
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

// A crawl's reader gives what read_text_file gives, file by file, in any
// order, and a file changed since its folder was listed is still refused.
TEST_F(TextFile, ACrawlsReaderAgreesWithReadingOneFile) {
    std::string big;
    for (int i = 0; big.size() < 300000; ++i) big += "p" + std::to_string(i) + " = 0.5\n";
    std::ofstream(path("a.preset"), std::ios::binary) << "name = a\n";
    std::ofstream(path("empty.preset"), std::ios::binary);
    std::ofstream(path("big.preset"), std::ios::binary) << big;
    std::ofstream(path("latin1.preset"), std::ios::binary) << "name = caf\xe9\n";
    std::ofstream(path("huge.preset"), std::ios::binary);
    fs::resize_file(path("huge.preset"), lm::MAX_TEXT_FILE_BYTES + 1);
    ASSERT_EQ(::mkfifo(path("pipe.preset").c_str(), 0600), 0);
    fs::create_directory(path("folder.preset"));
    fs::create_symlink(path("a.preset"), path("link.preset"));
    fs::create_symlink("/dev/zero", path("device.preset"));
    fs::create_symlink(path("gone"), path("dangling.preset"));
    std::ofstream(path("later.preset"), std::ios::binary) << "name = later\n";
    std::ofstream(path("swapped.preset"), std::ios::binary) << "name = swapped\n";

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().string());
    files.push_back(path("missing.preset"));
    files.push_back(KERNEL_FILE);
    lm::TextFileReader reader;
    const auto agree = [&](const std::string& file) {
        SCOPED_TRACE(file);
        const auto read_both = [&] { return std::pair{lm::read_text_file(file.c_str()), reader.read(file.c_str())}; };
        const auto both = file == KERNEL_FILE ? read_while_still(KERNEL_FILE, read_both).second : read_both();
        const auto& [one, crawled] = both;
        ASSERT_EQ(crawled.ok(), one.ok()) << (one.ok() ? crawled.error() : one.error());
        if (one.ok())
            EXPECT_EQ(std::string(*crawled), *one);
        else
            EXPECT_EQ(crawled.error(), one.error());
    };
    for (const std::string& file : files) agree(file);
    for (auto file = files.rbegin(); file != files.rend(); ++file) agree(*file);

    // Listed as files, then changed: the reader still tells what they are now.
    reader = lm::TextFileReader();
    agree(path("a.preset"));
    fs::remove(path("later.preset"));
    ASSERT_EQ(::mkfifo(path("later.preset").c_str(), 0600), 0);
    fs::remove(path("swapped.preset"));
    fs::create_directory(path("swapped.preset"));
    const auto pipe = reader.read(path("later.preset").c_str());
    ASSERT_FALSE(pipe.ok());
    EXPECT_EQ(pipe.error(), lm::NOT_A_REGULAR_FILE);
    agree(path("swapped.preset"));
}

}  // namespace
