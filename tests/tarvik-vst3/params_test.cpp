/*
 * Compares what the VST3 controller reports about parameters and programs with tarvik::PARAMS and
 * tarvik::factory_presets(). The tests call the controller through its function table, as a host
 * does, and read values back with the rig's normalized() and plain(). Expected values are worked
 * out from the row itself with its normalize() and format(), so few numbers are written out here
 * apart from some row indices. The last test also processes a block and loads the saved state into
 * a second instance, to see the component's side as well as the controller's.
 */
#include <cmath>
#include <limits>
#include <set>

#include <tarvik/factory.hpp>

#include "vst3_rig.hpp"

namespace {

using test_host::vst3::utf8;
using Params = Vst3Rig;

TEST_F(Params, TableShowsEveryRowWithItsIdTitleUnitStepsAndDefault) {
    const auto& ctrl = controller();
    // More parameters than rows are allowed because the program parameters come after the table:
    // index PARAMS.size() is the first of them.
    ASSERT_GE(ctrl.get_parameter_count(plugin->controller()), std::int32_t(tarvik::PARAMS.size()));
    for (std::size_t row = 0; row < tarvik::PARAMS.size(); ++row) {
        const auto& spec = tarvik::PARAMS[row];
        SCOPED_TRACE(std::string(spec.name));
        v3_param_info info{};
        ASSERT_EQ(ctrl.get_parameter_info(plugin->controller(), std::int32_t(row), &info), V3_OK);
        EXPECT_EQ(info.param_id, spec.id);
        EXPECT_EQ(utf8(info.title), spec.name);
        EXPECT_EQ(utf8(info.units), spec.unit);
        // The step count is one less than the number of positions: a choice with four labels has 3
        // steps, a toggle has 1, and 0 means continuous.
        const std::int32_t steps = spec.kind == loomcanvas::model::ParamKind::Choice   ? std::int32_t(spec.labels.size()) - 1
                                   : spec.kind == loomcanvas::model::ParamKind::Toggle ? 1
                                                                                       : 0;
        EXPECT_EQ(info.step_count, steps);
        // There is no tolerance here, so the controller must arrive at the very number the row's
        // own normalize() gives.
        EXPECT_EQ(info.default_normalised_value, double(spec.normalize(spec.default_value)));
        EXPECT_EQ(normalized(spec.id), info.default_normalised_value);
        EXPECT_EQ((info.flags & V3_PARAM_CAN_AUTOMATE) != 0, spec.automatable);
        EXPECT_EQ((info.flags & V3_PARAM_IS_LIST) != 0, spec.kind == loomcanvas::model::ParamKind::Choice);
        // A stepped row's plain value is the step the normalized value names.
        if (steps > 0) {
            // With 3 steps, 1/3 is the first position above the bottom, and its plain value must
            // be exactly min + 1.
            EXPECT_EQ(plain(spec.id, 1.0 / steps), double(spec.min + 1.0f));
        }
    }
    v3_param_info info{};
    EXPECT_NE(ctrl.get_parameter_info(plugin->controller(), -1, &info), V3_OK);
    EXPECT_NE(ctrl.get_parameter_info(plugin->controller(), 100000, &info), V3_OK);
}

// Every row's text reads back to the value it shows, through the host's UTF-16.
TEST_F(Params, TextRoundTripsForEveryRow) {
    const auto& ctrl = controller();
    for (const auto& spec : tarvik::PARAMS) {
        for (const double position : {0.0, 0.3, 0.5, 0.77, 1.0}) {
            SCOPED_TRACE(std::string(spec.name) + " at " + std::to_string(position));
            v3_str_128 text{};
            ASSERT_EQ(ctrl.get_parameter_string_for_value(plugin->controller(), spec.id, position, text), V3_OK);
            const std::string shown = utf8(text);
            EXPECT_EQ(shown, spec.format(float(plain(spec.id, position))));
            double back = -1.0;
            ASSERT_EQ(ctrl.get_parameter_value_for_string(plugin->controller(), spec.id, text, &back), V3_OK);
            v3_str_128 again{};
            ASSERT_EQ(ctrl.get_parameter_string_for_value(plugin->controller(), spec.id, back, again), V3_OK);
            // The texts are compared, not back with position: a text can hold fewer digits than
            // the double, and on a toggle 0.3 can only come back as one of two positions.
            EXPECT_EQ(utf8(again), shown);
        }
    }
    v3_str_128 junk{};
    test_host::vst3::to_str128("not a number", junk);
    double out = 0.0;
    EXPECT_NE(ctrl.get_parameter_value_for_string(plugin->controller(), id_of(0), junk, &out), V3_OK);
    // Here junk is only the output buffer; the call must fail because no parameter has this id.
    EXPECT_NE(ctrl.get_parameter_string_for_value(plugin->controller(), 999999, 0.5, junk), V3_OK);
}

TEST_F(Params, NormalizedValuesOutsideTheRangeAreLimitedAndNanIgnored) {
    const auto& ctrl = controller();
    const std::uint32_t id = id_of(6);
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double sent;
        v3_result result;
        double kept;
    };
    // Read before the loop because NaN must leave this value in place. The NaN case also has to
    // run first, since the later ones move the parameter to 0 or 1.
    const double before = normalized(id);
    for (const Case& c : {Case{std::nan(""), V3_FALSE, before}, Case{inf, V3_OK, 1.0}, Case{-inf, V3_OK, 0.0},
                          Case{4.0, V3_OK, 1.0}, Case{-0.5, V3_OK, 0.0}}) {
        SCOPED_TRACE(c.sent);
        EXPECT_EQ(ctrl.set_parameter_normalised(plugin->controller(), id, c.sent), c.result);
        EXPECT_EQ(normalized(id), c.kept);
        // The conversion gets the raw number, not the stored one, so it has to limit infinities
        // and cope with NaN by itself.
        const double p = plain(id, c.sent);
        EXPECT_TRUE(std::isfinite(p));
        EXPECT_GE(p, double(tarvik::PARAMS[6].min));
        EXPECT_LE(p, double(tarvik::PARAMS[6].max));
    }
    EXPECT_NE(ctrl.set_parameter_normalised(plugin->controller(), 999999, 0.5), V3_OK);
}

