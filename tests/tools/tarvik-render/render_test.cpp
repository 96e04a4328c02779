/*
 * Runs the tarvik-render command line tool on small generated files and checks its exit code, its
 * printed text and the files it leaves behind. A typical test makes its inputs in the fixture's
 * temporary folder, calls run and inspects the returned Outcome. Tests of refusals compare the
 * folder's listing with one taken after the inputs were made, or check that the output does not
 * exist. Tests of sound compare the bytes of two renders, often with a plain render as a control,
 * or read the samples back through libsndfile. Several checks pin exact messages, so a change of
 * wording in the tool needs a change here.
 */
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

#include "fifo_guard.hpp"
#include "render_fixture.hpp"

namespace fs = std::filesystem;

namespace {

// The levels a render prints for one channel, in dBFS.
struct PrintedLevel {
    // NaN stands for a level that was not found in the output. EXPECT_NEAR fails on NaN, so a
    // missing line cannot pass as a match.
    double peak, rms;
};
PrintedLevel printed_level(const std::string& out, const std::string& which) {
    const auto at = out.find(which + ": peak ");
    if (at == std::string::npos) return {NAN, NAN};
    // sscanf leaves a variable untouched when it stops early, so a line with a peak but no
    // readable RMS returns NaN for the RMS.
    double peak = NAN, rms = NAN;
    // Starts at the colon just after the label, so the format need not contain the label.
    std::sscanf(out.c_str() + at + which.size(), ": peak %lf dBFS, RMS %lf dBFS", &peak, &rms);
    return {peak, rms};
}

// The levels of one channel of interleaved samples, in dBFS.
PrintedLevel measured_level(const std::vector<float>& data, int channels, int channel) {
    double peak = 0.0, sum = 0.0;
    std::size_t n = 0;
    // Starts at the channel's own offset and steps over whole frames: channel 1 of 2 visits
    // samples 1, 3, 5 and so on. n counts the samples visited, which the mean below needs.
    for (std::size_t i = std::size_t(channel); i < data.size(); i += std::size_t(channels), ++n) {
        peak = std::max(peak, double(std::fabs(data[i])));
        sum += double(data[i]) * data[i];
    }
    // A sine of amplitude 0.5 gives a peak of about -6.0 dBFS and an RMS of about -9.0. A silent
    // channel gives minus infinity, and data with no samples gives NaN for the RMS, from 0 / 0.
    return {20.0 * std::log10(peak), 20.0 * std::log10(std::sqrt(sum / double(n)))};
}

// Looks for key words rather than the whole text, so the help can be reworded as long as each
// option and rule named here stays in it.
TEST_F(Render, HelpDocumentsTheOptionsAndTheRules) {
    const Outcome r = run("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* words :
         {"--set", "--ramp", "--block", "--plugin", "--preset", "--save-preset", "--recursive", "--jobs", "--overwrite",
          "--list-params", "--list-presets", "\"Category/Name\"", "Tarvik/presets", "32-bit float WAV",
          "24-bit FLAC", "32-bit float AIFF-C", "fed to both", "exit code 1", "same file", "cut-off"})
        EXPECT_NE(r.out.find(words), std::string::npos) << words;
}

TEST_F(Render, AMonoFilePlaysOnBothSidesAndTheLevelsPrintedAreTheFiles) {
    write_wav("in.wav", 1, 20000);
    const Outcome r = run(path("in.wav") + " -o " + path("out.wav") + " --set \"Low On=On\" --block 100");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("x real time"), std::string::npos) << r.out;
    SF_INFO in_info, info;
    const auto in = read_wav(path("in.wav"), in_info);
    const auto out = read_wav(path("out.wav"), info);
    ASSERT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.frames, 20000);
    std::vector<float> left, right;
    // Splits the interleaved stereo output into its two sides: samples 0, 2, 4 go left and 1, 3, 5
    // go right.
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        left.push_back(out[i]);
        right.push_back(out[i + 1]);
    }
    // Exact equality, with no tolerance: both sides must get the very same samples from the one
    // input channel.
    EXPECT_EQ(left, right);
    struct Case {
        std::string printed;
        PrintedLevel measured;
    };
    // The labels must match the printed text to the space: "input" is followed by two spaces so
    // that it lines up with "output".
    const Case cases[] = {
        {"input  channel 1", measured_level(in, 1, 0)},
        {"output channel 1", measured_level(out, 2, 0)},
        {"output channel 2", measured_level(out, 2, 1)},
    };
    for (const Case& c : cases) {
        const PrintedLevel p = printed_level(r.out, c.printed);
        // A level rounded to one decimal is off by up to 0.05 dB; the extra 0.001 absorbs
        // floating-point error at that edge.
        EXPECT_NEAR(p.peak, c.measured.peak, 0.051) << c.printed << "\n" << r.out;
        EXPECT_NEAR(p.rms, c.measured.rms, 0.051) << c.printed << "\n" << r.out;
    }
    // The input has one channel, so a second input line would describe a channel that the file
    // does not have.
    EXPECT_EQ(r.out.find("input  channel 2"), std::string::npos) << r.out;
    EXPECT_EQ(listing(), (std::vector<std::string>{"in.wav", "out.wav"}));
}

