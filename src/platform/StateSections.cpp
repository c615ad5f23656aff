#include "platform/StateSections.h"

#include <algorithm>

namespace nebrix::platform {
namespace {
std::vector<StateSections::Entry>& List() {
    static std::vector<StateSections::Entry> list;
    return list;
}
}  // namespace

void StateSections::AddSection(int order, std::string name, Section section) {
    auto& list = List();
    // Each engine's services add their sections again: with the same name and order, and no
    // later entry of that order, the new one goes exactly where the old one stands.
    auto old =
        std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.name == name; });
    if (old != list.end() && old->order == order &&
        (old + 1 == list.end() || (old + 1)->order > order)) {
        old->section = std::move(section);
        return;
    }
    if (old != list.end()) list.erase(old);
    // After every entry of the same order, as an addition at the end that is then sorted.
    auto at = std::upper_bound(list.begin(), list.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    list.insert(at, {order, std::move(name), std::move(section)});
}

const std::vector<StateSections::Entry>& StateSections::Sections() {
    return List();
}

}  // namespace nebrix::platform
