/*
 * Drives the plug-in's UI state from both sides: as an editor sending messages through its atom
 * ports, and as a host saving and restoring through the LV2 state interface. EditorPorts forges
 * the input and parses the output, and a run of the instance has to come between the two. The
 * tests read the kept state back by asking for it in a later block, never by looking inside the
 * plug-in. FakeState replaces a host's stored values, so that restore can be fed damaged, foreign
 * or newer data. One test saves on its own thread while another thread runs blocks.
 */
#include <lilv/lilv.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/state/state.h>

#include <loomcanvas/plugin/ui_pairs.hpp>

#include "lv2_rig.hpp"

namespace {

using loomcanvas::plugin::UiPair;

// These URIs become numbers only through the host's map, so editor and plug-in agree on them just
// because the instance gets its features from the same UridMap that EditorPorts uses.
const std::string UI_STATE = std::string(TARVIK_URI) + "#UiState";
const std::string UI_REQUEST = std::string(TARVIK_URI) + "#UiRequest";
const std::string UI_PAIRS = std::string(TARVIK_URI) + "#uiPairs";
const std::string ZOOM = std::string(TARVIK_URI) + "#zoom";

// The editor's pairs as the UI sends them: the format word, then the pairs.
std::vector<std::uint8_t> pairs_chunk(const std::vector<UiPair>& pairs, std::uint32_t format = 1) {
    // The format word has to come first: the readers in these tests start decoding at offset 4,
    // just past it.
    std::vector<std::uint8_t> out;
    loomcanvas::plugin::put_u32(out, format);
    loomcanvas::plugin::append_ui_pairs(out, pairs);
    return out;
}

// The editor's side of the atom ports, played by the test.
struct EditorPorts {
    explicit EditorPorts(UridMap& urids) : map(urids.map()), control(81920), notify(81920) {
        lv2_atom_forge_init(&forge, map);
    }
    LV2_URID urid(const std::string& uri) { return map->map(map->handle, uri.c_str()); }
    // Ends with a clear, so that the first run already finds a well-formed, empty sequence on the
    // input and a stated capacity on the output.
    void connect(Lv2Instance& lv2) {
        lv2.connect(CONTROL_PORT, control.data());
        lv2.connect(NOTIFY_PORT, notify.data());
        clear();
    }
    // Empties the input and gives the output its whole capacity, as a host does before each run.
    void clear() {
        // Setting the buffer drops whatever the forge still had open. The sequence opened next is
        // never popped: the forge adds each write to the size of every open frame, so its header
        // is right whenever the plug-in runs. Its frame has to be a member, because the forge
        // keeps a pointer to it between calls.
        lv2_atom_forge_set_buffer(&forge, control.data(), control.size());
        lv2_atom_forge_sequence_head(&forge, &sequence, 0);
        auto* out = reinterpret_cast<LV2_Atom*>(notify.data());
        // The size counts the body without the atom header: 81920 - 8 = 81912 bytes. The Chunk
        // type also serves as a marker, since reply() takes an output that is no Sequence as no
        // answer.
        out->size = std::uint32_t(notify.size() - sizeof(LV2_Atom));
        out->type = urid(LV2_ATOM__Chunk);
    }
    // Appends one event at frame 0 to the open sequence, so sending twice without a clear puts
    // both into the same block. Without a zoom the key is left out altogether, not sent as zero.
    void send_state(const std::vector<std::uint8_t>& chunk, std::optional<float> zoom) {
        LV2_Atom_Forge_Frame frame;
        lv2_atom_forge_frame_time(&forge, 0);
        lv2_atom_forge_object(&forge, &frame, 0, urid(UI_STATE));
        lv2_atom_forge_key(&forge, urid(UI_PAIRS));
        lv2_atom_forge_atom(&forge, std::uint32_t(chunk.size()), urid(LV2_ATOM__Chunk));
        // The write also pads the body to the 8-byte boundary atoms need, so the zoom key after it
        // starts aligned whatever the chunk's length.
        lv2_atom_forge_write(&forge, chunk.data(), std::uint32_t(chunk.size()));
        if (zoom) {
            lv2_atom_forge_key(&forge, urid(ZOOM));
            lv2_atom_forge_float(&forge, *zoom);
        }
        // The frame is a local the forge points to, so it has to be popped before returning.
        lv2_atom_forge_pop(&forge, &frame);
    }
    void request() {
        LV2_Atom_Forge_Frame frame;
        lv2_atom_forge_frame_time(&forge, 0);
        lv2_atom_forge_object(&forge, &frame, 0, urid(UI_REQUEST));
        lv2_atom_forge_pop(&forge, &frame);
    }
    struct Reply {
        std::vector<UiPair> pairs;
        std::optional<float> zoom;
    };
    // The UI state the plug-in answered with in the last run, if any.
    std::optional<Reply> reply() {
        const auto* seq = reinterpret_cast<const LV2_Atom_Sequence*>(notify.data());
        if (seq->atom.type != urid(LV2_ATOM__Sequence)) return std::nullopt;
        // Only the first UI state in the block counts; other events are passed over.
        LV2_ATOM_SEQUENCE_FOREACH(seq, event) {
            const auto* object = reinterpret_cast<const LV2_Atom_Object*>(&event->body);
            if (event->body.type != urid(LV2_ATOM__Object) || object->body.otype != urid(UI_STATE)) continue;
            const LV2_Atom* pairs = nullptr;
            const LV2_Atom* zoom = nullptr;
            lv2_atom_object_get(object, urid(UI_PAIRS), &pairs, urid(ZOOM), &zoom, 0);
            Reply reply;
            // Pairs that are missing, shorter than the format word or undecodable give a Reply
            // with an empty list, not nullopt, so a bad answer shows up as a mismatch in the
            // pairs.
            if (pairs && pairs->size >= 4) {
                const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(LV2_ATOM_BODY_CONST(pairs)),
                                                          pairs->size);
                reply.pairs = loomcanvas::plugin::decode_ui_pairs(bytes, 4).value_or(std::vector<UiPair>{});
            }
            if (zoom) reply.zoom = reinterpret_cast<const LV2_Atom_Float*>(zoom)->body;
            return reply;
        }
        return std::nullopt;
    }