// Each of these once misled a user: a wrong result with exit code 0, or the wrong file written.
TEST_F(Render, WhatUsedToSucceedWronglyNowFailsInOneLine) {
    write_wav("whole.wav", 2, 1000);
    write_wav("whole.aiff", 2, 1000);
    for (const std::string name : {"whole.wav", "whole.aiff"}) {
        const std::string bytes = bytes_of(name);
        // A frame is 2 channels of 2 bytes, so 1000 bytes hold 250 frames and 750 of the 1000
        // remain. The header is untouched and still announces 1000.
        put("cut-" + name, bytes.substr(0, bytes.size() - 1000));  // 250 frames short
    }
    struct Case {
        std::string args;
        std::string says;
    };
    // The last case names the same output as ./out.wav, so comparing the two arguments as plain
    // text would not catch it.
    const Case cases[] = {
        {path("cut-whole.wav") + " -o " + path("out.wav"),
         "cannot read \"" + path("cut-whole.wav") + "\": it ends after 750 of the 1000 frames its header announces"},
        {path("cut-whole.aiff") + " -o " + path("out.wav"),
         "cannot read \"" + path("cut-whole.aiff") + "\": it ends after 750 of the 1000 frames its header announces"},
        {path("whole.wav") + " -o " + path("out.wav") + " --save-preset " + path("out.wav"),
         "-o and --save-preset both name \"" + path("out.wav") + "\""},
        {path("whole.wav") + " -o " + path("out.wav") + " --save-preset " + path("./out.wav"),
         "-o and --save-preset both name"},
    };
    const std::vector<std::string> before = listing();
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_EQ(r.out.find("tarvik-render: " + c.says), 0u) << c.args << ": " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_EQ(listing(), before) << c.args;
    }
    // A file written as a stream leaves its length open; it is not cut off.
    std::string streamed = bytes_of("whole.wav");
    // Offset 40 follows the 12-byte RIFF header, the 24-byte fmt chunk and the 4-byte "data" tag.
    // This holds for the plain 16-bit WAV that write_wav makes; another format could move the
    // field.
    for (std::size_t i = 40; i < 44; ++i) streamed[i] = char(0xFF);  // the data chunk's size
    put("streamed.wav", streamed);
    EXPECT_EQ(run(path("streamed.wav") + " -o " + path("out.wav")).code, 0);
}