// The factory bank: one program list per category, in a unit of its own, and
// choosing a program is one change of its program parameter.
TEST_F(Params, FactoryBankIsOneProgramListPerCategory) {
    auto* units = plugin->units();
    ASSERT_NE(units, nullptr);
    const auto& unit = test_host::vst3::table<v3_unit_information_cpp>(units).unit;
    const auto& bank = tarvik::factory_presets();
    std::vector<std::string> categories;
    for (const auto& preset : bank) {
        // Only the last category is looked at, so presets of one category must stand together in
        // the bank: A A B gives two lists, but A B A would give three.
        if (categories.empty() || categories.back() != preset.category) categories.push_back(preset.category);
    }
    ASSERT_EQ(unit.get_program_list_count(units), std::int32_t(categories.size()));
    // Counts on across the lists, never reset, so the programs read list by list must follow the
    // order of the bank.
    std::size_t preset = 0;
    for (std::int32_t l = 0; l < unit.get_program_list_count(units); ++l) {
        v3_program_list_info list{};
        ASSERT_EQ(unit.get_program_list_info(units, l, &list), V3_OK);
        EXPECT_EQ(utf8(list.name), categories[std::size_t(l)]);
        for (std::int32_t p = 0; p < list.programCount; ++p, ++preset) {
            v3_str_128 name{};
            ASSERT_EQ(unit.get_program_name(units, list.id, p, name), V3_OK);
            EXPECT_EQ(utf8(name), bank[preset].name);
        }
        v3_unit_info info{};
        // Unit index 0 is passed over; the unit of list l sits at l + 1.
        ASSERT_EQ(unit.get_unit_info(units, l + 1, &info), V3_OK);
        EXPECT_EQ(info.program_list_id, list.id);
    }
    // Catches presets that no list shows, which the name checks above cannot notice.
    EXPECT_EQ(preset, bank.size());
    v3_str_128 name{};
    EXPECT_NE(unit.get_program_name(units, 1, 100000, name), V3_OK);
    EXPECT_NE(unit.get_program_name(units, 9999, 0, name), V3_OK);
}

TEST_F(Params, LoadingAProgramSetsItsValuesOnBothSidesAsOneChange) {
    const auto& ctrl = controller();
    const std::int32_t first_program_param = std::int32_t(tarvik::PARAMS.size());
    v3_param_info info{};
    ASSERT_EQ(ctrl.get_parameter_info(plugin->controller(), first_program_param, &info), V3_OK);
    ASSERT_TRUE(info.flags & V3_PARAM_PROGRAM_CHANGE);
    // The step count is the index of the list's last program. The first list starts at the bank's
    // first preset, so the same index works for the bank: five programs give 4, and a normalized
    // 1.0 selects preset 4. A list with a single program has 0 steps and is chosen with 0.0.
    const std::int32_t last = info.step_count;
    const double choice = last > 0 ? 1.0 : 0.0;
    auto parsed = loomcanvas::model::Preset::parse(tarvik::factory_presets()[std::size_t(last)].text);
    ASSERT_TRUE(parsed);
    const auto expected = parsed->values_for(tarvik::PARAMS);
    // A preset equal to the defaults would let the checks below pass even if nothing had been
    // loaded.
    ASSERT_NE(expected, loomcanvas::model::defaults(tarvik::PARAMS));

    ASSERT_EQ(ctrl.set_parameter_normalised(plugin->controller(), info.param_id, choice), V3_OK);
    // The host hears of the load once, as a request to read the values again, and gets no edit for
    // the single parameters.
    EXPECT_EQ(plugin->handler.restarts, std::vector<std::int32_t>{V3_RESTART_PARAM_VALUES_CHANGED});
    EXPECT_TRUE(plugin->handler.edits.empty());
    // The component takes the same program from its parameter queue.
    ASSERT_TRUE(plugin->start(48000.0, 64));
    test_host::vst3::ParamChanges changes;
    changes.add(info.param_id, 0, choice);
    std::vector<float> left(64), right(64);
    float* out[2] = {left.data(), right.data()};
    ASSERT_EQ(plugin->process(nullptr, out, 64, &changes), V3_OK);
    // The second instance loads the component's saved state, so its controller shows which values
    // the component held after the block.
    auto reader = another();
    ASSERT_EQ(reader->load(plugin->save()), V3_OK);
    for (std::size_t row = 0; row < tarvik::PARAMS.size(); ++row) {
        const auto& spec = tarvik::PARAMS[row];
        SCOPED_TRACE(std::string(spec.name));
        EXPECT_EQ(normalized(spec.id), double(spec.normalize(expected[row])));
        EXPECT_EQ(reader->controller_table().ctrl.get_parameter_normalised(reader->controller(), spec.id),
                  double(spec.normalize(expected[row])));
    }
}

}  // namespace
