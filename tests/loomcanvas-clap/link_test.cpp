/*
 * Drives the editor's end of the bridge and checks what reaches the CLAP host's event list and the
 * engine. Messages sent through the UI link stay queued until the link is serviced, which forwards
 * them to both sides in one pass, so a test sends first, services, then inspects the results.
 * Gesture state and parameter values persist in the link between services.
 */
#include <vector>

#include <gtest/gtest.h>

#include <loomcanvas/bridge/side.hpp>
#include <loomcanvas/clap/link.hpp>
#include <tarvik/params.hpp>
#include <test_host/events.hpp>

namespace {

using loomcanvas::bridge::Message;
using loomcanvas::clap::Link;

class RecordingEngine final : public loomcanvas::bridge::Engine {
public:
    void process(std::span<const std::span<float>>) noexcept override {}
    void set_param(std::uint32_t index, float value) noexcept override {
        if (index < values.size()) values[index] = value;
        ++sets;
    }
    void reset() noexcept override {}
    // Starts at -1 so that an untouched parameter can be told from one set to 0.
    std::vector<float> values = std::vector<float>(tarvik::PARAM_COUNT, -1.0f);
    int sets = 0;
};

struct LinkFixture : testing::Test {
    LinkFixture() {
        std::vector<float> defaults;
        for (const auto& p : tarvik::PARAMS) defaults.push_back(p.default_value);
        // The bridge is split in two: the editor half stays with the test and the engine half
        // moves into the link. 1024 is the number of messages that can wait at once.
        auto bridge = loomcanvas::bridge::bridge_with_frame(defaults, 1024, 0);
        ui = std::make_unique<loomcanvas::bridge::UiLink>(std::move(bridge.ui));
        link = std::make_unique<Link>(std::move(bridge.engine));
    }
    void service() { link->ui_to_host(tarvik::PARAMS, out.list(), &engine); }
    int count(std::uint16_t type) const {
        int n = 0;
        for (const auto& e : out.events()) n += e.type == type;
        return n;
    }

    std::unique_ptr<loomcanvas::bridge::UiLink> ui;
    std::unique_ptr<Link> link;
    test_host::OutputEvents out;
    RecordingEngine engine;
};

TEST_F(LinkFixture, GesturesAreDeduplicatedTowardsTheHost) {
    ui->send(Message::end_gesture(4));  // end without begin: nothing
    ui->send(Message::begin_gesture(3));
    ui->send(Message::begin_gesture(3));
    ui->send(Message::set(3, 6.5f));
    ui->send(Message::end_gesture(3));
    ui->send(Message::end_gesture(3));
    service();
    ASSERT_EQ(out.events().size(), 3u);
    EXPECT_EQ(out.events()[0].type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ(out.events()[0].param_id, 4u);  // index 3 is id 4
    // A CLAP gesture event is a 16-byte header plus a 4-byte parameter id.
    EXPECT_EQ(out.events()[0].size, 20u);
    EXPECT_EQ(out.events()[1].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_EQ(out.events()[1].value, 6.5);
    EXPECT_EQ(out.events()[1].size, 56u);
    EXPECT_EQ(out.events()[2].type, CLAP_EVENT_PARAM_GESTURE_END);
    EXPECT_EQ(engine.values[3], 6.5f);
    EXPECT_EQ(link->engine_end().values()[3], 6.5f);
}

TEST_F(LinkFixture, BulkLoadClosesOpenGesturesAndSendsNoValues) {
    ui->send(Message::begin_gesture(0));
    service();
    out.clear();
    // Parameter 0 changes to 12 and reaches the engine, yet the host sees one gesture end and no
    // value event.
    std::vector<float> loaded(tarvik::PARAM_COUNT, 0.0f);
    loaded[0] = 12.0f;
    ui->send(Message::set(1, 0.0f));  // queued before the load: discarded
    ui->load(loaded);
    service();
    ASSERT_EQ(out.events().size(), 1u);
    EXPECT_EQ(out.events()[0].type, CLAP_EVENT_PARAM_GESTURE_END);
    EXPECT_EQ(engine.values[0], 12.0f);
    EXPECT_FALSE(link->gesture_open(0));
}

TEST_F(LinkFixture, AFullRingResyncsEveryValueToEngineAndHost) {
    // The 1025th message finds 1024 waiting and is dropped, which raises the resync flag.
    // Servicing then reports all 38 parameters once, instead of a value event per queued message,
    // and a second service has nothing left to send.
    for (int i = 0; i < 1025; ++i) ui->send(Message::set(std::uint32_t(i % 38), float(i % 2)));
    EXPECT_EQ(ui->shared().dropped.load(), 1u);
    EXPECT_TRUE(ui->shared().resync.load());
    service();
    EXPECT_EQ(count(CLAP_EVENT_PARAM_VALUE), 38);
    // The engine ends with the editor's latest value of every parameter.
    for (int i = 1024 - 38 + 1; i < 1025; ++i) EXPECT_EQ(engine.values[i % 38], float(i % 2)) << i;
    out.clear();
    service();
    EXPECT_TRUE(out.events().empty());
}

TEST_F(LinkFixture, PageSlotsKeepTheFirstEightGroups) {
    ui->send(Message::page_shown(2, 5));
    // Group 8 is the ninth, past the last slot, so its page is not kept.
    ui->send(Message::page_shown(8, 1));
    ui->send(Message::preset_loaded());
    service();
    EXPECT_EQ(link->page_slot(2), 5);
    EXPECT_EQ(link->page_slot(8), std::nullopt);
    EXPECT_TRUE(out.events().empty());
}

TEST_F(LinkFixture, MainThreadFormTouchesNoEngine) {
    ui->send(Message::set(5, 1.0f));
    // With a null engine the link still updates its own values and still tells the host.
    link->ui_to_host(tarvik::PARAMS, out.list(), nullptr);
    EXPECT_EQ(engine.sets, 0);
    EXPECT_EQ(link->engine_end().values()[5], 1.0f);
    EXPECT_EQ(count(CLAP_EVENT_PARAM_VALUE), 1);
}

}  // namespace
