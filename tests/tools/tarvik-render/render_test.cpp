#include <sndfile.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command.hpp"
#include "fifo_guard.hpp"

namespace fs = std::filesystem;

namespace {

struct Render : TempDirTest {
    Outcome run(const std::string& args) const {
        return run_command(std::string(TARVIK_RENDER) + " --plugin " + TARVIK_CLAP_FILE + " " + args);
    }

    // A short sine in a WAV file with the given channel count.
    void write_wav(const std::string& name, int channels, int frames, int rate = 44100) const {
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path(name).c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<float> data(std::size_t(frames * channels));
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) data[std::size_t(i * channels + c)] = 0.5f * std::sin(0.02f * float(i * (c + 1)));
        sf_writef_float(f, data.data(), frames);
        sf_close(f);
    }
    // Noise in a stereo FLAC file, which compresses badly so that it has many frames.
    void write_flac(const std::string& name, int frames) const {
        SF_INFO info{};
        info.samplerate = 44100;
        info.channels = 2;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(path(name).c_str(), SFM_WRITE, &info);
        ASSERT_NE(f, nullptr);
        std::vector<float> data(std::size_t(frames) * 2);
        std::uint32_t x = 12345;
        for (float& v : data) {
            x = x * 1664525u + 1013904223u;
            v = float(x >> 8) / float(1u << 24) - 0.5f;
        }
        sf_writef_float(f, data.data(), frames);
        sf_close(f);
    }
    std::string bytes_of(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // The names in the folder, sorted: what a failed run must leave as it found.
    std::vector<std::string> listing() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<float> read_wav(const std::string& file, SF_INFO& info) {
        info = SF_INFO{};
        SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
        if (!f) return {};
        std::vector<float> data(std::size_t(info.frames * info.channels));
        sf_readf_float(f, data.data(), info.frames);
        sf_close(f);
        return data;
    }

};

TEST_F(Render, HelpDocumentsTheOptions) {
    const Outcome r = run("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* word : {"--set", "--ramp", "--block", "--plugin", "--preset", "--save-preset"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

TEST_F(Render, RendersAMonoFileToStereoAndReportsLevels) {
    write_wav("in.wav", 1, 20000);
    const Outcome r = run(path("in.wav") + " -o " + path("out.flac") + " --set \"Low On=On\" --block 100");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("input  channel 1: peak"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("output channel 2: peak"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("x real time"), std::string::npos) << r.out;
    SF_INFO info;
    const auto out = read_wav(path("out.flac"), info);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.frames, 20000);
    EXPECT_EQ(fs::directory_iterator(dir) == fs::directory_iterator(), false);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".part-"), std::string::npos);
}

TEST_F(Render, BadInputFailsInOneLineAndWritesNothing) {
    write_wav("in.wav", 2, 1000);
    std::ofstream(path("junk.wav")) << "not audio";
    write_wav("six.wav", 6, 100);
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {path("missing.wav"), "cannot read"},
        {path("junk.wav"), "cannot read"},
        {path("six.wav"), "has 6 channels"},
        {path("in.wav") + " --set \"Low Bits=3\"", "unknown parameter \"Low Bits\""},
        {path("in.wav") + " --set \"Low Mix=loud\"", "cannot read \"loud\" as a value of \"Low Mix\""},
        {path("in.wav") + " --ramp \"Mix=0\"", "--ramp expects"},
        {path("in.wav") + " --block 0", "--block expects"},
        {path("in.wav") + " --frobnicate", "unknown option"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args + " -o " + path("out.wav"));
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_FALSE(fs::exists(path("out.wav"))) << c.args;
    }
    const Outcome no_output = run(path("in.wav"));
    EXPECT_EQ(no_output.code, 1);
}

