#include "pdf/document/OptionalContent.h"

namespace velmora::pdf {

QPDFObjectHandle OptionalContent::group(int number)
{
    // try_emplace inserts only for a new number, so a repeated call returns the first handle and
    // the number is not listed twice.
    auto [it, added] = groups_.try_emplace(number);
    if (added) {
        it->second = standIn_(number);
        listed_.push_back(number);
    }
    return it->second;
}

void OptionalContent::addUsage(const std::string& event, QPDFObjectHandle category, const std::vector<int>& groups)
{
    // Entries are merged by event and the category's unparsed text, so equal category arrays from
    // different sources share one entry; the first handle seen is kept.
    Usage& usage = usages_[{event, category.unparse()}];
    if (!usage.category.isInitialized()) usage.category = category;
    usage.groups.insert(usage.groups.end(), groups.begin(), groups.end());
}

std::string OptionalContent::distinctName(const std::string& name)
{
    if (names_.insert(name).second) return name;
    // Counting starts at 2 for each name: "Layer" stays as it is, then "Layer 2", "Layer 3"; if
    // "Layer 2" was already taken as given, the loop skips it.
    int& next = nextNumber_.try_emplace(name, 2).first->second;
    std::string numbered;
    do numbered = name + " " + std::to_string(next++);
    while (!names_.insert(numbered).second);
    return numbered;
}

QPDFObjectHandle OptionalContent::properties() const
{
    auto array = [this](const auto& numbers) {
        QPDFObjectHandle out = QPDFObjectHandle::newArray();
        for (int number : numbers) out.appendItem(groups_.at(number));
        return out;
    };
    QPDFObjectHandle config = QPDFObjectHandle::newDictionary();
    config.replaceKey("/BaseState", QPDFObjectHandle::newName("/ON"));
    std::vector<int> off(off_.begin(), off_.end()), on;
    // A group both turned off and on goes only into /OFF.
    for (int number : on_)
        if (!off_.count(number)) on.push_back(number);
    config.replaceKey("/OFF", array(off));
    if (!on.empty()) config.replaceKey("/ON", array(on));
    if (!order_.empty()) config.replaceKey("/Order", QPDFObjectHandle::newArray(order_));
    if (!radioGroups_.empty()) config.replaceKey("/RBGroups", QPDFObjectHandle::newArray(radioGroups_));
    if (!usages_.empty()) {
        QPDFObjectHandle states = QPDFObjectHandle::newArray();
        for (const auto& [key, usage] : usages_) {
            QPDFObjectHandle state = QPDFObjectHandle::newDictionary();
            state.replaceKey("/Event", QPDFObjectHandle::newName(key.first));
            state.replaceKey("/Category", usage.category);
            state.replaceKey("/OCGs", array(usage.groups));
            states.appendItem(state);
        }
        config.replaceKey("/AS", states);
    }
    QPDFObjectHandle properties = QPDFObjectHandle::newDictionary();
    // /OCGs follows the order groups were first met, not their numbers.
    properties.replaceKey("/OCGs", array(listed_));
    properties.replaceKey("/D", config);
    return properties;
}

}  // namespace velmora::pdf
