#include "platform/StateSections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace nebrix::platform {
namespace {

// The list is the process's own, so these sections say nothing and keep to orders of their own.
std::vector<std::pair<int, std::string>> Ours() {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& e : StateSections::Sections())
        if (e.name.rfind("test.", 0) == 0) out.emplace_back(e.order, e.name);
    return out;
}

// Adding again replaces: the same list as taking the name out, adding at the end and sorting by
// order with ties kept in the order they came.
TEST(StateSections, AddingAgainKeepsTheListAsASortAfterEachAdditionWould) {
    std::vector<std::pair<int, std::string>> model;
    std::mt19937 rng(7);
    for (int step = 0; step < 400; ++step) {
        std::string name = "test." + std::string(1, char('a' + rng() % 5));
        int order = 1000 + int(rng() % 3);
        StateSections::AddSection(order, name, [] { return std::nullopt; });
        std::erase_if(model, [&](const auto& e) { return e.second == name; });
        model.emplace_back(order, name);
        std::stable_sort(model.begin(), model.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        ASSERT_EQ(Ours(), model) << "step " << step;
    }
    int calls = 0;
    StateSections::AddSection(model.back().first, model.back().second, [&calls] {
        ++calls;
        return std::nullopt;
    });
    for (const auto& e : StateSections::Sections())
        if (e.name == model.back().second) e.section();
    EXPECT_EQ(calls, 1);  // the newest function answers
    StateSections::AddSection(model.back().first, model.back().second, [] { return std::nullopt; });
}

}  // namespace
}  // namespace nebrix::platform