    LV2_URID_Map* map;
    LV2_Atom_Forge forge{};
    LV2_Atom_Forge_Frame sequence{};
    std::vector<std::uint8_t> control, notify;
};

// The literal is split before the B because a hex escape takes every hex digit that follows:
// "\x9CB" would be read as one escape too large for a char. The bytes are UTF-8 curly quotes, so
// the round trip covers text beyond ASCII.
const std::vector<UiPair> PAIRS{{"page.view", "1"}, {"preset.name", "Grit \xE2\x80\x9C" "B\xE2\x80\x9D"},
                                {"preset.place", "user:Bass"}};

// The world and the URID map belong to the fixture, so they outlive the instances and ports a test
// creates. Tests declare the ports before the instance, which is then destroyed while its
// connected buffers still exist.
struct State : testing::Test {
    std::unique_ptr<Lv2Instance> instance(EditorPorts& ports) {
        auto lv2 = std::make_unique<Lv2Instance>(world, 48000, 256, urids.features());
        EXPECT_TRUE(*lv2);
        ports.connect(*lv2);
        lv2->activate();
        return lv2;
    }
    // What the plug-in answers when an editor opens.
    std::optional<EditorPorts::Reply> ask(Lv2Instance& lv2, EditorPorts& ports) {
        // Clearing first removes earlier messages, so the answer shows what the plug-in kept, not
        // what this block brought. Asking costs the instance a block of 64 frames.
        ports.clear();
        ports.request();
        lv2.run(64);
        return ports.reply();
    }

    World world;
    UridMap urids;
};

