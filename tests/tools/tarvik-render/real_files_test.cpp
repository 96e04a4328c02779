// What a user meets rendering real recordings: outputs beyond full scale,
// values outside a parameter's range, a folder where a file was meant, and
// their own presets.

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "render_fixture.hpp"

namespace fs = std::filesystem;

namespace {

// Raises the two upper bands by 12 dB: a 0.5 sine comes out near +6 dBFS.
const std::string LOUD = " --set \"Mid Level=12\" --set \"High Level=12\"";

// Each case must exit with code 1, print one line that starts with the expected text, and leave
// the folder as it was. A new refusal needs only a new entry in the table.
TEST_F(Render, MistakesAreRefusedInOneLineThatSaysWhatToDo) {
    write_wav("in.wav", 2, 2000);
    fs::create_directory(path("t"));
    struct Case {
        std::string args;
        std::string says;
    };
    const std::string in = path("in.wav");
    const Case cases[] = {
        {in + " " + in + " -o " + path("t/single.wav"),
         "several inputs or a folder render into a folder, and \"" + path("t/single.wav") +
             "\" is not one: end -o with a slash (\"" + path("t/single.wav") + "/\") to render into a folder"},
        {in + " -o " + path("t"),
         "cannot write \"" + path("t") + "\": it exists and is not a regular file; end -o with a slash (\"" + path("t") +
             "/\") to render into a folder"},
        {in + " -o " + path("x.wav") + " --set \"Low Decay=99999 ms\"",
         "\"Low Decay=99999 ms\" is out of range: Low Decay goes from 1 ms to 5000 ms"},
        {in + " -o " + path("x.wav") + " --set \"mid bit depth=0.5\"",
         "\"mid bit depth=0.5\" is out of range: Mid Bit Depth goes from 1.0 bits to 16.0 bits"},
        {in + " -o " + path("x.wav") + " --set \"Mix=150 %\"", "\"Mix=150 %\" is out of range: Mix goes from 0 % to 100 %"},
        {in + " -o " + path("x.wav") + " --set \"Low Gamma=20\"",
         "\"Low Gamma=20\" is out of range: Low Gamma goes from 0.10 to 10.00"},
        {in + " -o " + path("x.wav") + " --ramp \"Mix=0:101\"", "\"Mix=101\" is out of range"},
        {in + " -o " + path("x.wav") + " --set \"Stereo=sideways\"",
         "cannot read \"sideways\" as a value of \"Stereo\": choose Mono, Separate or Linked"},
        {in + " -o " + path("x.wav") + " --set \"Solo=7\"", "\"Solo=7\" is out of range: choose Off, Low, Mid or High"},
        {in + " -o " + path("x.mp3"), "cannot tell the output format from \"" + path("x.mp3") +
                                          "\": use .wav, .flac, .aif, .aiff or .aifc"},
        {in + " -o " + path("x.wav") + " --comment hello", "--category and --comment label the preset --save-preset"},
    };
    // Taken once the input and the folder t exist, so a later difference can only come from a run.
    // The listing does not look inside t, which is why t is checked separately in the loop.
    const std::vector<std::string> before = listing();
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        // Position 0 pins the start of the output, not its end, so a case may give only the first
        // part of a message. The "Mix=101" case, for instance, stops before any range is named.
        EXPECT_EQ(r.out.find("tarvik-render: " + c.says), 0u) << c.args << "\n" << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        // "No Error" is libsndfile's text for error number 0. It would show up if a failure that
        // libsndfile did not cause were reported with libsndfile's last error.
        EXPECT_EQ(r.out.find("No Error"), std::string::npos) << r.out;
        EXPECT_EQ(listing(), before) << c.args;
        EXPECT_TRUE(fs::is_empty(path("t"))) << c.args;
    }
    // The edges of a range and the typed forms the editor takes still pass.
    EXPECT_EQ(run(in + " -o " + path("ok.wav") +
                  " --set \"Low Decay=5000 ms\" --set \"Low Gamma=10\" --set \"High Gamma=0.1\" --set \"Stereo=mono\"")
                  .code,
              0);
}

