#include <sndfile.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command.hpp"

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