TEST_F(Render, APluginNamedWithoutASlashIsAFileHere) {
    write_wav("in.wav", 2, 1000);
    fs::copy_file(TARVIK_CLAP_FILE, path("Tarvik.clap"));
    // run() always passes its own --plugin, so the command is built by hand. The cd makes the bare
    // names resolve in the temporary folder; a relative path to the tool itself would no longer
    // work after it.
    const Outcome r = run_command("cd " + dir.string() + " && " + TARVIK_RENDER +
                                  " --plugin Tarvik.clap in.wav -o out.wav");
    EXPECT_EQ(r.code, 0) << r.out;
    // The dynamic loader looks up a name without a slash in its library search path, not in the
    // current folder. The added ./ makes it a path to this file.
    EXPECT_NE(r.out.find("through ./Tarvik.clap"), std::string::npos) << r.out;
}

TEST_F(Render, ParameterNamesAreListedAndMatchInAnyCase) {
    const Outcome list = run("--list-params");
    ASSERT_EQ(list.code, 0);
    // One line per parameter: adding or removing a parameter, or printing a heading, changes this
    // count.
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 38) << list.out;
    for (const char* line : {"Low Bit Depth    1.0 bits to 16.0 bits (default 4.0 bits)\n",
                             "High Xover       500 Hz to 12000 Hz (default 2500 Hz)\n",
                             "Stereo           Mono, Separate or Linked (default Linked)\n",
                             "Mid Crush Mode   Asymmetric or Symmetric (default Asymmetric)\n",
                             "Mid Gamma        0.10 to 10.00 (default 1.00)\n"})
        EXPECT_NE(list.out.find(line), std::string::npos) << line << list.out;

    write_wav("in.wav", 2, 4000);
    ASSERT_EQ(run(path("in.wav") + " -o " + path("exact.wav") + " --set \"Mid Bit Depth=2\"").code, 0);
    ASSERT_EQ(run(path("in.wav") + " -o " + path("lower.wav") + " --set \"mid bit DEPTH=2\"").code, 0);
    ASSERT_EQ(run(path("in.wav") + " -o " + path("plain.wav")).code, 0);
    EXPECT_EQ(bytes_of("exact.wav"), bytes_of("lower.wav"));
    // The control: if the setting were ignored under both spellings, the two files above would be
    // equal as well.
    EXPECT_NE(bytes_of("exact.wav"), bytes_of("plain.wav"));
}

