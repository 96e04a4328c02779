/*
 * Packs a store's presets into one text and unpacks such a text into a store. parse_library only
 * splits the text into folders and named sections; import_library then checks each section, finds
 * it a folder and a free name, and writes it. During an import an ImportTree mirrors the names in
 * the store, so every folder made and every preset written has to be recorded there as well. A bad
 * folder or section is noted as skipped and the rest goes on, whereas a malformed line outside the
 * sections fails the whole parse.
 */
#include <loomcanvas/presets/library.hpp>

#include <algorithm>

#include <loomcanvas/model/unicode.hpp>
#include <loomcanvas/presets/store_work.hpp>
#include <loomcanvas/quoted.hpp>

namespace loomcanvas {
namespace {

using model::Error;
using model::Result;
using model::unicode::lowercase;
using model::unicode::trim;

// Finds the end by pointer distance, so it relies on trim returning a view into the same text: for
// " ab " the offset 1 plus the size 2 keeps " ab". The empty case leaves first, because an empty
// view need not point into text at all.
std::string_view trim_end(std::string_view text) {
    const std::string_view trimmed = trim(text);
    if (trimmed.empty()) return {};
    return text.substr(0, static_cast<std::size_t>(trimmed.data() - text.data()) + trimmed.size());
}

// Calls `each(number, line)` for every line: cut at line feeds, a carriage
// return before a line feed removed, numbered from 1.
template <class Each>
bool for_each_line(std::string_view text, Each each) {
    std::size_t number = 0;
    while (true) {
        ++number;
        const std::size_t feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        if (feed != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!each(number, line)) return false;
        if (feed == std::string_view::npos) return true;
        text.remove_prefix(feed + 1);
    }
}

}  // namespace

std::string LibraryImport::summary() const {
    std::string out = "Imported " + std::to_string(imported) + " preset" + (imported == 1 ? "" : "s");
    std::vector<std::string> notes;
    if (name_changes != 0) notes.push_back(std::to_string(name_changes) + " renamed");
    // Only the first reason is quoted, however many were skipped, as in "Imported 3 presets (1
    // renamed, 2 skipped: ...)".
    if (!skipped.empty()) notes.push_back(std::to_string(skipped.size()) + " skipped: " + skipped.front());
    if (!notes.empty()) {
        out += " (";
        for (std::size_t i = 0; i < notes.size(); ++i) out += (i ? ", " : "") + notes[i];
        out += ")";
    }
    return out;
}

// Looks at the first line that isn't blank and stops there, since returning false from the
// callback ends the walk. A text of blank lines never sets the answer, so it is not a library.
bool is_library(std::string_view text) {
    bool answer = false;
    for_each_line(model::unicode::without_bom(text), [&](std::size_t, std::string_view line) {
        const std::string_view content = trim(line);
        if (content.empty()) return true;
        answer = content == LIBRARY_HEADER;
        return false;
    });
    return answer;
}

Result<Library> parse_library(std::string_view text) {
    if (!is_library(text))
        return Error{"not a preset library (its first line isn't \"" + std::string(LIBRARY_HEADER) + "\")"};

    // is_library stripped the mark from its own view only, so it has to go here too before the
    // lines are read.
    text = model::unicode::without_bom(text);
    Library library;
    bool versioned = false;
    std::optional<PresetPath> section;
    std::vector<std::string_view> lines;
    std::optional<Error> error;

    // Finishes the open section, if there is one: joins its lines, drops empty lines at both ends
    // and ends the text with one line feed. Lines "", "a", "" become "a\n", and a section with no
    // lines becomes "\n". Lines holding only spaces are kept, since just line feeds are stripped.
    const auto close = [&] {
        if (!section) return;
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i) joined += '\n';
            joined += lines[i];
        }
        const std::size_t first = joined.find_first_not_of('\n');
        joined = first == std::string::npos ? std::string() : joined.substr(first, joined.find_last_not_of('\n') + 1 - first);
        joined += '\n';
        library.sections.emplace_back(std::move(*section), std::move(joined));
        section.reset();
        lines.clear();
    };

    for_each_line(text, [&](std::size_t number, std::string_view raw) {
        const std::string_view line = trim_end(raw);
        // A bracketed line starts a new entry even in the middle of a section's text. "[Bass/Sub]"
        // is preset Sub in folder Bass, "[Sub]" has no folder and "[Bass/]" is a folder alone.
        // Only the first slash splits, so "[a/b/c]" yields the name "b/c", which valid_name
        // refuses at import.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const std::string_view inner = line.substr(1, line.size() - 2);
            const std::size_t slash = inner.find('/');
            std::optional<std::string> folder;
            std::string_view name = inner;
            if (slash != std::string_view::npos) {
                folder = std::string(inner.substr(0, slash));
                name = inner.substr(slash + 1);
            }
            // The previous section must be stored before section is filled again. After a
            // folder-only entry no section is open, so the lines that follow are read as settings
            // again.
            close();
            if (!name.empty())
                section.emplace(std::move(folder), std::string(name));
            else if (folder)
                library.folders.push_back(std::move(*folder));
            return true;
        }
        // Section text is kept untrimmed and with any '#', as comments are cut only from lines
        // outside a section.
        if (section) {
            lines.push_back(raw);
            return true;
        }
        const std::string_view content = trim(line.substr(0, line.find('#')));
        if (content.empty()) return true;
        const std::size_t eq = content.find('=');
        const std::string_view key = trim(content.substr(0, eq));
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : trim(content.substr(eq + 1));
        const std::string at = "line " + std::to_string(number) + ": ";
        if (eq != std::string_view::npos && key == "product") {
            library.product = std::string(value);
        } else if (eq != std::string_view::npos && key == "version") {
            library.version = std::string(value);
        } else if (eq != std::string_view::npos && key == "library") {
            // Anything that isn't a number, or is a number other than LIBRARY_VERSION, ends the
            // parse at this line.
            const auto version = model::read_u32(value);
            if (!version || *version != LIBRARY_VERSION) {
                error = Error{at + "preset library version \"" + std::string(value) +
                              "\" is not supported (this build reads version " + std::to_string(LIBRARY_VERSION) + ")"};
                return false;
            }
            versioned = true;
        } else {
            error = Error{at + "expected `library = " + std::to_string(LIBRARY_VERSION) +
                          "` or a `[folder/name]` section, found \"" + std::string(content) + "\""};
            return false;
        }
        return true;
    });
    if (error) return std::move(*error);
    // No bracketed line follows the last section, so it is closed here.
    close();
    if (!versioned) return Error{"no `library = ...` line"};
    return library;
}

