// The optional content (layers) of an output: the groups of every source whose pages it
// shows, and their default configuration merged over those sources (the groups off at
// start, those on, the order a reader lists them in, the groups of which one at a time is
// on, and the states for printing and viewing), so that what a source hides at start
// stays hidden in readers and printers. Written into the catalog at the end.
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <qpdf/QPDFObjectHandle.hh>

namespace velmora::pdf {

class OptionalContent {
public:
    // Makes a handle that stands for output object `number`.
    using StandIn = std::function<QPDFObjectHandle(int number)>;
    explicit OptionalContent(StandIn standIn) : standIn_(std::move(standIn)) {}

    // The handle of the group written as output object `number`, the same for every
    // call with that number; the group is listed among the output's groups.
    QPDFObjectHandle group(int number);
    void turnOff(int number) { off_.insert(number); }
    void turnOn(int number) { on_.insert(number); }
    // An entry of /Order (a group, a label, or an array of them) built of group()'s handles.
    void addOrder(QPDFObjectHandle entry) { order_.push_back(entry); }
    void addRadioGroup(QPDFObjectHandle groups) { radioGroups_.push_back(groups); }
    // Groups whose usage `category` (a name array, direct) decides their state on `event`.
    void addUsage(const std::string& event, QPDFObjectHandle category, const std::vector<int>& groups);

    // `name` as a group of the output is named: as it stands when no group before took
    // it, else numbered (" 2", " 3", ...) so that each layer of the output has its own
    // name (a reader may show two groups of one name as one).
    std::string distinctName(const std::string& name);

    bool empty() const { return groups_.empty(); }
    // The catalog's /OCProperties.
    QPDFObjectHandle properties() const;

private:
    StandIn standIn_;
    std::map<int, QPDFObjectHandle> groups_;  // by output number, in their order of numbers
    std::vector<int> listed_;                 // in the order first met
    std::set<int> off_, on_;
    std::vector<QPDFObjectHandle> order_;
    std::vector<QPDFObjectHandle> radioGroups_;
    struct Usage {
        QPDFObjectHandle category;
        std::vector<int> groups;
    };
    std::map<std::pair<std::string, std::string>, Usage> usages_;  // by event and category
    std::set<std::string> names_;
    std::map<std::string, int> nextNumber_;  // by name taken: the number to try next
};

}  // namespace velmora::pdf
