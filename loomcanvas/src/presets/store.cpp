/*
 * Sets the rules for preset and folder names, gives PresetStore default behaviour built on a few
 * basic operations, and wraps a store in SharedStore for shared use. The defaults work through
 * read, write, tree and add_folder, so a store that overrides those gets the rest. SharedStore
 * passes calls to the store in its cell, and saves, deletions, renames and moves first ask
 * refused, which turns them down while the worker is busy with anything but an export. Trees can
 * also be read through a separate reader; collect_reads delivers those answers, and m_known keeps
 * the newest tree.
 */
#include <loomcanvas/presets/store.hpp>

#include <algorithm>
#include <functional>
#include <set>

#include <loomcanvas/model/unicode.hpp>
#include <loomcanvas/presets/store_work.hpp>
#include <loomcanvas/quoted.hpp>

namespace loomcanvas {
namespace {

using model::Error;
using model::Result;
using model::Status;

bool has_control_character(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed, and bytes from 0x80 up would then be negative and pass as
        // below 0x20.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) return true;
        // U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
        if (byte == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return true;
        }
    }
    return false;
}

// Appends rather than prepends: GCC 12 warns falsely about "\"" + std::string.
std::string quoted(std::string_view text, std::string_view after) {
    std::string out = "\"";
    out += text;
    out += '"';
    out += after;
    return out;
}

// The message shows the name with each malformed sequence as U+FFFD, so that
// the message itself stays UTF-8.
std::string not_utf8(std::string_view trimmed, std::string_view what) {
    return quoted(model::unicode::utf8_lossy(trimmed),
                  " can't be a " + std::string(what) + " name (it isn't valid UTF-8)");
}

// Which naming rule a trimmed name breaks, if any.
enum class NameFault { None, Empty, NotUtf8, Forbidden };

// Expects a name already trimmed. The empty check has to come first, because front() below needs
// at least one character.
NameFault name_fault(std::string_view trimmed) {
    if (trimmed.empty()) return NameFault::Empty;
    // Such a name could be saved but never listed again.
    if (!model::unicode::valid_utf8(trimmed)) return NameFault::NotUtf8;
    // Barring the separators keeps a name to a single path component, and the leading dot rule
    // also bars "." and "..".
    if (trimmed.find_first_of("/\\:") != std::string_view::npos || trimmed.front() == '.' ||
        has_control_character(trimmed))
        return NameFault::Forbidden;
    return NameFault::None;
}

}  // namespace

std::string PresetPath::display() const { return folder ? *folder + "/" + name : name; }

std::optional<std::string> PresetStore::problem() const { return std::nullopt; }

// Reads the whole preset just to learn whether it is there; one that can't be read counts as
// absent.
bool PresetStore::exists(const PresetPath& path) const { return read(path).has_value(); }

// Compares without case, so an existing "new folder" makes the answer "New Folder 2". The plain
// name stands for n = 1, which is why the numbers start at 2.
std::string free_folder_name(const std::vector<std::string>& folders) {
    std::set<std::string> taken;
    for (const std::string& folder : folders) taken.insert(model::unicode::lowercase(folder));
    // With n folders one of the first n + 1 candidates is free.
    for (std::size_t n = 1;; ++n) {
        std::string name = n == 1 ? std::string("New Folder") : "New Folder " + std::to_string(n);
        if (taken.count(model::unicode::lowercase(name)) == 0) return name;
    }
}

Result<std::string> PresetStore::create_folder() {
    std::set<std::string> taken;
    // The names alone: a store's presets are no concern here.
    for (const std::string& folder : folder_names()) taken.insert(model::unicode::lowercase(folder));
    // With n folders one of the first n + 1 candidates is free.
    for (std::size_t n = 1;; ++n) {
        const std::string name = n == 1 ? std::string("New Folder") : "New Folder " + std::to_string(n);
        if (taken.count(model::unicode::lowercase(name)) != 0) continue;
        Status added = add_folder(name);
        if (added) return name;
        // Another instance may have made a folder of that name since the tree was read.
        const std::vector<std::string> now = folder_names();
        // Tells a lost race from a real failure: if the name still isn't listed, the error is
        // genuine and goes to the caller; if it is, the loop tries the next number.
        if (std::find(now.begin(), now.end(), name) == now.end()) return Error{added.error()};
        taken.insert(model::unicode::lowercase(name));
    }
}

// Lists named folders only; the root has no name and is left out. The names can be moved because
// the tree is a temporary copy.
std::vector<std::string> PresetStore::folder_names() const {
    std::vector<std::string> names;
    for (Folder& folder : tree())
        if (folder.name) names.push_back(std::move(*folder.name));
    return names;
}