TEST_F(Render, TheOutputsExtensionPicksItsEncoding) {
    write_wav("in.wav", 2, 3000);
    struct Case {
        const char* name;
        int format;
    };
    // The float WAV has to stay first, because its samples become the reference for the others.
    // "out.AIFF" also shows that the extension is matched in any case.
    const Case cases[] = {
        {"out.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
        {"out.AIFF", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
        {"out.aif", SF_FORMAT_AIFF | SF_FORMAT_FLOAT},
        {"out.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
    };
    std::vector<float> reference;
    for (const Case& c : cases) {
        const Outcome r = run(path("in.wav") + " -o " + path(c.name) + " --set \"Low On=On\"");
        ASSERT_EQ(r.code, 0) << c.name << ": " << r.out;
        SF_INFO info;
        const auto data = read_wav(path(c.name), info);
        EXPECT_EQ(info.format, c.format) << c.name;
        EXPECT_EQ(info.frames, 3000) << c.name;
        if (reference.empty()) reference = data;
        // Float outputs must match the reference exactly. The 24-bit FLAC may differ by one step,
        // 1 / 2^23, because its samples are rounded to integers.
        const float tolerance = (c.format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT ? 0.0f : 1.0f / float(1 << 23);
        ASSERT_EQ(data.size(), reference.size());
        for (std::size_t i = 0; i < data.size(); ++i) ASSERT_NEAR(data[i], reference[i], tolerance) << c.name;
    }
    // Floating-point AIFF is AIFF-C, as the help says.
    EXPECT_EQ(bytes_of("out.aif").substr(8, 4), "AIFC");
    const Outcome r = run(path("in.wav") + " -o " + path("out.mp3"));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "tarvik-render: cannot tell the output format from \"" + path("out.mp3") +
                         "\": use .wav, .flac, .aif, .aiff or .aifc\n");
    EXPECT_FALSE(fs::exists(path("out.mp3")));
}

TEST_F(Render, BadInputFailsInOneLineAndWritesNothing) {
    write_wav("in.wav", 2, 1000);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // tool runs.
    std::ofstream(path("junk.wav")) << "not audio";
    write_wav("six.wav", 6, 100);
    // Opening a FIFO for reading normally blocks until someone opens it for writing, so a tool
    // that opened it before checking its type would hang instead of printing an error.
    FifoGuard fifo(path("fifo.wav"));
    ASSERT_TRUE(fifo.made());
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {path("missing.wav"), "cannot read"},
        {path("fifo.wav"), "cannot read \"" + path("fifo.wav") + "\": not a regular file"},
        {path("junk.wav"), "cannot read"},
        {path("six.wav"), "has 6 channels"},
        {path("in.wav") + " --set \"Low Bits=3\"", "unknown parameter \"Low Bits\" (see --list-params)"},
        {path("in.wav") + " --jobs 0", "--jobs expects"},
        {path("in.wav") + " --set \"Low Mix=loud\"", "cannot read \"loud\" as a value of \"Low Mix\""},
        {path("in.wav") + " --ramp \"Mix=0\"", "--ramp expects"},
        {path("in.wav") + " --block 0", "--block expects"},
        {path("in.wav") + " --frobnicate", "unknown option"},
    };
    for (const Case& c : cases) {
        // The output is added to every case, so none of them fails merely for lack of -o. That
        // mistake has its own run at the end.
        const Outcome r = run(c.args + " -o " + path("out.wav"));
        EXPECT_EQ(r.code, 1) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_FALSE(fs::exists(path("out.wav"))) << c.args;
    }
    EXPECT_FALSE(fifo.had_to_unblock());
    const Outcome no_output = run(path("in.wav"));
    EXPECT_EQ(no_output.code, 1);
}

TEST_F(Render, PresetsRoundTripAndForeignOnesAreRefused) {
    write_wav("in.wav", 2, 8000);
    const Outcome saved = run(path("in.wav") + " -o " + path("a.wav") +
                              " --set \"Mid Bit Depth=2.5\" --set \"Stereo=Mono\" --save-preset " + path("grit.preset"));
    ASSERT_EQ(saved.code, 0) << saved.out;
    EXPECT_NE(saved.out.find("wrote preset " + path("grit.preset") + "\n"), std::string::npos) << saved.out;
    // The saved preset holds the values set, not the defaults.
    const std::string text = bytes_of("grit.preset");
    // No name was given on the command line: it comes from the file name, without its extension.
    EXPECT_NE(text.find("name = grit\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\np15 = 2.5  # Mid Bit Depth\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\np36 = 0  # Stereo: Mono\n"), std::string::npos) << text;

    // Only the preset is given this time, so b.wav can equal a.wav only if both settings came back
    // from the file.
    ASSERT_EQ(run(path("in.wav") + " -o " + path("b.wav") + " --preset " + path("grit.preset")).code, 0);
    ASSERT_EQ(run(path("in.wav") + " -o " + path("plain.wav")).code, 0);
    EXPECT_EQ(bytes_of("a.wav"), bytes_of("b.wav"));
    EXPECT_NE(bytes_of("a.wav"), bytes_of("plain.wav"));

    // The first line is the same as in Tarvik's own presets and only the product differs, so the
    // refusal must come from reading the product, not from failing to recognise the format.
    std::ofstream(path("other.preset")) << "# loomcanvas preset\nformat = 1\nproduct = Fizzle\nversion = 0.2.0\nname = Other\n";
    const Outcome r = run(path("in.wav") + " -o " + path("c.wav") + " --preset " + path("other.preset"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("it is a Fizzle preset, not Tarvik"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(path("c.wav")));

    const Outcome unknown = run(path("in.wav") + " -o " + path("c.wav") + " --preset \"Nowhere/Nothing\"");
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.out, "tarvik-render: no preset file \"Nowhere/Nothing\" and no factory or user preset of that name "
                           "(see --list-presets for \"Category/Name\")\n");
}

TEST_F(Render, DamagedInputFailsAndWritesNothing) {
    // Noise barely compresses, so the file is long and its middle lies well inside the audio
    // frames. Cutting or damaging it there leaves the header intact.
    write_flac("good.flac", 60000);
    const std::string good = bytes_of("good.flac");
    put("truncated.flac", good.substr(0, good.size() / 2));
    std::string corrupt = good;
    // XOR with a nonzero mask changes every one of the 400 bytes, whatever they held. FLAC frames
    // carry checksums, so a decoder can notice.
    for (std::size_t i = corrupt.size() / 2; i < corrupt.size() / 2 + 400; ++i) corrupt[i] = char(corrupt[i] ^ 0x5A);
    put("corrupt.flac", corrupt);
    // The stream header's 36-bit total sample count sits in bytes 21 (low four bits) to 25.
    std::string boastful = good;
    // 2^35 + 5 is 34359738373, which needs all 36 bits. Holding that many stereo float frames at
    // once would take about 256 GiB.
    const std::uint64_t claimed = (std::uint64_t{1} << 35) + 5;
    // Keeps the upper four bits, which belong to the bits-per-sample field, and stores the top
    // four bits of the count, here 8. The loop then writes the remaining 32 bits with the highest
    // byte first: 0, 0, 0, 5.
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
        // Asks for a preset as well, so the listing check also shows that no preset is left behind
        // when the audio fails.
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
    // A relative link target is resolved from the folder that holds the link, so this points to
    // the FIFO made above.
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
            // A folder given as the audio output also gets a hint after the reason.
            EXPECT_EQ(r.out.find("tarvik-render: cannot write \"" + path(c.name) + "\": " + c.says), 0u) << r.out;
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
            EXPECT_EQ(listing(), before) << outputs;
        }
    }
    // The listing compares names only and would miss a FIFO or link replaced by a regular file of
    // the same name. symlink_status looks at the entry itself and does not follow links.
    EXPECT_EQ(fs::symlink_status(path("fifo.wav")).type(), fs::file_type::fifo);
    EXPECT_EQ(fs::symlink_status(path("dangling.wav")).type(), fs::file_type::symlink);
}

TEST_F(Render, ALinkedOutputIsWrittenThroughItsLink) {
    write_wav("in.wav", 2, 1000);
    fs::create_directory(path("real"));
    // The targets exist beforehand with other content, so the checks below can tell a file that
    // was rewritten from one left alone.
    put("real/take.wav", "old");
    put("real/take.preset", "old");
    fs::create_symlink("real/take.wav", path("take.wav"));
    fs::create_symlink("real/take.preset", path("take.preset"));
    const Outcome r = run(path("in.wav") + " -o " + path("take.wav") + " --save-preset " + path("take.preset"));
    ASSERT_EQ(r.code, 0) << r.out;
    // Renaming a finished file over the link's own name would replace the link and leave the
    // target old. The link must survive, and the new content must be found under real/.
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
    // 251 letters and ".wav" make 255 bytes, the usual limit for one file name on Linux; the
    // preset has 248 letters and 7 for its extension. A temporary name made by adding to the
    // output's name would be too long.
    const std::string audio = std::string(255 - 4, 'a') + ".wav";
    const std::string preset = std::string(255 - 7, 'p') + ".preset";
    const Outcome r = run(path("in.wav") + " -o " + path(audio) + " --save-preset " + path(preset));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(listing(), (std::vector<std::string>{audio, "in.wav", preset}));
}

TEST_F(Render, WriteFailuresTellTheRealReason) {
    // 20000 stereo frames of 32-bit float take 160000 bytes. Eight blocks are 4096 or 8192 bytes,
    // depending on the shell's block size, so the limit is reached early in the audio.
    write_wav("in.wav", 2, 20000);
    // A disk that fills up: no file may grow beyond 8 blocks; the signal that
    // would end the program is ignored, so the write itself fails.
    const Outcome r = run_command("trap '' XFSZ; ulimit -f 8; " + std::string(TARVIK_RENDER) + " --plugin " +
                                  TARVIK_CLAP_FILE + " " + path("in.wav") + " -o " + path("out.wav") +
                                  " --save-preset " + path("used.preset"));
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "tarvik-render: cannot write \"" + path("out.wav") + "\": File too large\n");
    // Neither a partial out.wav nor the preset may remain after the failure.
    EXPECT_EQ(listing(), std::vector<std::string>{"in.wav"});
}