// Writes the header, then one section for each preset that can be read. When asked to stop it
// returns what it has so far, with count still matching the sections in the text.
LibraryExport export_library(const PresetStore& store, const std::optional<model::AppVersion>& app,
                             WorkProgress* progress) {
    LibraryExport out;
    out.text = std::string(LIBRARY_HEADER) + "\nlibrary = " + std::to_string(LIBRARY_VERSION) + "\n";
    if (app) out.text += "product = " + app->product + "\nversion = " + app->version + "\n";
    const std::vector<Folder> tree = store.tree();
    if (progress) {
        std::size_t total = 0;
        // The total counts presets only, matching the loop below, where an empty folder never
        // advances the progress.
        for (const Folder& folder : tree) total += folder.presets.size();
        progress->set_total(total);
    }
    for (const Folder& folder : tree) {
        if (folder.presets.empty()) {
            // The trailing slash with no name is what parse_library reads back as a folder alone,
            // so empty folders survive the round trip. An empty root has no name to write and
            // leaves no trace.
            if (folder.name) out.text += "\n[" + *folder.name + "/]\n";
            continue;
        }
        for (const std::string& name : folder.presets) {
            if (progress) {
                if (progress->stopping()) return out;
                progress->advance();
            }
            const PresetPath path(folder.name, name);
            const auto text = store.read(path);
            // A preset that can't be read is passed over after the progress has moved, so the
            // progress may end higher than count.
            if (!text) continue;
            out.text += "\n[" + path.display() + "]\n";
            out.text += trim_end(*text);
            out.text += '\n';
            ++out.count;
        }
    }
    return out;
}

// Gives the wanted name or the first free numbered one, ignoring case: with "pad" and "pad 2"
// taken, "Pad" becomes "Pad 3". It doesn't reserve the result, so the caller must call take once
// the name is used.
std::string ImportFolder::free_name(const std::string& wanted) {
    const std::string lower = lowercase(wanted);
    if (!taken.contains(lower)) return wanted;
    // Lowercasing goes code point by code point, so "{name} {n}" lowercases to
    // "{lower} {n}". Numbers below the hint were taken when it was set, and
    // names are only ever added during an import.
    std::size_t& n = next_number.try_emplace(lower, 2).first->second;
    while (taken.contains(lower + " " + std::to_string(n))) ++n;
    return wanted + " " + std::to_string(n);
}

void ImportFolder::take(std::string_view preset) { taken.insert(lowercase(preset)); }