// Lilv calls this for the port values while it builds a state. The index of the symbol in PARAMS
// is also the index in controls. The pointer returned leads into the instance, which has to live
// until the state is built; an unknown symbol gives null.
static const void* port_value(const char* symbol, void* user, std::uint32_t* size, std::uint32_t* type) {
    auto& lv2 = *static_cast<Lv2Instance*>(user);
    for (std::size_t i = 0; i < 38; ++i) {
        if (tarvik::PARAMS[i].symbol == symbol) {
            *size = sizeof(float);
            *type = lv2.float_type;
            return &lv2.controls[i];
        }
    }
    return nullptr;
}

// The counterpart for restoring. The type is ignored and only the size is checked, so float_type
// need not be set on the instance that receives the values.
static void set_port_value(const char* symbol, void* user, const void* value, std::uint32_t size, std::uint32_t) {
    auto& lv2 = *static_cast<Lv2Instance*>(user);
    for (std::size_t i = 0; i < 38; ++i) {
        if (tarvik::PARAMS[i].symbol == symbol && size == sizeof(float)) std::memcpy(&lv2.controls[i], value, size);
    }
}

TEST_F(State, LilvRoundTripKeepsTheEditorsPairsZoomAndPorts) {
    EditorPorts first_ports(urids);
    auto first = instance(first_ports);
    // port_value reports this type with every value, so it has to be set before the state is
    // built.
    first->float_type = urids.map()->map(urids.map()->handle, LV2_ATOM__Float);
    first->set("Low Bit Depth", 2.5f);
    first_ports.send_state(pairs_chunk(PAIRS), 1.5f);
    // The message only reaches the plug-in in a run; saving before it would miss the pairs and the
    // zoom.
    first->run(64);

    LilvState* saved = lilv_state_new_from_instance(world.plugin(), first->get(), urids.map(), nullptr, nullptr,
                                                    nullptr, nullptr, &port_value, first.get(),
                                                    LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, urids.features());
    ASSERT_NE(saved, nullptr);

    EditorPorts second_ports(urids);
    auto second = instance(second_ports);
    lilv_state_restore(saved, second->get(), &set_port_value, second.get(), 0, urids.features());
    // Freed before the plug-in is asked, so the answer below has to come from its own copy of the
    // values.
    lilv_state_free(saved);
    EXPECT_EQ(second->controls[3], 2.5f);
    const auto reply = ask(*second, second_ports);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->pairs, PAIRS);
    EXPECT_EQ(reply->zoom, 1.5f);
}

// A host's retrieve function over fixed values, for states no plug-in writes.
struct FakeState {
    // Maps a key to its type and bytes. The pointers retrieve hands out lead into this map, so the
    // object has to outlive the restore call.
    std::map<LV2_URID, std::pair<LV2_URID, std::vector<std::uint8_t>>> values;
    static const void* retrieve(LV2_State_Handle h, std::uint32_t key, std::size_t* size, std::uint32_t* type,
                                std::uint32_t* flags) {
        auto& self = *static_cast<FakeState*>(h);
        const auto it = self.values.find(key);
        if (it == self.values.end()) return nullptr;
        *size = it->second.second.size();
        *type = it->second.first;
        *flags = LV2_STATE_IS_POD;
        return it->second.second.data();
    }
};

std::vector<std::uint8_t> float_bytes(float f) {
    std::vector<std::uint8_t> out(sizeof f);
    std::memcpy(out.data(), &f, sizeof f);
    return out;
}

