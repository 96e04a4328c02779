/*
 * Checks the bank text format and the store operations built on it: parsing with its error texts,
 * exporting a store, importing with renames and skips, and imports that run against other writers.
 * The store tests work on DirStore directories below a temporary directory of their own; a bank is
 * parsed or built as a Library, handed to import_library, and the result is read back through
 * tree() and read(). The race tests run jobs together in forked processes or in threads.
 * Afterwards they compare the texts in the store rather than the names, because the names depend
 * on which writer came first.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <latch>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <loomcanvas/host_native/presets.hpp>
#include <loomcanvas/presets/library.hpp>
#include <loomcanvas/presets/store_work.hpp>

#include "eventually.hpp"

namespace {

namespace fs = std::filesystem;
using loomcanvas::Folder;
using loomcanvas::Library;
using loomcanvas::LibraryImport;
using loomcanvas::PresetPath;
using loomcanvas::host_native::DirStore;
using loomcanvas::model::AppVersion;

// The identity given to import_library as the importing product. With it the bank's presets must
// name the same product and a 0.2.x version: below, 0.2.7 is taken and 0.1.0 refused. It is an
// optional because std::nullopt switches those checks off.
const std::optional<AppVersion> TARVIK = AppVersion{"Tarvik", "0.2.0"};

// Product and version match TARVIK, so import accepts the text. `extra` lands between the name and
// the p1 line and has to bring its own line feed, or it would run into "p1 = 3.5". The text ends
// in exactly one line feed, the form an imported section has, so tests can compare it directly
// with what read() returns.
std::string preset_text(std::string_view name, std::string_view extra = "") {
    return "# loomcanvas preset\nformat = 1\nproduct = Tarvik\nversion = 0.2.0\nname = " + std::string(name) +
           "\n" + std::string(extra) + "p1 = 3.5  # Low Gain\n";
}

// Gives a fixed word on success, so that a text which parses by mistake shows up as a plain
// mismatch in the table below instead of a read of an error that isn't there.
std::string parse_error(std::string_view text) {
    auto parsed = loomcanvas::parse_library(text);
    return parsed ? std::string("(parsed)") : parsed.error();
}

// One directory per test. The stores a test asks for by name are siblings inside it, so a source
// and a target never share files, and TearDown removes them together.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/lc-library-XXXXXX";
        // A fatal failure here leaves SetUp before m_temp is set, and gtest then skips the test
        // body.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_temp = pattern;
    }
    void TearDown() override { fs::remove_all(m_temp); }
    DirStore store(std::string_view name) const { return DirStore(m_temp / name); }

private:
    fs::path m_temp;
};

TEST(LibraryParse, Errors) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Some rows pin less obvious rules. The header must be the first line with anything on it, so
    // `library = 1` before it fails. A missing `library` line has no line number to report. A
    // trailing comment is cut before the line is quoted, so "name = x # why" is reported as "name
    // = x". A `[Pads/]` line opens no section, so the line after it is still judged as a header
    // line.
    const std::vector<Case> cases{
        {"# loomcanvas preset\nname = x\n",
         "not a preset library (its first line isn't \"# loomcanvas preset library\")"},
        {"", "not a preset library (its first line isn't \"# loomcanvas preset library\")"},
        {"library = 1\n# loomcanvas preset library\n",
         "not a preset library (its first line isn't \"# loomcanvas preset library\")"},
        {"# loomcanvas preset library\nlibrary = 2\n",
         "line 2: preset library version \"2\" is not supported (this build reads version 1)"},
        {"# loomcanvas preset library\nproduct = Tarvik\n[Warm]\nname = Warm\n", "no `library = ...` line"},
        {"# loomcanvas preset library\nlibrary = 1\nname = x # why\n[Warm]\n",
         "line 3: expected `library = 1` or a `[folder/name]` section, found \"name = x\""},
        {"# loomcanvas preset library\r\n\r\nlibrary = 1\r\nstray words\r\n",
         "line 4: expected `library = 1` or a `[folder/name]` section, found \"stray words\""},
        {"# loomcanvas preset library\nlibrary = 1\n[Pads/]\nversion 2\n",
         "line 4: expected `library = 1` or a `[folder/name]` section, found \"version 2\""},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_error(c.text), c.error) << c.text;
}

TEST(LibraryParse, SectionsFoldersAndHeader) {
    // Packs the tolerated oddities into one bank: blank lines before the header, mixed line
    // endings, "+1" for the version, a repeated key and an empty "[]". The second `product` wins
    // over the first. "[]" yields neither a section nor an error, and it still ends the Warm
    // section before it.
    const std::string bank =
        "\n  \n# loomcanvas preset library  \r\n"
        "library = +1\nproduct = Old # comment\nproduct = Tarvik\nversion = 0.2.0\n"
        "[Pads/]\n"
        "\n[Warm]  \r\n\n# loomcanvas preset\r\nname = Warm  \r\n\n\n"
        "[]\n"
        "[Pads/Soft]\nname = Soft\n"
        "[Pads/Deep/Er]\nname = x";
    auto parsed = loomcanvas::parse_library(bank);
    ASSERT_TRUE(parsed) << parsed.error();
    EXPECT_EQ(parsed->product, "Tarvik");
    EXPECT_EQ(parsed->version, "0.2.0");
    // Just the `[Pads/]` line makes an entry here; the sections inside Pads add none of their own.
    EXPECT_EQ(parsed->folders, std::vector<std::string>{"Pads"});
    ASSERT_EQ(parsed->sections.size(), 3u);
    EXPECT_EQ(parsed->sections[0].first, PresetPath(std::nullopt, "Warm"));
    // Lines inside a section are kept as they are; blank lines at both ends go.
    EXPECT_EQ(parsed->sections[0].second, "# loomcanvas preset\nname = Warm  \n");
    // Sections keep the order they have in the bank, which import relies on when it hands out
    // numbers to clashing names.
    EXPECT_EQ(parsed->sections[1].first, PresetPath("Pads", "Soft"));
    EXPECT_EQ(parsed->sections[1].second, "name = Soft\n");
    // The first slash splits folder from name and later ones stay in the name. The parser lets
    // such a name through; whether it may be used is decided at import, as the "../Up" case
    // further down shows.
    EXPECT_EQ(parsed->sections[2].first, PresetPath("Pads", "Deep/Er"));
    EXPECT_TRUE(loomcanvas::is_library("\r\n \t\n # loomcanvas preset library \n"));
    // A byte-order mark before the header, as some editors write one.
    EXPECT_TRUE(loomcanvas::is_library("\xEF\xBB\xBF# loomcanvas preset library\n"));
    auto marked =
        loomcanvas::parse_library("\xEF\xBB\xBF# loomcanvas preset library\nlibrary = 1\n[Warm]\nname = Warm\n");
    ASSERT_TRUE(marked) << marked.error();
    EXPECT_EQ(marked->sections.size(), 1u);
    EXPECT_FALSE(loomcanvas::is_library("# loomcanvas preset\n"));
}

TEST(LibrarySummary, Wording) {
    struct Case {
        LibraryImport outcome;
        const char* summary;
    };
    // Each row gives the presets imported, how many of them were renamed, and the reasons for
    // skipped items. Zero takes the plural, the brackets appear when something was renamed or
    // skipped, and with several reasons just the first is quoted: {"a", "b"} reads "2 skipped: a".
    const std::vector<Case> cases{
        {{1, 0, {}}, "Imported 1 preset"},
        {{0, 0, {}}, "Imported 0 presets"},
        {{3, 2, {}}, "Imported 3 presets (2 renamed)"},
        {{0, 0, {"a", "b"}}, "Imported 0 presets (2 skipped: a)"},
        {{2, 1, {"why"}}, "Imported 2 presets (1 renamed, 1 skipped: why)"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.outcome.summary(), c.summary);
}

// Round trip through text: a preset at the root, two in a folder and an empty folder must come
// back with the same tree and, apart from white space at the end, the same texts.
TEST_F(LibraryTest, ExportThenImportIntoAnEmptyStore) {
    DirStore source = store("source");
    ASSERT_TRUE(source.write(PresetPath(std::nullopt, "Warm"), preset_text("Warm") + "\n\n  \n"));
    // The "# b" has to survive, which it would not if a preset were parsed and written anew on its
    // way through the bank.
    ASSERT_TRUE(source.write(PresetPath("Pads", "Soft"), preset_text("Soft", "comment = a # b\n")));
    ASSERT_TRUE(source.write(PresetPath("Pads", "Hard"), preset_text("Hard")));
    ASSERT_TRUE(source.add_folder("Empty"));

    const auto exported = loomcanvas::export_library(source, TARVIK);
    // Counts presets; the empty folder is in the text but not in this number.
    EXPECT_EQ(exported.count, 3u);
    EXPECT_TRUE(exported.text.starts_with("# loomcanvas preset library\nlibrary = 1\nproduct = Tarvik\n"
                                          "version = 0.2.0\n\n[Warm]\n# loomcanvas preset\nformat = 1\n"))
        << exported.text;
    // An empty folder needs a line of its own with a closing slash, since no section names it and
    // the import could not recreate it otherwise.
    EXPECT_NE(exported.text.find("\n\n[Empty/]\n"), std::string::npos);

    auto bank = loomcanvas::parse_library(exported.text);
    ASSERT_TRUE(bank) << bank.error();
    DirStore target = store("target");
    const LibraryImport outcome = loomcanvas::import_library(target, *bank, TARVIK);
    EXPECT_EQ(outcome.summary(), "Imported 3 presets");

    const std::vector<Folder> want = source.tree();
    const std::vector<Folder> got = target.tree();
    // Fatal because the loop below indexes `got` by the size of `want`. Both trees list folders
    // and presets in the same sorted order, so comparing by index is enough.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].presets, want[i].presets);
        for (const std::string& name : want[i].presets) {
            const PresetPath path(want[i].name, name);
            // Works out the text the bank should have preserved: trailing white space goes and one
            // line feed is put back, so Warm's extra "\n\n  \n" shrinks to "\n". The cast in the
            // loop is needed because std::isspace is undefined for negative char values.
            std::string original = *source.read(path);
            while (!original.empty() && std::isspace(static_cast<unsigned char>(original.back()))) original.pop_back();
            original += '\n';
            EXPECT_EQ(target.read(path), original) << path.display();
        }
    }
}

// Names that differ just in case count as the same preset or folder, so every clash here must be
// settled by renaming the newcomer while the texts already in the store stay as they were.
TEST_F(LibraryTest, ImportNeverOverwrites) {
    DirStore s = store("store");
    ASSERT_TRUE(s.write(PresetPath(std::nullopt, "warm"), "mine"));
    ASSERT_TRUE(s.write(PresetPath(std::nullopt, "Warm 2"), "mine too"));
    ASSERT_TRUE(s.write(PresetPath("pads", "Soft"), "my soft"));

    Library bank;
    bank.folders = {"Pads", "New"};
    // Traced in order: "Warm" meets "warm" and "Warm 2", so it becomes "Warm 3". " WARM " loses
    // its blanks and, with 2 and 3 now taken, becomes "WARM 4". "PADS/soft" goes into "pads" as
    // "soft 2". "Lone" keeps its name, which makes three renamed out of four.
    bank.sections = {{PresetPath(std::nullopt, "Warm"), preset_text("Warm")},
                     {PresetPath(std::nullopt, " WARM "), preset_text("WARM")},
                     {PresetPath("PADS", "soft"), preset_text("soft")},
                     {PresetPath("New", "Lone"), preset_text("Lone")}};
    const LibraryImport outcome = loomcanvas::import_library(s, bank, TARVIK);
    EXPECT_EQ(outcome.summary(), "Imported 4 presets (3 renamed)");

    EXPECT_EQ(s.read(PresetPath(std::nullopt, "warm")), "mine");
    EXPECT_EQ(s.read(PresetPath(std::nullopt, "Warm 2")), "mine too");
    // The rename changes the path alone: the stored text still says `name = Warm`.
    EXPECT_EQ(s.read(PresetPath(std::nullopt, "Warm 3")), preset_text("Warm"));
    EXPECT_EQ(s.read(PresetPath(std::nullopt, "WARM 4")), preset_text("WARM"));
    EXPECT_EQ(s.read(PresetPath("pads", "Soft")), "my soft");
    EXPECT_EQ(s.read(PresetPath("pads", "soft 2")), preset_text("soft"));
    EXPECT_EQ(s.read(PresetPath("New", "Lone")), preset_text("Lone"));
    const std::vector<Folder> tree = s.tree();
    // The three are the root, "New" and "pads".
    ASSERT_EQ(tree.size(), 3u);  // "Pads" went into the existing "pads"
}

// Numbers are searched from 2 upwards for each preset, against the store as it stands at that
// moment, earlier imports of the same bank included.
TEST_F(LibraryTest, ClashesTakeTheFirstFreeNumber) {
    DirStore s = store("store");
    for (const char* name : {"pad", "Pad 2", "pad 4"}) ASSERT_TRUE(s.write(PresetPath(std::nullopt, name), "mine"));
    Library bank;
    // With pad, Pad 2 and pad 4 present, the first "Pad" becomes "Pad 3". The bank's own "Pad 3"
    // then clashes and becomes "Pad 3 2", as the number is appended to the whole name. The next
    // two take 5 and 6, "Lead" is free, and "LEAD" becomes "LEAD 2": five renamed.
    for (const char* name : {"Pad", "Pad 3", "Pad", "pad", "Lead", "LEAD"})
        bank.sections.emplace_back(PresetPath(std::nullopt, name), preset_text(name));
    const LibraryImport outcome = loomcanvas::import_library(s, bank, TARVIK);
    EXPECT_EQ(outcome.summary(), "Imported 6 presets (5 renamed)");
    // Entry 0 of the tree is the root. Its presets are sorted without regard to case, so "LEAD 2"
    // follows "Lead".
    EXPECT_EQ(s.tree()[0].presets, (std::vector<std::string>{"Lead", "LEAD 2", "pad", "Pad 2", "Pad 3", "Pad 3 2",
                                                             "pad 4", "Pad 5", "pad 6"}));
}

TEST_F(LibraryTest, SkippedItemsAreReported) {
    DirStore s = store("store");
    // One item for each ground of refusal, and one that passes. "Fine" shows that the product name
    // is compared without regard to case and that a later 0.2 patch version is accepted.
    const std::string bank = "# loomcanvas preset library\nlibrary = 1\n"
                             "\n[Uncategorised/]\n"
                             "\n[Lead]\n# loomcanvas preset\nproduct = Other \nname = Lead\n"
                             "\n[.hidden]\nname = h\n"
                             "\n[Broken]\nname = b\np1 = loud\n"
                             "\n[Old]\nname = o\n"
                             "\n[../Up]\nname = u\nversion = 0.2.0\n"
                             "\n[Fine]\nname = Fine\nproduct = tarvik\nversion = 0.2.7\n";
    auto parsed = loomcanvas::parse_library(bank);
    ASSERT_TRUE(parsed) << parsed.error();

    const LibraryImport outcome = loomcanvas::import_library(s, *parsed, TARVIK);
    // The reasons come in the bank's order. "Broken" has no version either, yet its parse error is
    // what gets reported, with the line counted inside the section. "Old" has neither product nor
    // version line and is treated as made by version 0.1.0.
    const std::vector<std::string> want{
        "folder \u201CUncategorised\u201D: \"Uncategorised\" is the root's name; choose another",
        "\u201CLead\u201D: it is a Other preset, not Tarvik",
        "\u201C.hidden\u201D: \".hidden\" can't be a preset name (no / \\ : or leading dot)",
        "\u201CBroken\u201D: line 2: \"loud\" is not a number",
        "\u201COld\u201D: it was made by Tarvik 0.1.0; this is 0.2.0, which reads 0.2.x",
        "\u201C../Up\u201D: \"..\" can't be a folder name (no / \\ : or leading dot)",
    };
    EXPECT_EQ(outcome.skipped, want);
    EXPECT_EQ(outcome.imported, 1u);
    EXPECT_EQ(outcome.summary(), "Imported 1 preset (6 skipped: " + want.front() + ")");
    EXPECT_EQ(s.tree().size(), 1u);
    EXPECT_TRUE(s.exists(PresetPath(std::nullopt, "Fine")));

    // Without a product identity nothing is version-checked.
    DirStore open = store("open");
    // Lead, Old and Fine get in. The bad names and the unreadable number are refused as before,
    // since those checks don't depend on the product.
    EXPECT_EQ(loomcanvas::import_library(open, *parsed, std::nullopt).imported, 3u);
}

TEST_F(LibraryTest, ExportOfEmptyFoldersOnly) {
    DirStore s = store("store");
    ASSERT_TRUE(s.add_folder("B"));
    ASSERT_TRUE(s.add_folder("a"));
    const auto exported = loomcanvas::export_library(s, std::nullopt);
    EXPECT_EQ(exported.count, 0u);
    // Without an identity the product and version lines are left out. "a" comes before "B" because
    // folders sort without regard to case.
    EXPECT_EQ(exported.text, "# loomcanvas preset library\nlibrary = 1\n\n[a/]\n\n[B/]\n");
    auto back = loomcanvas::parse_library(exported.text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->folders, (std::vector<std::string>{"a", "B"}));

    DirStore missing = store("never-made");
    // A store whose directory doesn't exist exports like an empty one, with the header alone.
    EXPECT_EQ(loomcanvas::export_library(missing, std::nullopt).text, "# loomcanvas preset library\nlibrary = 1\n");
}

}  // namespace

// Imports racing each other and a hand-saved preset, in processes of their
// own and as instances in one process: every preset ends up in the store with
// its own text, and nothing temporary is left behind.
class ImportRace : public LibraryTest {
protected:
    // Also sets the points at which the rename and delete tests step in: PRESETS / 4 is 37 in
    // integer arithmetic.
    static constexpr int PRESETS = 150;

    // The same names for each importer, a text only it writes.
    static Library bank(char importer) {
        // The bank lists no folder, so "Race" comes into being through its sections. The
        // importer's letter and the index in the comment line, such as "comment = A 7", make every
        // text unique and so traceable whatever name it ends up under.
        Library library;
        for (int i = 0; i < PRESETS; ++i) {
            const std::string name = "P " + std::to_string(i);
            library.sections.emplace_back(PresetPath("Race", name),
                                          preset_text(name, "comment = " + std::string(1, importer) + " " +
                                                                std::to_string(i) + "\n"));
        }
        return library;
    }

    // Each importer's whole bank is there, and the hand-saved text, once each.
    void expect_everything(DirStore& s, const std::vector<char>& importers, const std::string& saved) const {
        // A multiset, so that a text stored twice counts as 2 and fails just as a lost one does.
        // Gathering over all folders lets the texts lie anywhere in the store.
        std::multiset<std::string> texts;
        for (const Folder& folder : s.tree())
            for (const std::string& name : folder.presets) texts.insert(*s.read(PresetPath(folder.name, name)));
        // With two importers that is 2 * 150 + 1 = 301.
        std::size_t expected = importers.size() * PRESETS + 1;
        EXPECT_EQ(texts.size(), expected);
        for (const char importer : importers)
            for (const auto& [path, text] : bank(importer).sections) EXPECT_EQ(texts.count(text), 1u) << path.display();
        EXPECT_EQ(texts.count(saved), 1u);
        // A preset name can't begin with a dot, so an entry that does is something temporary left
        // behind.
        for (const auto& entry : fs::recursive_directory_iterator(s.location()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
    }

    // Importer A's bank into the store at `root`, whole.
    static std::function<bool()> import_into(const fs::path& root) {
        // The job opens a DirStore of its own, as a separate editor would, instead of sharing the
        // test's. Comparing with PRESETS demands that nothing was skipped; renamed presets still
        // count as imported.
        return [root] {
            DirStore own(root);
            return loomcanvas::import_library(own, bank('A'), TARVIK).imported == PRESETS;
        };
    }
    // Waits until the store's first folder holds more than `count` presets.
    static bool under_way(const DirStore& s, std::size_t count) {
        // tree[0] is the root, so the first folder is tree[1]. The size test comes first because
        // that folder may not exist yet.
        return eventually([&] {
            const std::vector<Folder> tree = s.tree();
            return tree.size() > 1 && tree[1].presets.size() > count;
        });
    }
};

// Runs each job in a child process, released together; true when all succeed.
bool in_processes(const std::vector<std::function<bool()>>& jobs) {
    // Used as a starting gate; nothing is ever written to it. A read from it returns 0 once every
    // write end is closed, which happens when the parent has forked all jobs and closed its own
    // end. Each child must close its inherited copy too, or the reads would block forever.
    int gate[2];
    if (::pipe(gate) != 0) return false;
    std::vector<pid_t> children;
    for (const auto& job : jobs) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(gate[1]);
            char go = 0;
            // The child leaves through _exit in either case, so it never returns into gtest and
            // doesn't run the parent's destructors or flush its buffered output a second time.
            const bool released = ::read(gate[0], &go, 1) == 0;
            ::_exit(released && job() ? 0 : 1);
        }
        // A failed fork adds no child; the size comparison below then turns the result to false
        // while the children that did start are still waited for.
        if (child > 0) children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    bool all = children.size() == jobs.size();
    for (const pid_t child : children) {
        int status = 0;
        // waitpid stands first and `all` last, so that each child is reaped even after an earlier
        // one has failed.
        all = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && all;
    }
    return all;
}

bool in_threads(const std::vector<std::function<bool()>>& jobs) {
    // Holds every thread until the last one has been created, so that the jobs really overlap.
    std::latch start(static_cast<std::ptrdiff_t>(jobs.size()));
    // char and not bool: std::vector<bool> packs its elements into shared bytes, and threads
    // writing neighbouring ones would race.
    std::vector<char> done(jobs.size(), 0);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            done[i] = jobs[i]() ? 1 : 0;
        });
    // The threads refer to locals of this function, and `done` may be read once they have
    // finished, so all are joined first.
    for (std::thread& thread : threads) thread.join();
    return std::all_of(done.begin(), done.end(), [](char d) { return d != 0; });
}

TEST_F(ImportRace, TwoImportsAndASaveLoseNothing) {
    const std::string saved = preset_text("Take", "comment = by hand\n");
    struct Way {
        const char* name;
        bool (*run)(const std::vector<std::function<bool()>>&);
    };
    // Each way gets a store named after it, so the second run starts with an empty one.
    for (const Way way : {Way{"processes", in_processes}, Way{"threads", in_threads}}) {
        SCOPED_TRACE(way.name);
        DirStore s = store(way.name);
        const fs::path root = s.location();
        // Called with a letter it returns the job for that importer. The paths are captured by
        // value, so each job carries its own.
        const auto import = [root](char importer) {
            return [root, importer] {
                DirStore own(root);
                return loomcanvas::import_library(own, bank(importer), TARVIK).imported == PRESETS;
            };
        };
        // Saved as Save As saves, under a name both imports reach.
        const auto save = [root, &saved] {
            DirStore own(root);
            return loomcanvas::write_under_free_name(own, PresetPath("Race", "P 250"), saved).ok();
        };
        ASSERT_TRUE(way.run({import('A'), import('B'), save}));
        expect_everything(s, {'A', 'B'}, saved);
    }
}

// The presets end up split between "Renamed" and the new "Race". expect_everything adds up all
// folders, so it asks for 150 + 1 texts without caring which folder holds which.
TEST_F(ImportRace, AFolderRenamedDuringTheImportLosesNothing) {
    DirStore s = store("store");
    const fs::path root = s.location();
    ASSERT_TRUE(s.add_folder("Race"));
    const std::string saved = preset_text("Kept", "comment = already there\n");
    ASSERT_TRUE(s.write(PresetPath("Race", "Kept"), saved));
    // Renamed once the import is under way; the import then makes "Race" again.
    const auto rename = [root] {
        // Waits until "Race" holds more than 37 presets, "Kept" among them, so the rename falls in
        // the middle of the import. If that point is never reached the job fails without renaming.
        DirStore own(root);
        return under_way(own, PRESETS / 4) && own.rename_folder("Race", "Renamed").ok();
    };
    ASSERT_TRUE(in_processes({import_into(root), rename}));
    expect_everything(s, {'A'}, saved);
}

// A delete lists the folder and removes what it listed, nothing else: what the
// import writes into the folder meanwhile stays, even past the sweep the next
// editor makes of deletes left unfinished.
TEST_F(ImportRace, AFolderDeletedDuringTheImportLosesOnlyWhatTheDeleteListed) {
    constexpr int OLD = 1500;  // long enough to remove that the import reaches into it
    DirStore s = store("store");
    const fs::path root = s.location();
    ASSERT_TRUE(s.add_folder("Race"));
    // Writes the files straight into the folder under the store's .preset ending. All share one
    // text, so a single count later tells whether any of them survived.
    for (int i = 0; i < OLD; ++i)
        std::ofstream(root / "Race" / ("Old " + std::to_string(i) + ".preset")) << preset_text("Old");
    const auto remove = [root] {
        DirStore own(root);
        // More than 1500 + 37 presets means that at least 38 of the bank's are in when the delete
        // starts.
        const bool started = under_way(own, OLD + PRESETS / 4);
        const loomcanvas::model::Status removed = own.remove_folder("Race");
        // An error that speaks of "meanwhile" counts as success too, because the import may have
        // put new presets into the folder while the delete was at work.
        return started && (removed.ok() || removed.error().find("meanwhile") != std::string::npos);
    };
    ASSERT_TRUE(in_processes({import_into(root), remove}));
    // Run after both children have ended, so whatever the sweep takes away shows in the texts
    // gathered next.
    loomcanvas::WorkProgress sweep;
    s.clear_leftovers(sweep);

    std::multiset<std::string> texts;
    for (const Folder& folder : s.tree())
        for (const std::string& name : folder.presets) texts.insert(*s.read(PresetPath(folder.name, name)));
    // The old presets were all there before the delete began, so its listing held every one of
    // them.
    EXPECT_EQ(texts.count(preset_text("Old")), 0u);
    // The import writes in order, so the delete's listing took a first run of
    // the bank; every preset after the first one kept is there too.
    const Library written = bank('A');
    // Turns true at the first bank text found and stays so. If the delete took P 0 to P 60, say,
    // then P 61 and everything after it must be present exactly once.
    bool kept = false;
    for (const auto& [path, text] : written.sections) {
        kept = kept || texts.count(text) != 0;
        if (kept) {
            EXPECT_EQ(texts.count(text), 1u) << path.display();
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(root))
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
}