TEST_F(Render, PresetsMustBeRegularFilesOfSensibleSize) {
    write_wav("in.wav", 2, 1000);
    FifoGuard fifo(path("fifo.preset"));
    ASSERT_TRUE(fifo.made());
    // /dev/zero never reaches an end, so reading it whole would not finish. The link shows that
    // the type of the target counts, not that of the link.
    fs::create_symlink("/dev/zero", path("zero.preset"));
    put("huge.preset", "");
    // resize_file needs an existing file, hence the empty one made first. The size is 67108865
    // bytes, one more than 64 MiB; on file systems with sparse files it takes up almost no disk
    // space.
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
    // With Mix at 0 this is the baseline: the further the ramp has moved, the more its output
    // should differ from this file.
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
    // Sums the differences over the first tenth of the samples, and the next loop over the last
    // tenth: 9600 of 96000 each. A steady ramp from 0 to 100 % averages about 5 % in the first and
    // 95 % in the last.
    for (std::size_t i = 0; i < n / 10; ++i) early += std::fabs(dry[i] - ramp[i]);
    for (std::size_t i = n - n / 10; i < n; ++i) late += std::fabs(dry[i] - ramp[i]);
    // Those averages differ by a factor of about 19, so 10 leaves a margin. The strict comparison
    // also fails if the ramp had no effect and both sums are 0.
    EXPECT_LT(early * 10, late);
}