Result<std::string> PresetStore::load_text(const PresetPath& path) const {
    std::optional<std::string> text = read(path);
    if (!text) return Error{std::string(PRESET_GONE)};
    return std::move(*text);
}

// The default never reports an error. The Result leaves room for a store that can tell "not there"
// from "couldn't look".
Result<bool> PresetStore::occupied(const PresetPath& path) const { return exists(path); }

Status PresetStore::remove_folder_tracked(std::string_view name, WorkProgress&) { return remove_folder(name); }

void PresetStore::clear_leftovers(WorkProgress&) {}

std::unique_ptr<PresetStore> PresetStore::for_worker() const { return nullptr; }

// Gives three outcomes that callers must keep apart: true when written, false when the name is
// taken and nothing was written, and an error when the check or the write failed.
Result<bool> PresetStore::write_new(const PresetPath& path, std::string_view text) {
    const Result<bool> taken = occupied(path);
    if (!taken) return Error{taken.error()};
    if (*taken) return false;
    if (Status written = write(path, text); !written) return Error{written.error()};
    return true;
}

// A missing preset is an empty optional and not an error.
Result<std::optional<PresetStamp>> PresetStore::stamp(const PresetPath& path) const {
    const std::optional<std::string> text = read(path);
    if (!text) return std::optional<PresetStamp>();
    PresetStamp stamp;
    stamp.size = text->size();
    // Here the field holds a hash of the text, so an edit that keeps the size still changes the
    // stamp, barring a collision. std::hash is only sure to repeat within one run of the program,
    // so such a stamp shouldn't be saved for a later one.
    stamp.inode = std::hash<std::string>{}(*text);
    return std::optional<PresetStamp>(stamp);
}

Result<bool> PresetStore::replace(const PresetPath& path, std::string_view text, const PresetStamp& expected) {
    const Result<std::optional<PresetStamp>> now = stamp(path);
    if (!now) return Error{now.error()};
    // An empty optional is unequal to any stamp, so a preset deleted meanwhile gives false, just
    // as an edited one does.
    if (*now != expected) return false;
    if (Status written = write(path, text); !written) return Error{written.error()};
    return true;
}

namespace {

// The worker gets a store of its own, so its work doesn't hold the shared cell. A store that
// offers none leaves the worker null, which the SharedStore methods check for.
std::shared_ptr<StoreWorker> worker_for(const BorrowCell<PresetStore>& cell) {
    std::unique_ptr<PresetStore> own = cell.borrow()->for_worker();
    if (!own) return nullptr;
    return std::make_shared<StoreWorker>(std::move(own));
}

// Asks for a second store instead of sharing the worker's, so reading and long work each have
// their own.
std::shared_ptr<StoreReader> reader_for(const BorrowCell<PresetStore>& cell) {
    std::unique_ptr<PresetStore> own = cell.borrow()->for_worker();
    if (!own) return nullptr;
    return std::make_shared<StoreReader>(std::move(own));
}

}  // namespace

// The worker and reader are made from m_cell, and members are initialised in the order they are
// declared, so m_cell must stay declared before both. With a reader, the first tree is asked for
// at once.
SharedStore::SharedStore(std::unique_ptr<PresetStore> store)
    : m_cell(std::move(store)), m_worker(worker_for(m_cell)), m_reader(reader_for(m_cell)) {
    if (m_reader) read_tree();
}

SharedStore::SharedStore(BorrowCell<PresetStore> cell)
    : m_cell(std::move(cell)), m_worker(worker_for(m_cell)), m_reader(reader_for(m_cell)) {
    if (m_reader) read_tree();
}

// Takes the finished reads and runs their answers on the calling thread, returning whether there
// were any. A tree asked for with read_tree reaches m_known only through this call.
bool SharedStore::collect_reads() {
    if (!m_reader) return false;
    std::vector<std::unique_ptr<StoreRead>> run = m_reader->take_run();
    for (const std::unique_ptr<StoreRead>& read : run) read->answer();
    return !run.empty();
}

void SharedStore::read_tree(TreeAnswer answer) {
    struct Reading {
        std::vector<Folder> tree;
        std::chrono::steady_clock::time_point started;
    };
    ask<Reading>(
        [](const PresetStore& store) {
            // Taken before the tree is read, so changes made after this moment may be missing from
            // it. Taken afterwards, it would make the reading look newer than it is.
            const auto started = std::chrono::steady_clock::now();
            return Reading{store.tree(), started};
        },
        [known = m_known, answer = std::move(answer)](Reading reading) {
            // Keeps a late, older reading from replacing a newer one: a reading started at 10 that
            // arrives after one started at 12 leaves known as it is. The answer below still gets
            // the older tree.
            if (!known->tree || reading.started >= known->started) {
                known->tree = reading.tree;
                known->started = reading.started;
            }
            if (answer) answer(std::move(reading.tree), reading.started);
        });
}