// Builds the mirror of the store with the root at index 0, which folder_index relies on for
// presets without a folder.
ImportTree ImportTree::of(const PresetStore& store) {
    ImportTree tree;
    for (const Folder& folder : store.tree()) {
        ImportFolder entry{folder.name, {}, {}, {}};
        for (const std::string& name : folder.presets) entry.take(name);
        if (folder.name) tree.by_name.try_emplace(lowercase(*folder.name), tree.folders.size());
        tree.folders.push_back(std::move(entry));
    }
    if (tree.folders.empty() || tree.folders.front().name) {
        tree.folders.insert(tree.folders.begin(), ImportFolder{});
        // Putting a root in front moves every folder along by one, so the stored indices must
        // follow: folders at 0 and 1 are now at 1 and 2.
        for (auto& [name, index] : tree.by_name) ++index;
    }
    return tree;
}

// Returns the folder's index in the tree, making the folder in the store when the tree doesn't
// know it. It can grow tree.folders, so a reference into that vector must not be held across a
// call.
Result<std::size_t> folder_index(PresetStore& store, ImportTree& tree, const std::optional<std::string>& folder) {
    if (!folder) return std::size_t{0};
    auto name = valid_folder_name(*folder);
    if (!name) return Error{name.error()};
    std::string lower = lowercase(*name);
    if (const auto found = tree.by_name.find(lower); found != tree.by_name.end()) return found->second;
    if (auto added = store.add_folder(*name); !added) {
        // Another instance may have made it since the tree was read.
        const std::vector<std::string> now = store.folder_names();
        if (std::find(now.begin(), now.end(), *name) == now.end()) return Error{added.error()};
    }
    tree.folders.push_back(ImportFolder{std::move(*name), {}, {}, {}});
    tree.by_name.emplace(std::move(lower), tree.folders.size() - 1);
    return tree.folders.size() - 1;
}

LibraryImport import_library(PresetStore& store, const Library& library, const std::optional<model::AppVersion>& app,
                             WorkProgress* progress, ImportStart start) {
    if (progress) progress->set_total(library.sections.size());
    ImportTree tree = ImportTree::of(store);
    // A resumed import first gathers the text of what is already stored, folder by folder, so that
    // the loop below can pass over sections written before the interruption.
    if (start == ImportStart::Resume) {
        for (const Folder& folder : store.tree()) {
            std::size_t index = 0;
            if (folder.name) {
                const auto found = tree.by_name.find(lowercase(*folder.name));
                if (found == tree.by_name.end()) continue;  // made since the tree was read
                index = found->second;
            }
            for (const std::string& name : folder.presets)
                if (auto text = store.read(PresetPath(folder.name, name))) tree.folders[index].texts.insert(std::move(*text));
        }
    }

    LibraryImport result;
    for (const std::string& folder : library.folders) {
        if (auto index = folder_index(store, tree, folder); !index)
            result.skipped.push_back("folder " + in_quotes(folder) + ": " + index.error());
    }

    for (const auto& section : library.sections) {
        if (progress) {
            if (progress->stopping()) break;
            progress->advance();
        }
        const PresetPath& path = section.first;
        const std::string& text = section.second;
        const auto skip = [&](const std::string& why) { result.skipped.push_back(in_quotes(path.display()) + ": " + why); };
        // Name, content and version are all checked before folder_index is called, so a refused
        // preset doesn't leave a new folder behind.
        auto name = valid_name(path.name);
        if (!name) {
            skip(name.error());
            continue;
        }
        auto preset = model::Preset::parse(text);
        if (!preset) {
            skip(preset.error());
            continue;
        }
        if (app) {
            if (auto accepted = app->accepts(preset->product, preset->version); !accepted) {
                skip(accepted.error());
                continue;
            }
        }
        auto index = folder_index(store, tree, path.folder);
        if (!index) {
            skip(index.error());
            continue;
        }
        ImportFolder& folder = tree.folders[*index];
        // Compares whole texts, and only within the same folder. In a fresh import the set is
        // empty, so nothing is passed over here; a match counts as neither imported nor skipped.
        if (folder.texts.contains(text)) continue;
        // The tree was read when the import began: a name another instance or
        // process has taken since is found at the write, and passed over.
        std::string chosen = folder.free_name(*name);
        model::Result<bool> written = store.write_new(PresetPath(folder.name, chosen), text);
        // False means the name was taken in the meantime, so it is recorded and the next free one
        // tried: "Pad", then "Pad 2". Success and a real error both end the loop.
        while (written && !*written) {
            folder.take(chosen);
            chosen = folder.free_name(*name);
            written = store.write_new(PresetPath(folder.name, chosen), text);
        }
        if (!written) {
            skip(written.error());
            continue;
        }
        ++result.imported;
        // Compared with the checked name and not path.name, so trimmed spaces don't count as a
        // renaming.
        if (chosen != *name) ++result.name_changes;
        folder.take(chosen);
    }
    return result;
}

}  // namespace loomcanvas