// The float WAV is the yardstick here: the expected FLAC samples, the count and the peak in the
// warning are all worked out from it, so both files must come from the same input and settings.
TEST_F(Render, AFlacBeyondFullScaleIsWrittenClippedWithOneWarningWhileFloatKeepsIt) {
    write_wav("in.wav", 2, 6000);
    const Outcome flac = run(path("in.wav") + " -o " + path("loud.flac") + LOUD);
    ASSERT_EQ(flac.code, 0) << flac.out;
    ASSERT_EQ(run(path("in.wav") + " -o " + path("loud.wav") + LOUD).code, 0);
    for (const std::string name : {"loud.aif", "loud.aifc"}) ASSERT_EQ(run(path("in.wav") + " -o " + path(name) + LOUD).code, 0);

    SF_INFO info;
    const std::vector<float> wide = read_wav(path("loud.wav"), info);
    const std::vector<float> narrow = read_wav(path("loud.flac"), info);
    ASSERT_EQ(wide.size(), narrow.size());
    std::size_t over = 0;
    float peak = 0.0f;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        // The comparison adds 1 or 0, so this counts samples and not frames: a frame with both
        // channels too loud counts twice. A sample at exactly 1.0 is not over.
        over += std::fabs(wide[i]) > 1.0f;
        peak = std::max(peak, std::fabs(wide[i]));
        // 8388608 is 2^23, so the tolerance is two steps of 24-bit audio. The largest positive
        // 24-bit value is 8388607, one step below 1.0, so a sample clipped at +1.0 cannot read
        // back as exactly 1.0.
        EXPECT_NEAR(narrow[i], std::clamp(wide[i], -1.0f, 1.0f), 2.0f / 8388608.0f) << "sample " << i;
    }
    // The input has 6000 frames of 2 channels, 12000 samples in all. Without this check a quiet
    // render would pass the comparison above with nothing clipped. A count above 1000 also has at
    // least four digits, so the comma below is exercised.
    ASSERT_GT(over, 1000u) << "the fixture must go beyond full scale";
    // Float formats keep what lies beyond full scale.
    EXPECT_EQ(read_wav(path("loud.aif"), info), wide);

    std::string count = std::to_string(over);
    // Puts in commas from the right. With "1234567", at is 7 and the comma goes in at 4, then at
    // is 4 and the next goes in at 1, giving "1,234,567". Three digits or fewer stay as they are.
    for (std::size_t at = count.size(); at > 3; at -= 3) count.insert(at - 3, ",");
    char db[16];
    // The plus flag prints the sign of positive values too: a peak of 2.0 becomes "+6.0". The peak
    // has to come from the float file, since the FLAC no longer holds it.
    std::snprintf(db, sizeof db, "%+.1f", 20.0 * std::log10(double(peak)));
    const std::string warning =
        "tarvik-render: clipped " + count + " samples, peak " + db + " dBFS: write a float .wav to keep them\n";
    EXPECT_NE(flac.out.find(warning), std::string::npos) << flac.out;
    // Looks for a second "clipped" after the first. If there were none at all, npos + 1 would wrap
    // to 0 and this would still pass; the check above covers that case.
    EXPECT_EQ(flac.out.find("clipped", flac.out.find("clipped") + 1), std::string::npos) << "one warning";
}

TEST_F(Render, BatchOutputsInFlacWarnPerClippedFile) {
    fs::create_directory(path("in"));
    // write_wav chooses the format by extension, so these inputs are 16-bit FLAC.
    write_wav("in/a.flac", 2, 4000);
    write_wav("in/b.flac", 2, 4000);
    const Outcome r = run(path("in") + " --recursive -o " + path("out/") + LOUD);
    EXPECT_EQ(r.code, 0) << r.out;
    for (const char* name : {"a.flac", "b.flac"}) {
        EXPECT_TRUE(fs::exists(path("out/") + name)) << name;
        // The closing quote and colon tie the warning to the file it names, so one file's warning
        // cannot stand in for the other's.
        EXPECT_NE(r.out.find(name + std::string("\": clipped ")), std::string::npos) << r.out;
    }
}

TEST_F(Render, SavedPresetsKeepOrTakeTheirCategoryAndComment) {
    write_wav("in.wav", 2, 2000);
    const std::string in = path("in.wav") + " -o " + path("x.wav");
    // No --category or --comment here, so the saved file has to carry over those of the preset
    // that was loaded.
    ASSERT_EQ(run(in + " --preset \"Drums/Punchy Grit\" --save-preset " + path("kept.preset")).code, 0);
    ASSERT_EQ(run(in + " --preset \"Drums/Punchy Grit\" --category Mine --comment \"My own.\" --save-preset " +
                  path("told.preset"))
                  .code,
              0);
    const std::string kept = bytes_of("kept.preset"), told = bytes_of("told.preset");
    // The line breaks on both sides make this match a whole line, so a longer category that merely
    // starts with "Drums" would fail.
    EXPECT_NE(kept.find("\ncategory = Drums\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\ncomment = "), std::string::npos) << kept;
    EXPECT_NE(told.find("\ncategory = Mine\n"), std::string::npos) << told;
    EXPECT_NE(told.find("\ncomment = My own.\n"), std::string::npos) << told;

    // A user preset is named as the browser shows it, in a folder or at the top.
    const fs::path store = dir / "data" / "Tarvik" / "presets";
    fs::create_directories(store / "Folder");
    fs::copy_file(path("told.preset"), store / "Folder" / "Name.preset");
    fs::copy_file(path("told.preset"), store / "Top.preset");
    // Set for one command only, in front of the program name, hence the trailing space. run()
    // begins with the program and has no room for this, so the commands below are spelled out.
    const std::string env = "XDG_DATA_HOME=" + (dir / "data").string() + " ";
    ASSERT_EQ(run(in + " --preset \"Drums/Punchy Grit\"").code, 0);
    // told.preset was saved from this factory preset with only its labels changed, so loading it
    // from the user folder must give the same bytes. Every run built on "in" overwrites x.wav, so
    // it is read right after this one.
    const std::string factory = bytes_of("x.wav");
    for (const char* name : {"Folder/Name", "Top"}) {
        const Outcome r = run_command(env + TARVIK_RENDER + " --plugin " + TARVIK_CLAP_FILE + " " + path("in.wav") +
                                      " -o " + path("user.wav") + " --preset \"" + name + "\"");
        ASSERT_EQ(r.code, 0) << name << ": " << r.out;
        EXPECT_EQ(bytes_of("user.wav"), factory) << name;
    }
    const Outcome missing = run_command(env + TARVIK_RENDER + " --plugin " + TARVIK_CLAP_FILE + " " + path("in.wav") +
                                        " -o " + path("user.wav") + " --preset \"Folder/Nobody\"");
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.out.find("no factory or user preset of that name"), std::string::npos) << missing.out;
}

}  // namespace
