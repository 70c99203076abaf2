#include "pdf/import/SourceLayers.h"

#include <optional>
#include <set>
#include <vector>

#include "pdf/document/OutputDocument.h"
#include "pdf/import/SourceCopies.h"

namespace velmora::pdi {

namespace {

// Readers show a few levels of nested layer lists; deeper nesting is cut there, so no
// walk goes deeper than this whatever the file holds.
constexpr int kMostOrderLevels = 16;

class LayerCarrier {
public:
    LayerCarrier(SourceCopies& copies, velmora::pdf::OptionalContent& out) : copies_(copies), out_(out) {}

    // The output number of a group, when `item` is one.
    std::optional<int> number(QPDFObjectHandle item)
    {
        if (!item.isIndirect() || !item.isDictionary()) return std::nullopt;
        const int number = copies_.numbered(item) ? copies_.numberOf(item) : firstNumber(item);
        out_.group(number);
        return number;
    }

    std::vector<int> numbers(QPDFObjectHandle array)
    {
        std::vector<int> out;
        if (array.isArray())
            for (QPDFObjectHandle item : array.aitems())
                if (auto n = number(item)) out.push_back(*n);
        return out;
    }

    QPDFObjectHandle groupArray(QPDFObjectHandle array)
    {
        QPDFObjectHandle out = QPDFObjectHandle::newArray();
        for (int n : numbers(array)) out.appendItem(out_.group(n));
        return out;
    }

    // An entry of /Order as the output has it: none for what is neither a group, a
    // label nor a list of them.
    std::optional<QPDFObjectHandle> orderEntry(QPDFObjectHandle item, int level)
    {
        if (item.isString()) return QPDFObjectHandle::newString(item.getStringValue());
        if (!item.isArray()) {
            if (auto n = number(item)) return out_.group(*n);
            return std::nullopt;
        }
        if (level >= kMostOrderLevels) return std::nullopt;
        QPDFObjectHandle out = QPDFObjectHandle::newArray();
        for (QPDFObjectHandle child : item.aitems())
            if (auto entry = orderEntry(child, level + 1)) out.appendItem(*entry);
        return out;
    }

private:
    // A group met for the first time in this output, its /Name made distinct from the
    // names of the output's other groups.
    int firstNumber(QPDFObjectHandle& group)
    {
        QPDFObjectHandle name = group.getKey("/Name");
        if (!name.isString()) return copies_.numberOf(group);
        const std::string given = name.getUTF8Value(), distinct = out_.distinctName(given);
        if (distinct == given) return copies_.numberOf(group);
        QPDFObjectHandle renamed = group.shallowCopy();
        renamed.replaceKey("/Name", QPDFObjectHandle::newUnicodeString(distinct));
        return copies_.numberOfReplaced(group, renamed);
    }

    SourceCopies& copies_;
    velmora::pdf::OptionalContent& out_;
};

}  // namespace

void CarrySourceLayers(QPDF& source, SourceCopies& copies, velmora::pdf::OutputDocument& target)
{
    QPDFObjectHandle properties = source.getRoot().getKey("/OCProperties");
    if (!properties.isDictionary()) return;
    velmora::pdf::OptionalContent& out = target.optionalContent();
    LayerCarrier carrier(copies, out);
    const std::vector<int> groups = carrier.numbers(properties.getKey("/OCGs"));
    QPDFObjectHandle config = properties.getKey("/D");
    if (config.isDictionary()) {
        const std::vector<int> on = carrier.numbers(config.getKey("/ON"));
        if (config.getKey("/BaseState").isNameAndEquals("/OFF")) {
            // Every group is off but those turned on.
            const std::set<int> turnedOn(on.begin(), on.end());
            for (int n : groups)
                if (!turnedOn.count(n)) out.turnOff(n);
        }
        for (int n : carrier.numbers(config.getKey("/OFF"))) out.turnOff(n);
        for (int n : on) out.turnOn(n);
        QPDFObjectHandle order = config.getKey("/Order");
        if (order.isArray())
            for (QPDFObjectHandle item : order.aitems())
                if (auto entry = carrier.orderEntry(item, 1)) out.addOrder(*entry);
        QPDFObjectHandle radio = config.getKey("/RBGroups");
        if (radio.isArray())
            for (QPDFObjectHandle item : radio.aitems())
                if (item.isArray()) out.addRadioGroup(carrier.groupArray(item));
        QPDFObjectHandle usages = config.getKey("/AS");
        if (usages.isArray())
            for (QPDFObjectHandle usage : usages.aitems()) {
                if (!usage.isDictionary() || !usage.getKey("/Event").isName()) continue;
                QPDFObjectHandle category = QPDFObjectHandle::newArray();
                QPDFObjectHandle categories = usage.getKey("/Category");
                if (categories.isArray())
                    for (QPDFObjectHandle name : categories.aitems())
                        if (name.isName()) category.appendItem(QPDFObjectHandle::newName(name.getName()));
                out.addUsage(usage.getKey("/Event").getName(), category, carrier.numbers(usage.getKey("/OCGs")));
            }
    }
    copies.writeQueued();
}

}  // namespace velmora::pdi
