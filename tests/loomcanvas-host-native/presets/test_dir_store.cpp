/*
 * Tests the directory-backed preset store against real files: where its root lies, which names it
 * lists or accepts, and what a write, rename, delete or watch leaves on disk. Tests that touch the
 * disk run in a fixture with a temporary directory of their own, act through a store rooted in
 * "store", then check the result with plain file system calls, so that a mistake in the store
 * can't hide itself. An "outside" directory beside the root holds files that links point at and
 * that must survive. The small guards restore process-wide settings such as limits and environment
 * variables when their scope ends, so their blocks must stay narrow.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/model/atomic_file.hpp>
#include <loomcanvas/presets/store.hpp>
#include <loomcanvas/presets/store_work.hpp>

#include "eventually.hpp"
#include "fifo_guard.hpp"
#include "eventually.hpp"

namespace {

namespace fs = std::filesystem;
using loomcanvas::Folder;
using loomcanvas::PresetPath;
using loomcanvas::SharedStore;
using loomcanvas::host_native::DirStore;

// Gives "" for a file that can't be opened as well as for an empty one, so a comparison with ""
// doesn't prove that the file exists.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Truncates and writes the file in place, following links. A failure to open goes unreported, so
// the parent directory must exist first.
void put(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Unlike put(), this goes through the library's atomic writer, so to the store it looks like a
// save made by another instance.
bool rewrite(const fs::path& path, std::string_view text) {
    return static_cast<bool>(loomcanvas::model::write_atomically(path, text));
}

// Folds success and failure into one string, so a single comparison checks either outcome and a
// mismatch prints the actual error.
std::string error_of(const loomcanvas::model::Status& status) { return status ? "(ok)" : status.error(); }

// Includes names with a leading dot, which is how the tests spot temporary files. Directory order
// is unspecified, hence the sort, which goes by bytes: ".cache" comes before "Pads", and "Taken
// 2.preset" before "Taken.preset". Throws if the directory is missing.
std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// While it lives, no file may grow beyond `bytes`: a full disk, as far as a
// writer can tell, that works for root too (unlike permission bits).
class FileSizeLimit {
public:
    // The limit and the signal handler belong to the whole process, so every file written while
    // this lives is affected. Keep it in a block around the calls under test.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
        // the store can report.
        m_old_handler = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. Lowering the hard limit too would keep an unprivileged
        // process from raising it again in the destructor.
        const rlimit limit{bytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit goes back first: restoring the handler before it would leave a moment in which an
    // oversized write kills the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_old_handler);
    }
    // A copy would restore the old settings a second time, perhaps while the original still needs
    // its limit.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    sighandler_t m_old_handler = SIG_DFL;
};

// A fresh temporary directory per test, holding the store's root "store"
// (not created) and an "outside" directory beside it.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/lc-dirstore-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_temp = pattern;
        // Comes after m_temp is set, because outside() is derived from it.
        fs::create_directory(outside());
    }
    // remove_all deletes links without following them, so a test may leave links of any kind
    // behind.
    void TearDown() override { fs::remove_all(m_temp); }

    fs::path temp() const { return m_temp; }
    fs::path root() const { return m_temp / "store"; }
    fs::path outside() const { return m_temp / "outside"; }
    // Makes a new store object on the same root with each call and doesn't create the directory,
    // so tests can check what a store does before its root exists.
    DirStore store() const { return DirStore(root()); }
    // The store with a top level and the given folders created.
    DirStore populated(std::initializer_list<const char*> folders = {}) const {
        // An existing root is no error here. The folders are made one level deep, straight below
        // the root.
        fs::create_directories(root());
        for (const char* f : folders) fs::create_directory(root() / f);
        return store();
    }

private:
    fs::path m_temp;
};

// Sets or unsets environment variables for one scope.
class Env {
public:
    // An absent value unsets the variable, while "" sets it to an empty string. The tests need
    // both, since a program can tell them apart.
    Env(const char* name, std::optional<std::string> value) : m_name(name) {
        // The old value is copied into a string because the pointer from getenv may not outlive
        // the setenv below.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A variable that was unset before is unset again instead of being left empty.
    ~Env() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* m_name;
    std::optional<std::string> m_old;
};

// XDG_DATA_HOME wins when it is an absolute path. Unset, empty or relative, it gives way to HOME
// with .local/share, and when HOME is no absolute path either there is no default store at all.
TEST_F(StoreTest, RootLocationFromEnvironment) {
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
        // Absent when no location can be found.
        std::optional<std::string> root;
    };
    const std::vector<Case> cases{
        {std::nullopt, "/home/u", "/home/u/.local/share/Tarvik/presets"},
        {"/data", "/home/u", "/data/Tarvik/presets"},
        {"/data", std::nullopt, "/data/Tarvik/presets"},
        {"", "/home/u", "/home/u/.local/share/Tarvik/presets"},
        {"relative/data", "/home/u", "/home/u/.local/share/Tarvik/presets"},
        {std::nullopt, std::nullopt, std::nullopt},
        {"", "", std::nullopt},
        {std::nullopt, "relative", std::nullopt},
    };
    for (const Case& c : cases) {
        // Both guards end with each pass, so no case sees the variables of the one before.
        Env xdg("XDG_DATA_HOME", c.xdg);
        Env home("HOME", c.home);
        // The first argument shows up in none of the expected paths; only "Tarvik" becomes a
        // directory.
        const auto found = DirStore::default_for("Zanthe Labs", "Tarvik");
        ASSERT_EQ(found.has_value(), c.root.has_value()) << c.xdg.value_or("-") << " " << c.home.value_or("-");
        if (found) {
            EXPECT_EQ(found->location(), fs::path(*c.root));
        }
    }
}

// A store whose root doesn't exist is a valid empty store: it lists one unnamed top level, finds
// no presets and reports no problem. Looking at it must not make the directory.
TEST_F(StoreTest, ReadingAndListingCreateNothing) {
    Env xdg("XDG_DATA_HOME", temp().string());
    const auto found = DirStore::default_for("Zanthe Labs", "Tarvik");
    ASSERT_TRUE(found);
    const std::vector<Folder> tree = found->tree();
    ASSERT_EQ(tree.size(), 1u);
    // The top level comes first in the tree and has no name, even when nothing is in it.
    EXPECT_FALSE(tree[0].name);
    EXPECT_TRUE(tree[0].presets.empty());
    EXPECT_FALSE(found->read(PresetPath(std::nullopt, "Warm")));
    EXPECT_FALSE(found->exists(PresetPath("Pads", "Warm")));
    EXPECT_FALSE(found->problem());
    EXPECT_FALSE(fs::exists(temp() / "Tarvik"));
}

// Lists a directory full of near misses. A preset must be a regular file, or a link to one, with
// the exact lowercase suffix and a name that the naming rules accept; a folder must be a real
// directory with such a name.
TEST_F(StoreTest, ListingRules) {
    // Of these, ".cache" starts with a dot, "Uncategorised" is kept for the root and " Spaced"
    // would change when trimmed, so none of the three is listed.
    DirStore s = populated({".cache", "Uncategorised", "Pads", " Spaced", "x.preset"});
    // Only "Lead.preset", "a.b.preset" and "Pads/Warm.preset" qualify. The others fail on the
    // suffix, a leading dot, a colon or invalid UTF-8.
    for (const char* file : {"Lead.preset", "Lead.PRESET", "a.b.preset", ".preset", ".hidden.preset", "notes.txt",
                             "Pads/Warm.preset", "Pads/.Warm.preset.tmp", "\xFF\xFE.preset", "a:b.preset"})
        put(root() / file, "name = x\n");
    // A link to a preset inside the root counts as a preset, but a link to a folder doesn't count
    // as a folder, and a dangling link is nothing.
    fs::create_symlink(root() / "Lead.preset", root() / "Linked.preset");
    fs::create_directory_symlink(root() / "Pads", root() / "PadsLink");
    fs::create_directory_symlink(root() / "Missing", root() / "Dangling.preset");
    // Listing looks at a FIFO, or a link to one, without opening it.
    FifoGuard fifo(root() / "Pipe.preset");
    ASSERT_TRUE(fifo.made());
    fs::create_symlink(root() / "Pipe.preset", root() / "ToPipe.preset");

    const std::vector<Folder> tree = s.tree();
    // The directory "x.preset" is a folder, not a preset.
    ASSERT_EQ(tree.size(), 3u);
    EXPECT_FALSE(tree[0].name);
    EXPECT_EQ(tree[0].presets, (std::vector<std::string>{"a.b", "Lead", "Linked"}));
    EXPECT_EQ(tree[1].name, "Pads");
    EXPECT_EQ(tree[1].presets, std::vector<std::string>{"Warm"});
    EXPECT_EQ(tree[2].name, "x.preset");
    EXPECT_EQ(s.folder_names(), (std::vector<std::string>{"Pads", "x.preset"}));
    EXPECT_FALSE(fifo.had_to_unblock());
}

// Names are compared in lowercase first, and by bytes only when that ties: "Beta" and "beta" tie,
// then B (0x42) goes before b (0x62). "Zeta" precedes "Ärger" because z is 0x7A and the UTF-8 form
// of ä starts with 0xC3.
TEST_F(StoreTest, NamesSortByLowercaseThenBytes) {
    std::vector<std::string> names{"gamma", "beta", "Zeta", "Beta", "alpha", "Ärger", "Ωmega", "ärger", "ωmega"};
    loomcanvas::sort_names(names);
    EXPECT_EQ(names, (std::vector<std::string>{"alpha", "Beta", "beta", "gamma", "Zeta", "Ärger", "ärger", "Ωmega",
                                               "ωmega"}));

    // The same order must come out of a listing, where the presets and the folders are each sorted
    // while the top level stays first.
    DirStore s = populated({"pads", "Bass", "Keys"});
    for (const char* file : {"gamma.preset", "Beta.preset", "alpha.preset", "beta.preset"}) put(root() / file, "");
    const std::vector<Folder> tree = s.tree();
    EXPECT_EQ(tree[0].presets, (std::vector<std::string>{"alpha", "Beta", "beta", "gamma"}));
    ASSERT_EQ(tree.size(), 4u);
    EXPECT_EQ(tree[1].name, "Bass");
    EXPECT_EQ(tree[2].name, "Keys");
    EXPECT_EQ(tree[3].name, "pads");
}

// Names are trimmed before they are judged, so errors quote the trimmed name: " a:b " is reported
// as "a:b". Trimming covers Unicode spaces too. Presets and folders share the rules, except that a
// folder may not be called "uncategorised" in any mix of case.
TEST(PresetNames, Rules) {
    struct Case {
        const char* name;
        const char* preset;  // trimmed name or error
        const char* folder;
    };
    const std::vector<Case> cases{
        {"  Warm  ", "Warm", "Warm"},
        {"\u00A0Warm\u3000", "Warm", "Warm"},
        {"Lead.2", "Lead.2", "Lead.2"},
        {"", "a preset needs a name", "a folder needs a name"},
        {"   ", "a preset needs a name", "a folder needs a name"},
        {"a/b", "\"a/b\" can't be a preset name (no / \\ : or leading dot)",
         "\"a/b\" can't be a folder name (no / \\ : or leading dot)"},
        {" a:b ", "\"a:b\" can't be a preset name (no / \\ : or leading dot)",
         "\"a:b\" can't be a folder name (no / \\ : or leading dot)"},
        {"a\\b", "\"a\\b\" can't be a preset name (no / \\ : or leading dot)",
         "\"a\\b\" can't be a folder name (no / \\ : or leading dot)"},
        {".hidden", "\".hidden\" can't be a preset name (no / \\ : or leading dot)",
         "\".hidden\" can't be a folder name (no / \\ : or leading dot)"},
        {"..", "\"..\" can't be a preset name (no / \\ : or leading dot)",
         "\"..\" can't be a folder name (no / \\ : or leading dot)"},
        {"bell\x07", "\"bell\x07\" can't be a preset name (no / \\ : or leading dot)",
         "\"bell\x07\" can't be a folder name (no / \\ : or leading dot)"},
        {"c1\u0085x", "\"c1\u0085x\" can't be a preset name (no / \\ : or leading dot)",
         "\"c1\u0085x\" can't be a folder name (no / \\ : or leading dot)"},
        // Such a name would be saved and then never listed.
        {"bad\xFF\xC3", "\"bad\uFFFD\uFFFD\" can't be a preset name (it isn't valid UTF-8)",
         "\"bad\uFFFD\uFFFD\" can't be a folder name (it isn't valid UTF-8)"},
        {"del\x7F", "\"del\x7F\" can't be a preset name (no / \\ : or leading dot)",
         "\"del\x7F\" can't be a folder name (no / \\ : or leading dot)"},
        {" UNCATEGORISED ", "UNCATEGORISED", "\"UNCATEGORISED\" is the root's name; choose another"},
        {"uncategorised", "uncategorised", "\"uncategorised\" is the root's name; choose another"},
    };
    for (const Case& c : cases) {
        const auto preset = loomcanvas::valid_name(c.name);
        // Holds either the accepted name or the error, so one expected string covers both
        // outcomes.
        EXPECT_EQ(preset ? *preset : preset.error(), c.preset) << c.name;
        const auto folder = loomcanvas::valid_folder_name(c.name);
        EXPECT_EQ(folder ? *folder : folder.error(), c.folder) << c.name;
    }
    // A path is valid when both parts are, and each part comes back trimmed.
    const auto path = loomcanvas::valid_path(PresetPath(" Pads ", " Warm "));
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, PresetPath("Pads", "Warm"));
    EXPECT_EQ(path->display(), "Pads/Warm");
    EXPECT_EQ(loomcanvas::valid_path(PresetPath("..", "x")).error(),
              "\"..\" can't be a folder name (no / \\ : or leading dot)");
}

// Starts without a root directory, so the first write has to make both the root and the folder.
TEST_F(StoreTest, WriteCreatesFolderAndLeavesNoTemporary) {
    DirStore s = store();
    ASSERT_EQ(error_of(s.write(PresetPath("Pads", "Warm"), "name = Warm\n")), "(ok)");
    EXPECT_EQ(slurp(root() / "Pads" / "Warm.preset"), "name = Warm\n");
    EXPECT_FALSE(fs::exists(root() / "Pads" / ".Warm.preset.tmp"));
    // The untrimmed path names the same file, so this write replaces the first one instead of
    // adding a second.
    ASSERT_EQ(error_of(s.write(PresetPath(" Pads ", " Warm "), "name = Warm\np1 = 2\n")), "(ok)");
    EXPECT_EQ(s.read(PresetPath("Pads", "Warm")), "name = Warm\np1 = 2\n");
    EXPECT_TRUE(s.exists(PresetPath("Pads", "Warm")));
    // Counts every entry, so a temporary file left under some other name would show up as well.
    EXPECT_EQ(std::distance(fs::directory_iterator(root() / "Pads"), fs::directory_iterator()), 1);
}

// A new preset never lands on a name something has, whatever has it.
TEST_F(StoreTest, NewPresetsNeverReplaceAnything) {
    // The name is taken in three ways: by a file, by a directory and by a link that leads nowhere.
    DirStore s = populated({"Keys"});
    put(root() / "Taken.preset", "theirs");
    fs::create_directory(root() / "Dir.preset");
    fs::create_symlink("nowhere.preset", root() / "Broken.preset");
    for (const char* name : {"Taken", "Dir", "Broken"}) {
        // The result has two layers: an error if the attempt failed, otherwise a flag that is
        // false when the name was taken. A taken name is therefore no error.
        const auto written = s.write_new(PresetPath(std::nullopt, name), "mine");
        ASSERT_TRUE(written) << name << ": " << written.error();
        EXPECT_FALSE(*written) << name;
    }
    EXPECT_EQ(slurp(root() / "Taken.preset"), "theirs");
    EXPECT_TRUE(fs::is_directory(root() / "Dir.preset"));
    EXPECT_TRUE(fs::is_symlink(root() / "Broken.preset"));
    // A write that followed the broken link would have created this file.
    EXPECT_FALSE(fs::exists(root() / "nowhere.preset"));

    const auto fresh = s.write_new(PresetPath("Made", "One"), "new");
    ASSERT_TRUE(fresh && *fresh);
    EXPECT_EQ(slurp(root() / "Made" / "One.preset"), "new");
    // Tries further names until one is free and returns the one it used, here "Taken 2".
    const auto renamed = loomcanvas::write_under_free_name(s, PresetPath(std::nullopt, "Taken"), "mine");
    ASSERT_TRUE(renamed) << renamed.error();
    EXPECT_EQ(*renamed, "Taken 2");
    EXPECT_EQ(slurp(root() / "Taken 2.preset"), "mine");
    EXPECT_EQ(names_in(root()), (std::vector<std::string>{"Broken.preset", "Dir.preset", "Keys", "Made",
                                                          "Taken 2.preset", "Taken.preset"}));
}

// A confirmed replace replaces the file the user was asked about, and only it.
TEST_F(StoreTest, ReplaceOnlyWhatWasAskedAbout) {
    // Each case changes the file between the question and the answer. The replace may go ahead
    // only if the file still matches the stamp taken when the user was asked.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> meanwhile;  // done to the preset's file after the question
        bool replaced;
    };
    const std::vector<Case> cases{
        {"left alone", [](const fs::path&) {}, true},
        {"saved again by another instance", [](const fs::path& f) { ASSERT_TRUE(rewrite(f, "theirs")); }, false},
        {"changed in place", [](const fs::path& f) { std::ofstream(f, std::ios::app) << "more"; }, false},
        {"removed", [](const fs::path& f) { fs::remove(f); }, false},
        {"made a link",
         [](const fs::path& f) {
             // The name must be free before a link or a directory can take its place, hence the
             // removal first.
             fs::remove(f);
             fs::create_symlink("Other.preset", f);
         },
         false},
        {"made a folder",
         [](const fs::path& f) {
             fs::remove(f);
             fs::create_directory(f);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty root, since the case before may have left a link or a
        // folder at the same name.
        fs::remove_all(root());
        DirStore s = populated();
        const PresetPath path(std::nullopt, "One");
        const fs::path file = root() / "One.preset";
        put(file, "asked about");
        put(root() / "Other.preset", "other");
        // The stamp stands for the file as the user saw it, so it has to be taken before the
        // change below. It comes as an optional within a result, which is why it is dereferenced
        // twice further down.
        const auto asked = s.stamp(path);
        ASSERT_TRUE(asked && *asked);
        const fs::file_status before_kind = fs::symlink_status(file);
        c.meanwhile(file);
        // Read after the change, because a refused replace must keep what the other party wrote,
        // not the text that was asked about.
        const std::string before = fs::is_regular_file(fs::symlink_status(file)) ? slurp(file) : "";
        const auto replaced = s.replace(path, "mine", **asked);
        // A file that changed meanwhile is an ordinary answer of false, not an error.
        ASSERT_TRUE(replaced) << replaced.error();
        EXPECT_EQ(*replaced, c.replaced);
        if (c.replaced) {
            EXPECT_EQ(slurp(file), "mine");
            EXPECT_EQ(fs::symlink_status(file).type(), before_kind.type());
        } else if (fs::is_regular_file(fs::symlink_status(file))) {
            EXPECT_EQ(slurp(file), before);
        }
        // Matters most for the case with the link: a replace that followed it would overwrite this
        // file.
        EXPECT_EQ(slurp(root() / "Other.preset"), "other");
        // A leading dot would mean a temporary file left behind, whether or not the replace went
        // ahead.
        for (const std::string& name : names_in(root())) EXPECT_NE(name[0], '.') << name;
    }
}

// Covers a write over an existing preset and one into a folder that has to be made first; each
// must be undone in full.
TEST_F(StoreTest, FailedWriteLeavesTheDiskAsItWas) {
    DirStore s = populated();
    put(root() / "Warm.preset", "old");
    {
        // The text is 12 bytes long, so with a limit of 2 it can't be written whole. The block
        // ends the limit before the checks that follow.
        FileSizeLimit full(2);
        for (const PresetPath& path : {PresetPath(std::nullopt, "Warm"), PresetPath("Pads", "Warm")}) {
            // What failed and why, with no path in it.
            EXPECT_EQ(error_of(s.write(path, "name = Warm\n")), "Couldn't save \u201C" + path.display() + "\u201D: file too large");
        }
    }
    EXPECT_EQ(slurp(root() / "Warm.preset"), "old");
    // Neither a temporary file nor the folder made for the preset stays behind.
    EXPECT_EQ(names_in(root()), std::vector<std::string>{"Warm.preset"});
}

// Puts a symbolic link, a hard link and a pipe at names of the form the temporary files have. Each
// save must still succeed without writing through any of them.
TEST_F(StoreTest, NothingPlantedAtATemporaryNameIsOpened) {
    DirStore s = populated();
    put(outside() / "victim", "untouched");
    fs::create_symlink(outside() / "victim", root() / ".Warm.preset.tmp");
    // A hard link shares its contents with the victim, so truncating this file would empty the
    // victim, even for a writer that refuses symbolic links.
    fs::create_hard_link(outside() / "victim", root() / ".Cold.preset.tmp");
    // Opening a pipe for writing normally blocks until a reader comes, so a store that opened it
    // would hang.
    FifoGuard fifo(root() / ".Soft.preset.tmp");
    ASSERT_TRUE(fifo.made());
    for (const char* name : {"Warm", "Cold", "Soft"})
        EXPECT_EQ(error_of(s.write(PresetPath(std::nullopt, name), "name = x\n")), "(ok)") << name;
    EXPECT_FALSE(fifo.had_to_unblock());
    EXPECT_EQ(slurp(outside() / "victim"), "untouched");
    EXPECT_EQ(s.tree()[0].presets, (std::vector<std::string>{"Cold", "Soft", "Warm"}));
    EXPECT_EQ(s.read(PresetPath(std::nullopt, "Soft")), "name = x\n");
}

// A leading dot and ".tmp" would turn a name of 255 bytes into one of 260, more than a file name
// can hold, so the temporary name has to be shortened.
TEST_F(StoreTest, LongestNamesFitTheirTemporaryFiles) {
    DirStore s = populated();
    // "{name}.preset" of 255 bytes, the longest file name there is; the second
    // one's temporary name is cut short between two-byte characters.
    const std::string ascii(255 - 7, 'x');
    // The suffix takes 7 bytes, which leaves 248. At two bytes a character the loop ends exactly
    // there, after 124 characters.
    std::string accented;
    while (accented.size() < 255 - 7) accented += "\u00E9";
    for (const std::string& name : {ascii, accented}) {
        for (const PresetPath& path : {PresetPath(std::nullopt, name), PresetPath("Pads", name)}) {
            EXPECT_EQ(error_of(s.write(path, "name = long\n")), "(ok)") << path.display().size();
            EXPECT_EQ(s.read(path), "name = long\n");
        }
    }
    // The tree has the top level and "Pads", each with both long names.
    const std::vector<Folder> tree = s.tree();
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].presets.size(), 2u);
    EXPECT_EQ(tree[1].presets.size(), 2u);
}

// The store's root is never made here, so the check that it is still missing shows that names are
// judged before any directory is created.
TEST_F(StoreTest, BadNamesNeverReachTheDisk) {
    DirStore s = store();
    EXPECT_EQ(error_of(s.write(PresetPath(std::nullopt, "../escape"), "x")),
              "\"../escape\" can't be a preset name (no / \\ : or leading dot)");
    EXPECT_EQ(error_of(s.write(PresetPath("..", "escape"), "x")),
              "\"..\" can't be a folder name (no / \\ : or leading dot)");
    EXPECT_EQ(error_of(s.add_folder("../up")), "\"../up\" can't be a folder name (no / \\ : or leading dot)");
    // "." would mean the root itself. Only the refusal is checked, not its wording.
    EXPECT_NE(error_of(s.rename_folder(".", "Moved")), "(ok)");
    EXPECT_FALSE(fs::exists(root()));
    // This is where "../escape" would have ended up, one level above the root.
    EXPECT_FALSE(fs::exists(temp() / "escape.preset"));
}

// Links that lead out of the root are refused for reading, writing, moving and deleting, even
// though the operating system would follow them.
TEST_F(StoreTest, LinksOutsideTheStoreAreRefused) {
    DirStore s = populated({"Pads"});
    put(root() / "Pads" / "Warm.preset", "name = Warm\n");
    put(outside() / "Secret.preset", "name = Secret\n");
    fs::create_directory_symlink(outside(), root() / "Out");
    fs::create_symlink(outside() / "Secret.preset", root() / "Secret.preset");

    // The message quotes the path as it was passed in but the root in its resolved form, which
    // matters where the temporary directory is itself reached through a link.
    const std::string outside_text = " is outside the preset folder " + fs::canonical(root()).string();
    EXPECT_EQ(s.ensure_within(root() / "Out").error(), (root() / "Out").string() + outside_text);
    EXPECT_EQ(s.ensure_within(root() / "Secret.preset").error(), (root() / "Secret.preset").string() + outside_text);
    EXPECT_EQ(s.ensure_within(root() / ".." / "outside").error(), (root() / ".." / "outside").string() + outside_text);
    // What counts is where a path ends up: ".." is fine as long as the resolved path stays within
    // the root.
    EXPECT_EQ(*s.ensure_within(root() / "Pads" / ".." / "Pads"), fs::canonical(root() / "Pads"));
    EXPECT_EQ(*s.ensure_within(root()), fs::canonical(root()));
    // A sibling whose name merely starts like the root is outside too.
    fs::create_directory(temp() / "store2");
    EXPECT_FALSE(s.ensure_within(temp() / "store2"));
    // A path has to exist to be resolved, so a missing one is an error of its own kind.
    EXPECT_NE(s.ensure_within(root() / "missing").error().find("No such file"), std::string::npos);

    EXPECT_EQ(error_of(s.write(PresetPath("Out", "Planted"), "x")),
              "Couldn't save \u201COut/Planted\u201D: it is outside the preset folder");
    EXPECT_FALSE(fs::exists(outside() / "Planted.preset"));
    EXPECT_FALSE(s.read(PresetPath("Out", "Secret")));
    EXPECT_FALSE(s.read(PresetPath(std::nullopt, "Secret")));
    // A link to a directory is not taken for a folder, so it can be neither removed nor used as a
    // target.
    EXPECT_EQ(error_of(s.remove_folder("Out")), "\"Out\" is not a folder");
    EXPECT_EQ(error_of(s.move_to(PresetPath("Pads", "Warm"), "Out")), "\"Out\" is not a folder");
    EXPECT_EQ(error_of(s.remove(PresetPath("Out", "Secret"))),
              "Couldn't delete \u201COut/Secret\u201D: it is outside the preset folder");
    EXPECT_TRUE(fs::exists(outside() / "Secret.preset"));
    EXPECT_TRUE(fs::exists(root() / "Pads" / "Warm.preset"));
}

TEST_F(StoreTest, RenameAndMove) {
    DirStore s = populated({"Pads"});
    // Each file holds its own original path as text, so the contents tell later which file ended
    // up where.
    for (const char* file : {"Warm.preset", "Cold.preset", "Pads/Soft.preset"}) put(root() / file, file);
    const PresetPath warm(std::nullopt, "Warm");

    EXPECT_EQ(error_of(s.rename(warm, "Cold")), "a preset called \"Cold\" already exists");
    EXPECT_EQ(error_of(s.rename(PresetPath(std::nullopt, "Gone"), "X")), "no preset \"Gone\"");
    EXPECT_EQ(error_of(s.move_to(warm, "Nowhere")), "no folder \"Nowhere\"");
    EXPECT_EQ(error_of(s.rename(warm, "a/b")), "\"a/b\" can't be a preset name (no / \\ : or leading dot)");
    // Renaming to the same name succeeds and must not trip over the preset itself as "already
    // exists".
    EXPECT_EQ(error_of(s.rename(warm, "Warm")), "(ok)");

    // Case-only rename on this case-sensitive file system.
    ASSERT_EQ(error_of(s.rename(warm, "warm")), "(ok)");
    EXPECT_EQ(slurp(root() / "warm.preset"), "Warm.preset");
    EXPECT_FALSE(fs::exists(root() / "Warm.preset"));

    // A case-only rename onto a different preset never overwrites it.
    put(root() / "COLD.preset", "other");
    EXPECT_EQ(error_of(s.rename(PresetPath(std::nullopt, "Cold"), "COLD")), "a preset called \"COLD\" already exists");
    EXPECT_EQ(slurp(root() / "COLD.preset"), "other");
    EXPECT_EQ(slurp(root() / "Cold.preset"), "Cold.preset");

    ASSERT_EQ(error_of(s.move_to(PresetPath(std::nullopt, "warm"), "Pads")), "(ok)");
    EXPECT_EQ(slurp(root() / "Pads" / "warm.preset"), "Warm.preset");
    ASSERT_EQ(error_of(s.move_to(PresetPath("Pads", "Soft"), std::nullopt)), "(ok)");
    EXPECT_TRUE(fs::exists(root() / "Soft.preset"));
    // Puts a new file at the name the move just freed, so that moving it as well collides with the
    // one now at the top level.
    put(root() / "Pads" / "Soft.preset", "second");
    EXPECT_EQ(error_of(s.move_to(PresetPath("Pads", "Soft"), std::nullopt)), "a preset called \"Soft\" already exists");

    EXPECT_EQ(error_of(s.remove(PresetPath("Pads", "Soft"))), "(ok)");
    // Deleting what is already gone is an error and doesn't pass silently.
    EXPECT_EQ(error_of(s.remove(PresetPath("Pads", "Soft"))), "no preset \"Pads/Soft\"");
}

TEST_F(StoreTest, Folders) {
    // Free names are looked for without regard to case: "new folder 2" takes the second name, so
    // the next one is "New Folder 3".
    DirStore s = populated({"New Folder", "new folder 2"});
    auto created = s.create_folder();
    ASSERT_TRUE(created);
    EXPECT_EQ(*created, "New Folder 3");
    EXPECT_TRUE(fs::is_directory(root() / "New Folder 3"));

    // Another instance made the next name after the tree was read: the one after it is taken.
    struct Stale final : loomcanvas::PresetStore {
        DirStore& disk;
        std::vector<Folder> seen;
        // The tree is read once, here, and never refreshed, while every other call goes to the
        // disk.
        explicit Stale(DirStore& d) : disk(d), seen(d.tree()) {}
        std::vector<Folder> tree() const override { return seen; }
        std::optional<std::string> read(const PresetPath& p) const override { return disk.read(p); }
        loomcanvas::model::Status write(const PresetPath& p, std::string_view t) override { return disk.write(p, t); }
        loomcanvas::model::Status remove(const PresetPath& p) override { return disk.remove(p); }
        loomcanvas::model::Status add_folder(std::string_view n) override { return disk.add_folder(n); }
        loomcanvas::model::Status rename_folder(std::string_view a, std::string_view b) override { return disk.rename_folder(a, b); }
        loomcanvas::model::Status remove_folder(std::string_view n) override { return disk.remove_folder(n); }
        loomcanvas::model::Status rename(const PresetPath& p, std::string_view n) override { return disk.rename(p, n); }
        loomcanvas::model::Status move_to(const PresetPath& p, std::optional<std::string_view> f) override { return disk.move_to(p, f); }
        std::vector<std::string> folder_names() const override { return disk.folder_names(); }
    } stale(s);
    // The snapshot in "stale" ends at "New Folder 3", so the fourth looks free to it. Making it
    // then fails, and create_folder has to go on to the fifth.
    ASSERT_TRUE(s.add_folder("New Folder 4"));
    const auto next = stale.create_folder();
    ASSERT_TRUE(next) << next.error();
    EXPECT_EQ(*next, "New Folder 5");

    EXPECT_EQ(error_of(s.add_folder(" Pads ")), "(ok)");
    EXPECT_EQ(error_of(s.add_folder("Pads")), "a folder called \"Pads\" already exists");
    EXPECT_EQ(error_of(s.add_folder("uncategorised")), "\"uncategorised\" is the root's name; choose another");
    put(root() / "Pads" / "Warm.preset", "w");

    EXPECT_EQ(error_of(s.rename_folder("Pads", "New Folder")), "a folder called \"New Folder\" already exists");
    EXPECT_EQ(error_of(s.rename_folder("Nope", "X")), "no folder \"Nope\"");
    EXPECT_EQ(error_of(s.rename_folder("Pads", "Pads")), "(ok)");
    ASSERT_EQ(error_of(s.rename_folder("Pads", "Soft Pads")), "(ok)");
    EXPECT_EQ(s.read(PresetPath("Soft Pads", "Warm")), "w");
    // Case-only: allowed when free, refused onto a different folder.
    ASSERT_EQ(error_of(s.rename_folder("Soft Pads", "soft pads")), "(ok)");
    EXPECT_TRUE(fs::is_directory(root() / "soft pads"));
    // On a case-sensitive file system this is a second folder beside "soft pads", so the rename
    // must be refused and not merged.
    fs::create_directory(root() / "SOFT PADS");
    EXPECT_EQ(error_of(s.rename_folder("soft pads", "SOFT PADS")), "a folder called \"SOFT PADS\" already exists");
    EXPECT_TRUE(fs::exists(root() / "soft pads" / "Warm.preset"));

    put(root() / "file", "");
    EXPECT_EQ(error_of(s.remove_folder("file")), "\"file\" is not a folder");
    // An empty name joined to the root would give the root itself, so it must be refused; the last
    // check of this test makes sure the root is still there.
    EXPECT_EQ(error_of(s.remove_folder("")), "a folder needs a name");
    // A folder goes together with the presets in it, here "Warm".
    EXPECT_EQ(error_of(s.remove_folder("soft pads")), "(ok)");
    EXPECT_FALSE(fs::exists(root() / "soft pads"));
    EXPECT_TRUE(fs::exists(root()));
}

// Copies of a shared store are handles to one store behind one borrow cell, which allows several
// readers or a single writer at a time.
TEST_F(StoreTest, SharedStoreForwardsAndGuardsNesting) {
    SharedStore shared(std::make_unique<DirStore>(root()));
    SharedStore copy = shared;
    ASSERT_EQ(error_of(copy.write(PresetPath(std::nullopt, "Warm"), "w")), "(ok)");
    EXPECT_EQ(shared.read(PresetPath(std::nullopt, "Warm")), "w");
    EXPECT_EQ(shared.tree()[0].presets, std::vector<std::string>{"Warm"});
    EXPECT_TRUE(copy.cell().same(shared.cell()));
    {
        // The guard holds the borrow until the end of the block, so the blocks must not be merged.
        auto reading = shared.cell().try_borrow();
        ASSERT_TRUE(reading);
        EXPECT_TRUE(shared.cell().try_borrow());
        EXPECT_FALSE(shared.cell().try_borrow_mut());
        EXPECT_EQ(copy.read(PresetPath(std::nullopt, "Warm")), "w");
    }
    {
        auto writing = shared.cell().try_borrow_mut();
        ASSERT_TRUE(writing);
        EXPECT_FALSE(copy.cell().try_borrow());
        EXPECT_FALSE(copy.cell().try_borrow_mut());
    }
    EXPECT_FALSE(shared.cell().busy());
    // Runs in a child process. Writing through any copy while a borrow is held ends the process
    // with a message naming the cell, and the parent's cell stays free.
    EXPECT_DEATH(
        {
            auto reading = shared.cell().borrow();
            (void)copy.write(PresetPath(std::nullopt, "Cold"), "c");
        },
        "BorrowCell");
}

namespace leftovers {

// Makes missing parent directories too, then the files "P0.preset" and up.
void fill(const fs::path& dir, int presets) {
    fs::create_directories(dir);
    for (int i = 0; i < presets; ++i) put(dir / ("P" + std::to_string(i) + ".preset"), "p");
}

}  // namespace leftovers

TEST_F(StoreTest, LeftoversOfInterruptedDeletesGoAndNothingElse) {
    // Near misses that a sweep must spare. A leftover has a leading dot, a valid folder name,
    // ".deleting" and at most a space and a number from 2 up without leading zeros. So "02" and
    // "1" are not ours, nor is a name without the dot or with nothing before ".deleting".
    DirStore s = populated({"Pads", "Pads.deleting", ".cache", ".Pads.deleting.bak", ".Pads.deleting 02", ".deleting",
                            ".uncategorised.deleting", ".Pads.deleting 1"});
    put(root() / "Pads" / "Warm.preset", "w");
    put(outside() / "kept.preset", "k");
    fs::create_directory(outside() / "victim");
    put(outside() / "victim" / "Lead.preset", "l");

    // Ours: what deletes left behind, with a sub-folder and a link inside.
    leftovers::fill(root() / ".Pads.deleting", 130);
    leftovers::fill(root() / ".Pads.deleting" / "sub" / "deeper", 2);
    fs::create_symlink(outside() / "kept.preset", root() / ".Pads.deleting" / "link.preset");
    // Deleting must remove this link and not walk through it into the victim's folder.
    fs::create_directory_symlink(outside() / "victim", root() / ".Pads.deleting" / "dir link");
    leftovers::fill(root() / ".Pads.deleting 2", 3);
    leftovers::fill(root() / ".Keys.deleting 17", 1);
    // Named like ours but not a folder: a link to one outside, and a file.
    fs::create_directory_symlink(outside() / "victim", root() / ".Out.deleting");
    put(root() / ".File.deleting", "f");
    // Ours, but another instance is deleting it right now.
    leftovers::fill(root() / ".Busy.deleting", 2);
    // A flock lock belongs to the open file, not to the process, so this descriptor conflicts with
    // the one the sweep opens and can stand in for another instance.
    const int busy = ::open((root() / ".Busy.deleting").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);

    loomcanvas::WorkProgress progress;
    s.clear_leftovers(progress);
    ::close(busy);

    EXPECT_EQ(names_in(root()), (std::vector<std::string>{".Busy.deleting", ".File.deleting", ".Out.deleting",
                                                          ".Pads.deleting 02", ".Pads.deleting 1",
                                                          ".Pads.deleting.bak", ".cache", ".deleting",
                                                          ".uncategorised.deleting", "Pads", "Pads.deleting"}));
    EXPECT_EQ(slurp(outside() / "kept.preset"), "k");
    EXPECT_EQ(slurp(outside() / "victim" / "Lead.preset"), "l");
    EXPECT_EQ(slurp(root() / "Pads" / "Warm.preset"), "w");
    // The locked folder keeps both its presets, so the sweep didn't start on it before noticing
    // the lock.
    EXPECT_EQ(names_in(root() / ".Busy.deleting").size(), 2u);

    // A store that was never made has nothing to sweep, and stays unmade.
    loomcanvas::WorkProgress fresh;
    DirStore(temp() / "never").clear_leftovers(fresh);
    EXPECT_FALSE(fs::exists(temp() / "never"));
}

TEST_F(StoreTest, AnInterruptedDeleteIsFinishedWhenTheStoreIsNextOpened) {
    DirStore s = populated();
    leftovers::fill(root() / "Big", 300);
    loomcanvas::WorkProgress stopped;
    // Stopped before it begins, the delete gets no further than its first step, which moves the
    // folder to a hidden name.
    stopped.stop();
    // Still a success: once the folder has its hidden name it is gone as far as the user is
    // concerned.
    ASSERT_EQ(error_of(s.remove_folder_tracked("Big", stopped)), "(ok)");
    // Gone from the store at once, its presets still on the disk, out of sight.
    EXPECT_EQ(s.folder_names(), std::vector<std::string>{});
    ASSERT_EQ(names_in(root()), std::vector<std::string>{".Big.deleting"});
    EXPECT_EQ(names_in(root() / ".Big.deleting").size(), 300u);

    // Opening the shared store starts the sweep in the background.
    SharedStore opened(std::make_unique<DirStore>(root()));
    // The sweep is no job: nothing is refused meanwhile.
    EXPECT_EQ(opened.busy_reason(), std::nullopt);
    // The old name can be used again at once, because the leftover sits under a different one.
    EXPECT_EQ(error_of(opened.write(PresetPath("Big", "Warm"), "w")), "(ok)");
    // The sweep runs alongside this test, so its end has to be waited for.
    EXPECT_TRUE(eventually([&] { return !fs::exists(root() / ".Big.deleting"); }));
    EXPECT_EQ(names_in(root()), std::vector<std::string>{"Big"});
    EXPECT_EQ(opened.read(PresetPath("Big", "Warm")), "w");
}

// Links inside a deleted folder are removed as entries of that folder, and what they point at
// stays.
TEST_F(StoreTest, DeletingAFolderWithLinksRemovesTheLinksOnly) {
    DirStore s = populated({"Pads"});
    put(outside() / "kept.preset", "k");
    leftovers::fill(root() / "Pads" / "sub", 2);
    fs::create_symlink(outside() / "kept.preset", root() / "Pads" / "Link.preset");
    fs::create_directory_symlink(outside(), root() / "Pads" / "dir link");
    loomcanvas::WorkProgress progress;
    ASSERT_EQ(error_of(s.remove_folder_tracked("Pads", progress)), "(ok)");
    EXPECT_EQ(names_in(root()), std::vector<std::string>{});
    EXPECT_EQ(slurp(outside() / "kept.preset"), "k");
    // The folder holds five entries including the sub-folder. The count agrees with the three
    // names ending in ".preset": two in "sub" and the link.
    EXPECT_EQ(progress.done(), 3u);
    EXPECT_EQ(progress.total(), 3u);
}

}  // namespace

namespace {

// The preset names of a tree's top level and folders, as "folder/name".
std::vector<std::string> listed(const std::vector<Folder>& tree) {
    // Keeps the order of the tree, so presets of the top level come before those in folders, and
    // an empty folder adds nothing.
    std::vector<std::string> out;
    for (const Folder& folder : tree)
        for (const std::string& name : folder.presets) out.push_back(PresetPath(folder.name, name).display());
    return out;
}

}  // namespace

// A save, a rename and a delete made by another process reach a watch of the
// store without anyone asking the disk on the watcher's owner's side.
TEST_F(StoreTest, AWatchSeesWhatAnotherProcessChanges) {
    DirStore s = populated({"Keys"});
    ASSERT_TRUE(s.write(PresetPath("Keys", "Old"), "old"));
    const std::unique_ptr<loomcanvas::StoreWatch> watch = s.watch();
    ASSERT_NE(watch, nullptr);
    // Kept outside the lambda because a poll without news returns nothing; the last reading must
    // then still be there to compare.
    std::vector<std::string> seen;
    // Polls until the latest reading matches. Readings in between may differ, as a change of
    // several steps can be seen half done.
    const auto sees = [&](const std::vector<std::string>& wanted) {
        return eventually([&] {
            if (auto reading = watch->take_changed()) seen = listed(reading->tree);
            return seen == wanted;
        });
    };
    // The first reading arrives without any change, and waiting for it here keeps it from being
    // mistaken for the result of the first change.
    ASSERT_TRUE(sees({"Keys/Old"}));
    const fs::path at = root();
    // Runs a change in a forked child with a store of its own, and waits for it, so the change is
    // on the disk before the watch is asked. The child passes the outcome back as its exit status,
    // 0 for success.
    const auto elsewhere = [&at](auto change) {
        const pid_t child = ::fork();
        // The child must leave through _exit: returning would run the rest of the test twice, and
        // its clean-up would delete the directory the parent still uses.
        if (child == 0) {
            DirStore own(at);
            ::_exit(change(own) ? 0 : 1);
        }
        int status = 0;
        return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    ASSERT_TRUE(elsewhere([](DirStore& own) { return own.write(PresetPath(std::nullopt, "New"), "new").ok(); }));
    EXPECT_TRUE(sees({"New", "Keys/Old"}));
    ASSERT_TRUE(elsewhere([](DirStore& own) { return own.rename(PresetPath("Keys", "Old"), "Renamed").ok(); }));
    EXPECT_TRUE(sees({"New", "Keys/Renamed"}));
    // The new folder alone doesn't alter the list, so the wait below ends only once the preset in
    // it has been seen.
    ASSERT_TRUE(elsewhere([](DirStore& own) { return own.add_folder("Pads").ok() && own.write(PresetPath("Pads", "Soft"), "s").ok(); }));
    EXPECT_TRUE(sees({"New", "Keys/Renamed", "Pads/Soft"}));
    ASSERT_TRUE(elsewhere([](DirStore& own) { return own.remove(PresetPath(std::nullopt, "New")).ok(); }));
    EXPECT_TRUE(sees({"Keys/Renamed", "Pads/Soft"}));
}
