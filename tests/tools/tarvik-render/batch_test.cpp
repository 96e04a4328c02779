// Batch rendering through the built tool: folders in, a folder out, every
// result equal to rendering that file alone.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

#include "render_fixture.hpp"
#include "eventually.hpp"

namespace fs = std::filesystem;

// POSIX leaves it to the program to declare this. It is handed to posix_spawn so that the tool
// runs with the test's environment.
extern char** environ;

namespace {

struct Batch : Render {
    // Every file under `folder`, relative to it, sorted.
    std::vector<std::string> tree(const std::string& folder) const {
        // Folders are listed along with files, and dotfiles too, so a leftover temporary file
        // would show. The directory iterator promises no order, hence the sort.
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(path(folder)))
            names.push_back(entry.path().lexically_relative(path(folder)).string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A small library of loops: stereo and mono, three formats, one subfolder.
    void write_library() const {
        fs::create_directories(path("in/sub"));
        write_wav("in/a.wav", 2, 6000);
        write_wav("in/sub/b.flac", 1, 5000, 48000);
        write_wav("in/c.aiff", 2, 4000);
        // This file and the hidden one below must be passed over when the folder is walked; the
        // tests count three files, not five.
        put("in/notes.txt", "not audio");
        write_wav("in/.hidden.wav", 2, 100);
    }
};

// Starts with a space so it can be appended to a command line. The ramp makes the result depend on
// the position in the file, so a render beginning from another file's state or position would
// differ.
constexpr const char* SOUND = " --set \"Low On=On\" --set \"mid bit depth=2.5\" --ramp \"Mix=20:100\"";

TEST_F(Batch, EveryOutputEqualsItsSingleRenderWhateverTheJobs) {
    write_library();
    const Outcome two = run(path("in") + " -o " + path("out") + "/ --recursive --jobs 2" + SOUND);
    ASSERT_EQ(two.code, 0) << two.out;
    // The text is matched in two pieces because the time taken and the speed between them change
    // with each run.
    EXPECT_NE(two.out.find("3 files: 3 rendered, 0 kept, 0 failed; 0.3 s of audio in "), std::string::npos)
        << two.out;
    EXPECT_NE(two.out.find("x real time)\n"), std::string::npos) << two.out;
    EXPECT_EQ(tree("out"), (std::vector<std::string>{"a.wav", "c.aiff", "sub", "sub/b.flac"}));

    ASSERT_EQ(run(path("in") + " -o " + path("one") + "/ --recursive --jobs 1" + SOUND).code, 0);
    for (const std::string name : {"a.wav", "sub/b.flac", "c.aiff"}) {
        // The output format is taken from the file name, so the single render needs the same
        // extension for its bytes to be comparable.
        const std::string alone = "alone" + fs::path(name).extension().string();
        ASSERT_EQ(run(path("in/" + name) + " -o " + path(alone) + SOUND).code, 0) << name;
        // Two jobs, one job and a single render must agree byte for byte, so neither the thread
        // count nor the neighbouring files may affect a result.
        EXPECT_EQ(bytes_of("out/" + name), bytes_of(alone)) << name;
        EXPECT_EQ(bytes_of("one/" + name), bytes_of(alone)) << name;
        SF_INFO in, out;
        read_wav(path("in/" + name), in);
        read_wav(path("out/" + name), out);
        EXPECT_EQ(out.samplerate, in.samplerate) << name;
        EXPECT_EQ(out.frames, in.frames) << name;
        // The mask keeps the container type (WAV, FLAC or AIFF) and ignores the sample encoding.
        EXPECT_EQ(out.format & SF_FORMAT_TYPEMASK, in.format & SF_FORMAT_TYPEMASK) << name;
    }
}

TEST_F(Batch, ABadFileIsReportedAndTheRestRender) {
    write_wav("a.wav", 2, 2000);
    put("b.wav", "not audio at all");
    write_wav("c.wav", 2, 2000);
    write_wav("d.ogg", 2, 2000);
    // Three kinds of failure stand between and after good files: unreadable content, an output
    // name with no known format, and an input that does not exist.
    const Outcome r = run(path("a.wav") + " " + path("b.wav") + " " + path("c.wav") + " " + path("d.ogg") + " " +
                          path("missing.wav") + " -o " + path("out") + "/ --jobs 2");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("tarvik-render: cannot read \"" + path("b.wav") + "\": "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("tarvik-render: cannot read \"" + path("missing.wav") + "\": No such file or directory\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("tarvik-render: cannot tell the output format from \"" + path("out/d.ogg") + "\""),
              std::string::npos)
        << r.out;
    // The missing input counts as a file too: 2 rendered and 3 failed make 5. The exit code is 1
    // although part of the batch succeeded.
    EXPECT_NE(r.out.find("5 files: 2 rendered, 0 kept, 3 failed"), std::string::npos) << r.out;
    EXPECT_EQ(tree("out"), (std::vector<std::string>{"a.wav", "c.wav"}));
}

TEST_F(Batch, ExistingOutputsAreKeptUnlessOverwriteIsGiven) {
    write_wav("a.wav", 2, 2000);
    write_wav("b.wav", 2, 2000);
    fs::create_directory(path("out"));
    // Not audio at all, so a render over it could not leave the same bytes.
    put("out/a.wav", "old");
    const Outcome kept = run(path("a.wav") + " " + path("b.wav") + " -o " + path("out/"));
    // A kept file is no failure, so the exit code stays 0.
    EXPECT_EQ(kept.code, 0) << kept.out;
    EXPECT_NE(kept.out.find("kept \"" + path("out/a.wav") + "\": it exists (--overwrite replaces it)\n"),
              std::string::npos)
        << kept.out;
    EXPECT_NE(kept.out.find("2 files: 1 rendered, 1 kept, 0 failed"), std::string::npos) << kept.out;
    EXPECT_EQ(bytes_of("out/a.wav"), "old");

    const Outcome replaced = run(path("a.wav") + " " + path("b.wav") + " -o " + path("out/") + " --overwrite");
    EXPECT_EQ(replaced.code, 0) << replaced.out;
    // Both inputs were written with the same arguments, so equal outputs show that "old" was
    // replaced by a real render.
    EXPECT_EQ(bytes_of("out/a.wav"), bytes_of("out/b.wav"));
}

TEST_F(Batch, MistakesThatWouldLoseWorkStopBeforeAnything) {
    write_library();
    fs::create_directories(path("other"));
    write_wav("other/a.wav", 2, 100);
    struct Case {
        std::string args;
        std::string says;
    };
    const Case cases[] = {
        {path("in") + " -o " + path("out/"), "\"" + path("in") + "\" is a folder: add --recursive"},
        {"-o " + path("out/"), "the demo renders into one file"},
        {path("in") + " --recursive -o " + path("out/") + " --save-preset " + path("out/a.wav"),
         "--save-preset names \"" + path("out/a.wav") + "\", an output of the batch"},
        {path("in/notes.txt") + " --recursive -o " + path("out/") + " --jobs x", "--jobs expects"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.code, 1) << c.args;
        // Position 0 means that the message is the first thing printed, ahead of any progress.
        EXPECT_EQ(r.out.find("tarvik-render: " + c.says), 0u) << c.args << ": " << r.out;
        // The cases share this folder name, and none may create it: each mistake has to be found
        // before the first output is prepared.
        EXPECT_FALSE(fs::exists(path("out"))) << c.args;
    }
    // Two files of one name would overwrite each other: the second is refused.
    const Outcome twice = run(path("in/a.wav") + " " + path("other/a.wav") + " -o " + path("out/"));
    EXPECT_EQ(twice.code, 1);
    EXPECT_NE(twice.out.find("\"" + path("other/a.wav") + "\" and \"" + path("in/a.wav") +
                             "\" would both be written to \"" + path("out/a.wav") + "\""),
              std::string::npos)
        << twice.out;
    SF_INFO first;
    read_wav(path("out/a.wav"), first);
    // The two inputs differ in length, 6000 frames against 100, so the length tells which one was
    // written.
    EXPECT_EQ(first.frames, 6000) << "the first one renders";
}

TEST_F(Batch, AnInterruptedBatchLeavesOnlyWholeFiles) {
    fs::create_directories(path("in/deep"));
    // Four files for two jobs, so that some work is still waiting when the interrupt arrives.
    for (const std::string name : {"1.wav", "2.wav", "deep/3.wav", "deep/4.wav"}) write_wav("in/" + name, 2, 40000);
    // One frame per block makes each file take long enough to be caught mid-way.
    const std::string tool = TARVIK_RENDER, plugin = TARVIK_CLAP_FILE, in = path("in"), out = path("out") + "/";
    // Started without a shell, so pid is the tool itself and the signal reaches it directly. The
    // strings above are named variables because argv only points into them, and the list must end
    // with a null pointer.
    std::vector<const char*> argv{tool.c_str(), "--plugin", plugin.c_str(), in.c_str(), "--recursive", "-o",
                                  out.c_str(), "--jobs", "2", "--block", "1", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, tool.c_str(), nullptr, nullptr, const_cast<char* const*>(argv.data()), environ), 0);