TEST_F(Render, RendersTheDemoWithoutInput) {
    const Outcome r = run("-o " + path("demo.wav"));
    ASSERT_EQ(r.code, 0) << r.out;
    SF_INFO info;
    read_wav(path("demo.wav"), info);
    // 384000 frames. If the file could not be opened, read_wav would leave the count at 0 and this
    // check would fail.
    EXPECT_EQ(info.frames, 8 * 48000);
}

TEST_F(Render, AFactoryPresetIsNamedByCategoryAndNameInAnyCase) {
    const Outcome list = run("--list-presets");
    ASSERT_EQ(list.code, 0);
    // Position 0 makes this the first entry of the list, with no heading before it. The two spaces
    // after it show that the name ends there.
    EXPECT_EQ(list.out.find("Drums/Punchy Grit  "), 0u) << list.out;
    EXPECT_NE(list.out.find("Extreme/Mono Collapse"), std::string::npos) << list.out;

    write_wav("in.wav", 2, 8000);
    const std::string file = std::string(TARVIK_PRESETS_DIR) + "/Drums/Punchy Grit.preset";
    ASSERT_EQ(run(path("in.wav") + " -o " + path("factory.wav") + " --preset \"drums/PUNCHY grit\"").code, 0);
    // The path contains a space, so it is quoted for the shell. Loading the same preset as a file
    // gives the bytes that the lookup by name must match.
    ASSERT_EQ(run(path("in.wav") + " -o " + path("file.wav") + " --preset \"" + file + "\"").code, 0);
    ASSERT_EQ(run(path("in.wav") + " -o " + path("plain.wav")).code, 0);
    EXPECT_EQ(bytes_of("factory.wav"), bytes_of("file.wav"));
    EXPECT_NE(bytes_of("factory.wav"), bytes_of("plain.wav"));
}

}  // namespace
