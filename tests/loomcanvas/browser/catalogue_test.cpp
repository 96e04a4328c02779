#include <loomcanvas/browser/rows.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using loomcanvas::Folder;
using loomcanvas::Place;
using loomcanvas::browser::Catalogue;
using loomcanvas::browser::Entry;

std::vector<std::size_t> matching(const Catalogue& catalogue, std::string_view query, const Place& place) {
    std::vector<std::size_t> out{99};  // what was there before goes
    catalogue.matching(query, place, out);
    return out;
}

// Empty folders at the start, between and at the end must not shift the
// entries of the others.
TEST(CatalogueTest, EntriesAndPlacesFollowTheTreeAroundEmptyFolders) {
    const std::vector<loomcanvas::model::FactoryPreset> factory{{"Bass", "Sub", ""}, {"Bass", "Growl", ""}};
    const Catalogue catalogue = Catalogue::of(
        {{std::nullopt, {}}, {"A", {}}, {"B", {"x", "y"}}, {"C", {}}, {"D", {"z"}}, {"E", {}}}, factory);
    const std::vector<Entry> expected{{"Sub", Place::factory("Bass")},
                                      {"Growl", Place::factory("Bass")},
                                      {"x", Place::user("B")},
                                      {"y", Place::user("B")},
                                      {"z", Place::user("D")}};
    ASSERT_EQ(catalogue.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(catalogue.entry(i), expected[i]) << i;

    const struct {
        Place place;
        std::vector<std::size_t> entries;
    } places[] = {
        {Place::factory("Bass"), {0, 1}}, {Place::user(std::nullopt), {}}, {Place::user("A"), {}},
        {Place::user("B"), {2, 3}},       {Place::user("D"), {4}},         {Place::user("E"), {}},
        {Place::user("Gone"), {}},
    };
    for (const auto& p : places) EXPECT_EQ(matching(catalogue, " ", p.place), p.entries);
    EXPECT_EQ(catalogue.label(4, true), "z  \u00B7  User \u00B7 D");
}

// Names are found in any letter case in every script, also after the store
// changed under a search and the catalogue was made again from the last one.
TEST(CatalogueTest, SearchFoldsCaseInEveryScriptAcrossRebuilds) {
    const Place top = Place::user(std::nullopt);
    Catalogue catalogue = Catalogue::of({{std::nullopt, {"ABC", "İstanbul", "Kelvin", "ÄRGER"}}}, {});
    const struct {
        std::string query;
        std::vector<std::size_t> entries;
    } before[] = {
        {"c", {0}},
        {" är ", {3}},
        {"i\xCC\x87st", {1}},  // İ lowercases to i and a combining dot
        {"\u212A", {2}},       // the Kelvin sign lowercases to k
        {"R", {3}},
        {"x", {}},
    };
    for (const auto& c : before) EXPECT_EQ(matching(catalogue, c.query, top), c.entries) << c.query;

    catalogue = Catalogue::of({{std::nullopt, {"ABC", "ÖL", "ÉTÉ"}}}, {}, std::move(catalogue));
    const struct {
        std::string query;
        std::vector<std::size_t> entries;
    } after[] = {{"är", {}}, {"öl", {1}}, {"été", {2}}, {"b", {0}}};
    for (const auto& c : after) EXPECT_EQ(matching(catalogue, c.query, top), c.entries) << c.query;
}

}  // namespace
