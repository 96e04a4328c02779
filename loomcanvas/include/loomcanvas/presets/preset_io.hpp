#pragma once

#include <loomcanvas/model/result.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace loomcanvas {

// The outcome of a finished import or export request.
struct IoEvent {
    struct Imported {
        std::string text;  // the whole content of the picked file
        friend bool operator==(const Imported&, const Imported&) = default;
    };
    struct Exported {
        std::string file_name;  // the last component of the written path
        friend bool operator==(const Exported&, const Exported&) = default;
    };
    struct Message {
        std::string text;  // an error for the user
        friend bool operator==(const Message&, const Message&) = default;
    };

    std::variant<Imported, Exported, Message> what;
    friend bool operator==(const IoEvent&, const IoEvent&) = default;
};

// The editor's way to the user's files: dialogs that write a text or bring one
// in, answered later through take_event. Requests return at once and never
// wait for a dialog. Main thread only; held through shared ownership.
class PresetIo {
public:
    virtual ~PresetIo() = default;

    // Writes `text` to a file the user picks, offering `default_name`.
    // (`export` is a C++ keyword.)
    virtual void export_text(std::string_view default_name, std::string_view text) = 0;
    // Brings in the text of a file the user picks.
    virtual void import() = 0;
    // Whether a dropped text was taken; not taken unless a service says so.
    virtual bool import_dropped(std::u32string_view text);
    virtual bool can_share() const;
    virtual model::Status share(std::string_view text);
    // The oldest finished outcome, each exactly once.
    virtual std::optional<IoEvent> take_event() = 0;
};

}  // namespace loomcanvas