TEST_F(Render, PresetsRoundTripAndForeignOnesAreRefused) {
    write_wav("in.wav", 2, 8000);
    ASSERT_EQ(run(path("in.wav") + " -o " + path("a.wav") + " --set \"Mid Bit Depth=2.5\" --set \"Stereo=Mono\"" +
                  " --save-preset " + path("grit.preset"))
                  .code,
              0);
    ASSERT_EQ(run(path("in.wav") + " -o " + path("b.wav") + " --preset " + path("grit.preset")).code, 0);
    SF_INFO ia, ib;
    EXPECT_EQ(read_wav(path("a.wav"), ia), read_wav(path("b.wav"), ib));

    std::ofstream(path("other.preset")) << "# loomcanvas preset\nformat = 1\nproduct = Fizzle\nversion = 0.2.0\nname = Other\n";
    const Outcome r = run(path("in.wav") + " -o " + path("c.wav") + " --preset " + path("other.preset"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("it is a Fizzle preset, not Tarvik"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(path("c.wav")));
}

TEST_F(Render, DamagedInputFailsAndWritesNothing) {
    write_flac("good.flac", 60000);
    const std::string good = bytes_of("good.flac");
    put("truncated.flac", good.substr(0, good.size() / 2));
    std::string corrupt = good;
    for (std::size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 400; ++i) corrupt[i] = char(corrupt[i] ^ 0x5A);
    put("corrupt.flac", corrupt);
    // The stream header's 36-bit total sample count sits in bytes 21 (low four bits) to 25.
    std::string boastful = good;
    const std::uint64_t claimed = (std::uint64_t{1} << 35) + 5;
    boastful[21] = char((boastful[21] & 0xF0) | int(claimed >> 32));
    for (int i = 0; i < 4; ++i) boastful[std::size_t(22 + i)] = char(claimed >> (24 - 8 * i));
    put("boastful.flac", boastful);

    struct Case {
        const char* input;
        const char* says;
    };
    const Case cases[] = {
        {"truncated.flac", "cannot read"},
        {"corrupt.flac", "cannot read"},
        // Read block by block: memory stays bounded whatever the header claims.
        {"boastful.flac", "it ends after 60000 of the 34359738373 frames its header announces"},
    };
    const std::vector<std::string> before = listing();
    for (const Case& c : cases) {
        const Outcome r = run(path(c.input) + " -o " + path("out.wav") + " --save-preset " + path("used.preset"));
        EXPECT_EQ(r.code, 1) << c.input << ": " << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.input << ": " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_EQ(listing(), before) << c.input;
    }
}

TEST_F(Render, OutputsThatAreNotRegularFilesAreRefused) {
    write_wav("in.wav", 2, 1000);
    ASSERT_EQ(::mkfifo(path("fifo.wav").c_str(), 0644), 0);
    fs::create_directory(path("folder.wav"));
    fs::create_symlink("missing.wav", path("dangling.wav"));
    fs::create_symlink("fifo.wav", path("to-fifo.wav"));
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"fifo.wav", "it exists and is not a regular file"},
        {"folder.wav", "it exists and is not a regular file"},
        {"dangling.wav", "it is a symbolic link to nothing"},
        {"to-fifo.wav", "it links to something that is not a regular file"},
    };
    const std::vector<std::string> before = listing();
    for (const Case& c : cases) {
        // Refused as the rendered audio and as the saved preset alike.
        for (const std::string& outputs :
             {"-o " + path(c.name), "-o " + path("out.wav") + " --save-preset " + path(c.name)}) {
            const Outcome r = run(path("in.wav") + " " + outputs);
            EXPECT_EQ(r.code, 1) << outputs;
            EXPECT_EQ(r.out, "tarvik-render: cannot write \"" + path(c.name) + "\": " + c.says + "\n") << outputs;
            EXPECT_EQ(listing(), before) << outputs;
        }
    }
    EXPECT_EQ(fs::symlink_status(path("fifo.wav")).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::symlink_status(path("dangling.wav")).type(), fs::file_type::symlink);
}

TEST_F(Render, ALinkedOutputIsWrittenThroughItsLink) {
    write_wav("in.wav", 2, 1000);
    fs::create_directory(path("real"));
    put("real/take.wav", "old");
    put("real/take.preset", "old");
    fs::create_symlink("real/take.wav", path("take.wav"));
    fs::create_symlink("real/take.preset", path("take.preset"));
    const Outcome r = run(path("in.wav") + " -o " + path("take.wav") + " --save-preset " + path("take.preset"));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::is_symlink(path("take.wav")));
    EXPECT_TRUE(fs::is_symlink(path("take.preset")));
    SF_INFO info;
    read_wav(path("real/take.wav"), info);
    EXPECT_EQ(info.frames, 1000);
    EXPECT_TRUE(bytes_of("real/take.preset").starts_with("# loomcanvas preset\n")) << bytes_of("real/take.preset");
    EXPECT_EQ(listing(), (std::vector<std::string>{"in.wav", "real", "take.preset", "take.wav"}));
}