// Without a reader the tree is read anew on every call. With one, this is the last tree delivered,
// and it stays empty until the first has been collected. The reference is to shared state that
// later readings overwrite, so copy what must last.
const std::optional<std::vector<Folder>>& SharedStore::known_tree() const {
    if (!m_reader) m_known->tree = m_cell.borrow()->tree();
    return m_known->tree;
}

// Gives an empty list both when no tree is known yet and when there are no named folders.
std::vector<std::string> SharedStore::known_folders() const {
    std::vector<std::string> names;
    const std::optional<std::vector<Folder>>& tree = known_tree();
    if (!tree) return names;
    for (const Folder& folder : *tree)
        if (folder.name) names.push_back(*folder.name);
    return names;
}

// Takes in a tree read elsewhere under the same age rule as read_tree; on equal times the newcomer
// wins.
void SharedStore::know(const std::vector<Folder>& tree, std::chrono::steady_clock::time_point started) {
    if (m_known->tree && started < m_known->started) return;
    m_known->tree = tree;
    m_known->started = started;
}

std::optional<std::string> SharedStore::busy_reason() const {
    if (!m_worker) return std::nullopt;
    return m_worker->busy_reason();
}

// Returns the error a change should fail with, or nothing when it may go ahead. The verb and name
// only shape the message.
std::optional<Error> SharedStore::refused(std::string_view verb, std::string_view name) const {
    // An export only reads; a change meanwhile lands in the bank or not.
    if (m_worker && m_worker->kind() == WorkKind::Export) return std::nullopt;
    std::optional<std::string> reason = busy_reason();
    if (!reason) return std::nullopt;
    return Error{couldnt(verb, name, *reason)};
}

// Reading calls such as this one don't ask refused, so they go on working while the worker is
// busy.
std::vector<Folder> SharedStore::tree() const { return m_cell.borrow()->tree(); }

std::optional<std::string> SharedStore::read(const PresetPath& path) const { return m_cell.borrow()->read(path); }

Status SharedStore::write(const PresetPath& path, std::string_view text) {
    // The check comes before the store is borrowed for changing, so a refused save leaves it
    // untouched. The other changes below keep the same order.
    if (auto no = refused("save", path.display())) return *no;
    return m_cell.borrow_mut()->write(path, text);
}

Status SharedStore::remove(const PresetPath& path) {
    if (auto no = refused("delete", path.display())) return *no;
    return m_cell.borrow_mut()->remove(path);
}

Status SharedStore::add_folder(std::string_view name) {
    if (auto no = refused("create", name)) return *no;
    return m_cell.borrow_mut()->add_folder(name);
}

Status SharedStore::rename_folder(std::string_view old_name, std::string_view new_name) {
    if (auto no = refused("rename", old_name)) return *no;
    return m_cell.borrow_mut()->rename_folder(old_name, new_name);
}

Status SharedStore::remove_folder(std::string_view name) {
    if (auto no = refused("delete", name)) return *no;
    return m_cell.borrow_mut()->remove_folder(name);
}

Status SharedStore::remove_folder_tracked(std::string_view name, WorkProgress& progress) {
    if (auto no = refused("delete", name)) return *no;
    return m_cell.borrow_mut()->remove_folder_tracked(name, progress);
}

void SharedStore::clear_leftovers(WorkProgress& progress) { m_cell.borrow_mut()->clear_leftovers(progress); }

std::optional<std::string> SharedStore::problem() const { return m_cell.borrow()->problem(); }

bool SharedStore::exists(const PresetPath& path) const { return m_cell.borrow()->exists(path); }

Status SharedStore::rename(const PresetPath& path, std::string_view new_name) {
    if (auto no = refused("rename", path.display())) return *no;
    return m_cell.borrow_mut()->rename(path, new_name);
}

Status SharedStore::move_to(const PresetPath& path, std::optional<std::string_view> folder) {
    if (auto no = refused("move", path.display())) return *no;
    return m_cell.borrow_mut()->move_to(path, folder);
}

Result<std::string> SharedStore::create_folder() {
    if (refused("", "")) return Error{"Couldn't make a new folder: " + *busy_reason()};
    return m_cell.borrow_mut()->create_folder();
}

std::vector<std::string> SharedStore::folder_names() const { return m_cell.borrow()->folder_names(); }

Result<std::string> SharedStore::load_text(const PresetPath& path) const { return m_cell.borrow()->load_text(path); }

Result<bool> SharedStore::occupied(const PresetPath& path) const { return m_cell.borrow()->occupied(path); }

// Hands out a store made by the inner one, not another SharedStore, so its writes don't pass
// through refused.
std::unique_ptr<PresetStore> SharedStore::for_worker() const { return m_cell.borrow()->for_worker(); }