TEST_F(State, DamagedForeignAndNewerValues) {
    EditorPorts ports(urids);
    auto lv2 = instance(ports);
    // The starting state for all three restores below. They build on each other: the first moves
    // the zoom from 1.0 to 2.0, and the other two have to leave that 2.0 and these pairs alone.
    ports.send_state(pairs_chunk(PAIRS), 1.0f);
    lv2->run(64);
    const auto* iface = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(lv2->get(), LV2_STATE__interface));
    ASSERT_NE(iface, nullptr);
    const LV2_URID chunk = ports.urid(LV2_ATOM__Chunk);
    const LV2_URID flt = ports.urid(LV2_ATOM__Float);

    // Pairs cut short are dropped; the zoom beside them still comes back.
    auto damaged = pairs_chunk({{"preset.name", "Lost"}});
    // Takes two bytes off the end, so the format word stays intact and only the pairs fail to
    // decode.
    damaged.resize(damaged.size() - 2);
    FakeState cut{{{ports.urid(UI_PAIRS), {chunk, damaged}}, {ports.urid(ZOOM), {flt, float_bytes(2.0f)}}}};
    EXPECT_EQ(iface->restore(lv2->get()->lv2_handle, &FakeState::retrieve, &cut, 0, urids.features()),
              LV2_STATE_SUCCESS);
    auto reply = ask(*lv2, ports);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->pairs, PAIRS);
    EXPECT_EQ(reply->zoom, 2.0f);

    // Values of a foreign type, or a zoom that is no number, are ignored.
    FakeState foreign{{{ports.urid(UI_PAIRS), {flt, float_bytes(1.0f)}},
                       {ports.urid(ZOOM), {flt, float_bytes(std::nanf(""))}}}};
    EXPECT_EQ(iface->restore(lv2->get()->lv2_handle, &FakeState::retrieve, &foreign, 0, urids.features()),
              LV2_STATE_SUCCESS);
    reply = ask(*lv2, ports);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->pairs, PAIRS);
    EXPECT_EQ(reply->zoom, 2.0f);

    // A state a newer build wrote is refused whole.
    FakeState newer{{{ports.urid(UI_PAIRS), {chunk, pairs_chunk({{"preset.name", "Future"}}, 2)}},
                     {ports.urid(ZOOM), {flt, float_bytes(0.75f)}}}};
    // The zoom of 0.75 would be acceptable by itself, so finding 2.0 afterwards shows that the
    // format word of 2 kept the whole state out, not just its pairs.
    EXPECT_NE(iface->restore(lv2->get()->lv2_handle, &FakeState::retrieve, &newer, 0, urids.features()),
              LV2_STATE_SUCCESS);
    reply = ask(*lv2, ports);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->pairs, PAIRS);
    EXPECT_EQ(reply->zoom, 2.0f);
}

// A zoom off the editor's steps, from a saved state or from the editor, is
// kept as the nearest step, so it is never saved back as it came.
TEST_F(State, ZoomsOffTheStepsAreSnapped) {
    EditorPorts ports(urids);
    auto lv2 = instance(ports);
    const auto* iface = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(lv2->get(), LV2_STATE__interface));
    ASSERT_NE(iface, nullptr);
    const LV2_URID flt = ports.urid(LV2_ATOM__Float);
    // Stored value and expected step: values beyond either end go to the outermost step, 3.0 to
    // 2.0 and 1e-30 to 0.75, while 1.3 goes to 1.25 beside it.
    const std::pair<float, float> cases[] = {{1e30f, 2.0f}, {1e-30f, 0.75f}, {1.3f, 1.25f}, {3.0f, 2.0f}};
    for (const auto& [stored, kept] : cases) {
        SCOPED_TRACE(stored);
        FakeState restored{{{ports.urid(ZOOM), {flt, float_bytes(stored)}}}};
        ASSERT_EQ(iface->restore(lv2->get()->lv2_handle, &FakeState::retrieve, &restored, 0, urids.features()),
                  LV2_STATE_SUCCESS);
        auto reply = ask(*lv2, ports);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->zoom, kept);

        // The request from the last ask is still in the input; without this the state would be
        // appended behind it.
        ports.clear();
        ports.send_state(pairs_chunk(PAIRS), stored);
        lv2->run(64);
        reply = ask(*lv2, ports);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->zoom, kept);
    }
}