TEST_F(Render, OutputNamesUpToTheLongestFileNameFit) {
    write_wav("in.wav", 2, 1000);
    const std::string audio = std::string(255 - 4, 'a') + ".wav";
    const std::string preset = std::string(255 - 7, 'p') + ".preset";
    const Outcome r = run(path("in.wav") + " -o " + path(audio) + " --save-preset " + path(preset));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(listing(), (std::vector<std::string>{audio, "in.wav", preset}));
}

TEST_F(Render, WriteFailuresTellTheRealReason) {
    write_wav("in.wav", 2, 20000);
    // A disk that fills up: no file may grow beyond 8 blocks; the signal that
    // would end the program is ignored, so the write itself fails.
    const Outcome r = run_command("trap '' XFSZ; ulimit -f 8; " + std::string(TARVIK_RENDER) + " --plugin " +
                                  TARVIK_CLAP_FILE + " " + path("in.wav") + " -o " + path("out.wav") +
                                  " --save-preset " + path("used.preset"));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "tarvik-render: cannot write \"" + path("out.wav") + "\": File too large\n");
    EXPECT_EQ(listing(), std::vector<std::string>{"in.wav"});
}

TEST_F(Render, PresetsMustBeRegularFilesOfSensibleSize) {
    write_wav("in.wav", 2, 1000);
    FifoGuard fifo(path("fifo.preset"));
    ASSERT_TRUE(fifo.made());
    fs::create_symlink("/dev/zero", path("zero.preset"));
    put("huge.preset", "");
    fs::resize_file(path("huge.preset"), (std::uintmax_t{64} << 20) + 1);
    fs::create_directory(path("folder.preset"));
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"fifo.preset", "not a regular file"},
        {"zero.preset", "not a regular file"},
        {"huge.preset", "the file is too large for a preset or bank"},
        {"folder.preset", "Is a directory"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(path("in.wav") + " -o " + path("out.wav") + " --preset " + path(c.name));
        EXPECT_EQ(r.code, 1) << c.name;
        EXPECT_EQ(r.out, "tarvik-render: cannot read \"" + path(c.name) + "\": " + c.says + "\n");
    }
    EXPECT_FALSE(fifo.had_to_unblock());
    EXPECT_FALSE(fs::exists(path("out.wav")));
}

TEST_F(Render, RampMovesAParameterAcrossTheFile) {
    write_wav("in.wav", 2, 48000, 48000);
    ASSERT_EQ(run(path("in.wav") + " -o " + path("dry.wav") + " --set \"Mix=0\"").code, 0);
    ASSERT_EQ(run(path("in.wav") + " -o " + path("ramp.wav") + " --set \"High On=On\" --set \"High Bit Depth=1\""
                  " --set \"Mid Bit Depth=1\" --ramp \"Mix=0:100\"")
                  .code,
              0);
    SF_INFO i1, i2;
    const auto dry = read_wav(path("dry.wav"), i1);
    const auto ramp = read_wav(path("ramp.wav"), i2);
    ASSERT_EQ(dry.size(), ramp.size());
    double early = 0, late = 0;
    const std::size_t n = dry.size();
    for (std::size_t i = 0; i < n / 10; ++i) early += std::fabs(dry[i] - ramp[i]);
    for (std::size_t i = n - n / 10; i < n; ++i) late += std::fabs(dry[i] - ramp[i]);
    EXPECT_LT(early * 10, late);
}

TEST_F(Render, RendersTheDemoWithoutInput) {
    const Outcome r = run("-o " + path("demo.wav"));
    ASSERT_EQ(r.code, 0) << r.out;
    SF_INFO info;
    read_wav(path("demo.wav"), info);
    EXPECT_EQ(info.frames, 8 * 48000);
}

}  // namespace