void PresetStore::record_interrupted(const InterruptedImport&) {}

std::optional<InterruptedImport> PresetStore::take_interrupted() { return std::nullopt; }

std::unique_ptr<StoreWatch> PresetStore::watch() const { return nullptr; }

std::unique_ptr<StoreWatch> SharedStore::watch() const { return m_cell.borrow()->watch(); }

// Calls the inner store's own write_new under one borrow, so a store that checks and writes in a
// single step keeps that behaviour.
Result<bool> SharedStore::write_new(const PresetPath& path, std::string_view text) {
    if (auto no = refused("save", path.display())) return *no;
    return m_cell.borrow_mut()->write_new(path, text);
}

Result<std::optional<PresetStamp>> SharedStore::stamp(const PresetPath& path) const {
    return m_cell.borrow()->stamp(path);
}

Result<bool> SharedStore::replace(const PresetPath& path, std::string_view text, const PresetStamp& expected) {
    if (auto no = refused("save", path.display())) return *no;
    return m_cell.borrow_mut()->replace(path, text, expected);
}

// Tries "Pad", then "Pad 2", "Pad 3" and so on, and returns the name that was written. Only a
// taken name leads to another try; an error ends the search.
Result<std::string> write_under_free_name(PresetStore& store, const PresetPath& path, std::string_view text) {
    // Each taken name is passed over once; another writer would have to take
    // them faster than this one tries them.
    std::string name = path.name;
    for (std::size_t n = 2;; ++n) {
        const Result<bool> written = store.write_new(PresetPath(path.folder, name), text);
        if (!written) return Error{written.error()};
        if (*written) return name;
        // Built from path.name each time, so the numbers don't pile up into "Pad 2 3".
        name = path.name + " " + std::to_string(n);
    }
}

// Returns the trimmed name, which callers should store in place of what was typed.
Result<std::string> valid_name(std::string_view name) {
    const std::string_view trimmed = model::unicode::trim(name);
    switch (name_fault(trimmed)) {
    case NameFault::Empty:
        return Error{"a preset needs a name"};
    case NameFault::NotUtf8:
        return Error{not_utf8(trimmed, "preset")};
    case NameFault::Forbidden:
        return Error{quoted(trimmed, " can't be a preset name (no / \\ : or leading dot)")};
    case NameFault::None:
        break;
    }
    return std::string(trimmed);
}

// Applies the preset name rules and bars one more name, whatever its ASCII case: " Uncategorised "
// is refused too, since trimming comes first.
Result<std::string> valid_folder_name(std::string_view name) {
    const std::string_view trimmed = model::unicode::trim(name);
    switch (name_fault(trimmed)) {
    case NameFault::Empty:
        return Error{"a folder needs a name"};
    case NameFault::NotUtf8:
        return Error{not_utf8(trimmed, "folder")};
    case NameFault::Forbidden:
        return Error{quoted(trimmed, " can't be a folder name (no / \\ : or leading dot)")};
    case NameFault::None:
        break;
    }
    // The browser shows the top level under this name.
    if (model::unicode::ascii_iequal(trimmed, "uncategorised"))
        return Error{quoted(trimmed, " is the root's name; choose another")};
    return std::string(trimmed);
}

// Checks the folder before the name, so when both are bad the folder's error is the one returned.
// A path without a folder stays without one.
Result<PresetPath> valid_path(const PresetPath& path) {
    std::optional<std::string> folder;
    if (path.folder) {
        auto checked = valid_folder_name(*path.folder);
        if (!checked) return Error{checked.error()};
        folder = std::move(*checked);
    }
    auto name = valid_name(path.name);
    if (!name) return Error{name.error()};
    return PresetPath(std::move(folder), std::move(*name));
}

// Sorts without regard to case, then by the exact text: "b", "A", "a" have the keys "b", "a", "a"
// and come out as "A", "a", "b".
void sort_names(std::vector<std::string>& names) {
    // Each key is made once, not in every comparison.
    struct Keyed {
        std::string key;
        std::size_t index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) keyed.push_back({model::unicode::lowercase(names[i]), i});
    // std::string compares as unsigned bytes, which is UTF-8 code point order.
    // Entries that tie on key and name are the same string, so a plain sort
    // gives the same order a stable one would.
    std::sort(keyed.begin(), keyed.end(), [&names](const Keyed& a, const Keyed& b) {
        const int by_key = a.key.compare(b.key);
        return by_key != 0 ? by_key < 0 : names[a.index] < names[b.index];
    });
    // The names are moved only once sorting is done, because the comparison above still reads them
    // through their indices.
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const Keyed& k : keyed) sorted.push_back(std::move(names[k.index]));
    names = std::move(sorted);
}

}  // namespace loomcanvas