    // Wait until a render is under way: its temporary file exists.
    const auto writing = [&] {
        // The output folder may not exist yet. With an error code the iterator then starts at its
        // end instead of throwing.
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(path("out"), ec))
            if (entry.path().filename().string().starts_with('.')) return true;
        return false;
    };
    int status = 0;
    pid_t ended = 0;
    // Stops as soon as a temporary file is seen or the tool has ended. With WNOHANG, waitpid
    // returns 0 while the tool runs; any other result means it is finished and already reaped, so
    // there would be nothing left to interrupt.
    eventually([&] { return writing() || (ended = ::waitpid(pid, &status, WNOHANG)) != 0; },
               std::chrono::seconds(60));
    ASSERT_EQ(ended, 0) << "the batch ended before it was interrupted";
    // Also catches the timeout, where the tool still runs but no render was ever seen.
    ASSERT_TRUE(writing());
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // The tool has to handle the signal and exit by itself; being killed by it would fail here.
    ASSERT_TRUE(WIFEXITED(status));
    // 128 plus 2, the number of SIGINT, as shells report an interrupted command.
    EXPECT_EQ(WEXITSTATUS(status), 130);

    // Whatever is there is whole, with no temporary file and no empty folder left.
    std::error_code ec;
    // If no file was finished the folder may be gone altogether; the loop then has nothing to
    // visit, which is a valid outcome.
    for (const auto& entry : fs::recursive_directory_iterator(path("out"), ec)) {
        const std::string name = entry.path().lexically_relative(path("out")).string();
        EXPECT_FALSE(entry.path().filename().string().starts_with('.')) << name;
        if (entry.is_directory()) {
            // A subfolder such as deep may stay only if a finished file is in it.
            EXPECT_FALSE(fs::is_empty(entry.path())) << name;
            continue;
        }
        SF_INFO info;
        read_wav(entry.path().string(), info);
        // Each input has 40000 frames, so a shorter output would be a render cut off midway.
        EXPECT_EQ(info.frames, 40000) << name;
    }
}

}  // namespace