// Hosts may save while the audio thread takes new editor states: every save
// sees one whole state, never a torn one.
TEST_F(State, SaveBesideRunSeesWholeStates) {
    EditorPorts ports(urids);
    auto lv2 = instance(ports);
    const auto* iface = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(lv2->get(), LV2_STATE__interface));
    ASSERT_NE(iface, nullptr);
    // The audio thread runs until the host has saved often beside it, so the
    // saves below all overlap its blocks.
    constexpr int WANTED_SAVES = 50;
    std::atomic<bool> done{false};
    std::atomic<int> saves_so_far{0};
    std::thread audio([&] {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Runs at least 300 blocks, then goes on until 50 saves are counted. The 60-second limit
        // turns a host that never gets there into a failed expectation instead of a hang.
        for (int k = 0; k < 300 || (saves_so_far < WANTED_SAVES && std::chrono::steady_clock::now() < give_up); ++k) {
            ports.clear();
            // States of different lengths, so a torn copy would not decode.
            ports.send_state(pairs_chunk({{"preset.name", std::string(std::size_t(k % 37), 'x')}}), 1.0f);
            lv2->run(64);
        }
        done = true;
    });
    // Touched only by the saving thread, as save calls the store function before it returns. The
    // audio thread sees just the atomic copy of the count.
    struct Seen {
        LV2_URID key;
        int saves = 0;
        int torn = 0;
    } seen{ports.urid(UI_PAIRS)};
    while (!done) {
        iface->save(
            lv2->get()->lv2_handle,
            [](LV2_State_Handle h, std::uint32_t key, const void* value, std::size_t size, std::uint32_t,
               std::uint32_t) {
                auto& s = *static_cast<Seen*>(h);
                // Other keys are accepted but not counted, so saves is the number of times the
                // pairs were stored.
                if (key != s.key) return LV2_STATE_SUCCESS;
                ++s.saves;
                const std::span<const std::uint8_t> bytes(static_cast<const std::uint8_t*>(value), size);
                const auto pairs = loomcanvas::plugin::decode_ui_pairs(bytes, 4);
                // A whole state holds exactly one pair whose value is nothing but x, 0 to 36 of
                // them; the empty value passes too.
                if (!pairs || pairs->size() != 1 || (*pairs)[0].value.find_first_not_of('x') != std::string::npos) {
                    ++s.torn;
                }
                return LV2_STATE_SUCCESS;
            },
            &seen, 0, urids.features());
        saves_so_far = seen.saves;
    }
    // The thread uses the ports and the instance by reference, so it has to end before they go out
    // of scope.
    audio.join();
    EXPECT_GE(seen.saves, WANTED_SAVES) << "the host saved too seldom while the audio thread ran";
    EXPECT_EQ(seen.torn, 0) << "of " << seen.saves;
}

// Hosts without urid:map, or that leave the atom ports unconnected, still save and run.
TEST_F(State, WithoutFeaturesOrAtomPortsNothingBreaks) {
    Lv2Instance bare(world, 48000, 256);
    ASSERT_TRUE(bare);
    bare.activate();
    bare.run(256);
    const auto* iface = static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(bare.get(), LV2_STATE__interface));
    ASSERT_NE(iface, nullptr);
    // With no values in it, retrieve answers null for every key, and restore still has to report
    // success.
    FakeState empty;
    EXPECT_EQ(iface->restore(bare.get()->lv2_handle, &FakeState::retrieve, &empty, 0, nullptr), LV2_STATE_SUCCESS);
    // The store function fails whenever it is called, so a save that passed its status on would
    // not report success here.
    EXPECT_EQ(iface->save(bare.get()->lv2_handle, [](LV2_State_Handle, std::uint32_t, const void*, std::size_t,
                                                     std::uint32_t, std::uint32_t) { return LV2_STATE_ERR_UNKNOWN; },
                          nullptr, 0, nullptr),
              LV2_STATE_SUCCESS);
}

}  // namespace
