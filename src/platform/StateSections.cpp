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
    std::erase_if(list, [&](const Entry& e) { return e.name == name; });
    list.push_back({order, std::move(name), std::move(section)});
    std::stable_sort(list.begin(), list.end(),
                     [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

const std::vector<StateSections::Entry>& StateSections::Sections() {
    return List();
}

}  // namespace nebrix::platform
