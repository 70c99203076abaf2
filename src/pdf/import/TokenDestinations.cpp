#include "pdf/import/TokenDestinations.h"

#include "pdf/import/TokenObjects.h"

#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <limits>
#include <map>
#include <set>
#include <tuple>

namespace velmora::pdi {

using velmora::pdf::LinkTarget;

DestinationTable::Index DestinationTable::add()
{
    targets_.emplace_back();
    return static_cast<Index>(targets_.size() - 1);
}

void DestinationTable::set(Index index, const std::optional<LinkTarget>& target)
{
    Stored& stored = targets_.at(index);
    if (!target) {
        stored = Stored{};
        return;
    }
    // A file has a handful of views (/XYZ, /Fit, ...), each kept once.
    const auto [view, added] = viewIndex_.try_emplace(target->view, static_cast<std::uint32_t>(views_.size()));
    if (added) views_.push_back(target->view);
    stored.view = view->second;
    stored.page = target->page;
    stored.firstNumber = static_cast<std::uint32_t>(numbers_.size());
    stored.numberCount = static_cast<std::uint32_t>(target->numbers.size());
    for (const std::optional<double>& number : target->numbers)
        numbers_.push_back(number.value_or(std::numeric_limits<double>::quiet_NaN()));
}

DestinationTable::SortedNames DestinationTable::sorted(std::unordered_map<std::string, Index>& names)
{
    std::vector<std::pair<std::string_view, Index>> order(names.begin(), names.end());
    std::sort(order.begin(), order.end());
    SortedNames list;
    std::size_t bytes = 0;
    for (const auto& [name, index] : order) bytes += name.size();
    list.bytes.reserve(bytes);
    list.ends.reserve(order.size());
    list.indexes.reserve(order.size());
    for (const auto& [name, index] : order) {
        list.bytes += name;
        list.ends.push_back(static_cast<std::uint32_t>(list.bytes.size()));
        list.indexes.push_back(index);
    }
    order = {};
    names = {};
    return list;
}

void DestinationTable::finished()
{
    names_ = sorted(byName);
    strings_ = sorted(byString);
    targets_.shrink_to_fit();
    numbers_.shrink_to_fit();
}

std::optional<DestinationTable::Index> DestinationTable::find(bool isName, const std::string& text) const
{
    const SortedNames& list = isName ? names_ : strings_;
    auto nameAt = [&](std::size_t i) {
        const std::uint32_t begin = i == 0 ? 0 : list.ends[i - 1];
        return std::string_view(list.bytes).substr(begin, list.ends[i] - begin);
    };
    std::size_t low = 0, high = list.ends.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (nameAt(middle) < std::string_view(text))
            low = middle + 1;
        else
            high = middle;
    }
    if (low == list.ends.size() || nameAt(low) != std::string_view(text)) return std::nullopt;
    return list.indexes[low];
}

std::optional<LinkTarget> DestinationTable::target(Index index) const
{
    const Stored& stored = targets_.at(index);
    if (stored.view == kNoTarget) return std::nullopt;
    LinkTarget found{stored.page, views_[stored.view], {}};
    found.numbers.reserve(stored.numberCount);
    for (std::uint32_t i = 0; i < stored.numberCount; ++i) {
        const double number = numbers_[stored.firstNumber + i];
        found.numbers.push_back(std::isnan(number) ? std::nullopt : std::optional<double>(number));
    }
    return found;
}

namespace {

using Kind = TokenValue::Kind;

// The value of a dictionary's entry `key`; nullptr when it has none.
const TokenValue* Entry(const TokenValue& dictionary, const std::string& key)
{
    if (dictionary.kind != Kind::Dictionary) return nullptr;
    for (std::size_t i = 0; i + 1 < dictionary.items.size(); i += 2)
        if (dictionary.items[i].text == key) return &dictionary.items[i + 1];
    return nullptr;
}

std::optional<double> NumberOf(const TokenValue& value)
{
    if (value.kind == Kind::Integer) return static_cast<double>(value.integer);
    if (value.kind == Kind::Real) return value.real;
    return std::nullopt;
}

class Reader {
public:
    Reader(QPDF& file, std::shared_ptr<InputSource> input)
        // Read in the file's order, each object stream is read about once per level of
        // the tree, and once for the destinations: no bound is needed beyond that order.
        : objects_(file, std::move(input), std::numeric_limits<std::size_t>::max())
    {
    }

    DestinationTable read()
    {
        QPDFObjectHandle root = objects_.file().getTrailer().getKey("/Root");
        if (!root.isIndirect()) Unusual("a catalog in the trailer itself");
        const TokenValue catalog = objects_.object(root.getObjGen());
        if (const TokenValue* dests = Entry(catalog, "/Dests")) {
            const TokenValue dictionary = resolved(*dests);
            for (std::size_t i = 0; i + 1 < dictionary.items.size(); i += 2)
                if (!table_.byName.count(dictionary.items[i].text))
                    table_.byName.emplace(dictionary.items[i].text, destination(dictionary.items[i + 1]));
        }
        if (const TokenValue* names = Entry(catalog, "/Names")) {
            // Kept while its tree is read: the entry points into it.
            const TokenValue namesDictionary = resolved(*names);
            if (const TokenValue* tree = Entry(namesDictionary, "/Dests")) readTree(*tree);
        }
        readLater();
        return std::move(table_);
    }

private:
    // A name of a node and its destination: the object it refers to or, for one
    // written in place, its index in direct_. A manual's tree holds tens of thousands,
    // all read before the first is taken: kept as whole values they took more memory
    // than the rest of its merge.
    struct NamedValue {
        static constexpr std::uint32_t kReference = 0xffffffffu;
        std::string name;
        QPDFObjGen reference;
        std::uint32_t direct = kReference;
    };
    // A node of the tree as read: its names and their destinations, or its children.
    struct Node {
        std::vector<NamedValue> names;
        std::vector<QPDFObjGen> kids;
    };

    // The value a reference names (one step, as qpdf follows it), or the value itself.
    TokenValue resolved(const TokenValue& value)
    {
        return value.kind == Kind::Reference ? objects_.object(value.reference) : value;
    }

    DestinationTable::Index destination(const TokenValue& value)
    {
        const DestinationTable::Index index = table_.add();
        if (value.kind == Kind::Reference)
            later_.emplace_back(value.reference, index);
        else
            table_.set(index, target(value));
        return index;
    }

    DestinationTable::Index destination(const NamedValue& named)
    {
        if (named.direct != NamedValue::kReference) return destination(direct_[named.direct]);
        const DestinationTable::Index index = table_.add();
        later_.emplace_back(named.reference, index);
        return index;
    }

    // An explicit destination: an array of a page object and its view, or a dictionary
    // holding one under /D.
    std::optional<LinkTarget> target(const TokenValue& value)
    {
        const TokenValue* dest = &value;
        TokenValue followed;
        if (const TokenValue* d = Entry(value, "/D")) {
            followed = resolved(*d);
            dest = &followed;
        }
        if (dest->kind != Kind::Array || dest->items.size() < 2) return std::nullopt;
        // A page given by its number is how links into other files name theirs.
        const TokenValue& page = dest->items[0];
        const TokenValue& view = dest->items[1];
        if (page.kind != Kind::Reference || view.kind != Kind::Name) return std::nullopt;
        LinkTarget found{page.reference, view.text, {}};
        for (std::size_t i = 2; i < dest->items.size(); ++i) found.numbers.push_back(NumberOf(dest->items[i]));
        return found;
    }

    // An array's items, the references of an array of references only among them.
    static std::vector<TokenValue> itemsOf(const TokenValue& array)
    {
        if (array.kind != Kind::References) return array.kind == Kind::Array ? array.items : std::vector<TokenValue>{};
        std::vector<TokenValue> items(array.references.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].kind = Kind::Reference;
            items[i].reference = array.references[i];
        }
        return items;
    }

    Node nodeOf(const TokenValue& dictionary)
    {
        Node node;
        if (const TokenValue* entry = Entry(dictionary, "/Names")) {
            const TokenValue pairs = resolved(*entry);
            if (pairs.kind == Kind::Array || pairs.kind == Kind::References) {
                const std::vector<TokenValue> items = itemsOf(pairs);
                for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
                    const TokenValue key = resolved(items[i]);
                    if (key.kind != Kind::String) continue;
                    NamedValue named{QPDFObjectHandle::newString(key.text).getUTF8Value(), items[i + 1].reference};
                    if (items[i + 1].kind != Kind::Reference) {
                        named.direct = static_cast<std::uint32_t>(direct_.size());
                        direct_.push_back(items[i + 1]);
                    }
                    node.names.push_back(std::move(named));
                }
                return node;
            }
        }
        if (const TokenValue* entry = Entry(dictionary, "/Kids"))
            for (const TokenValue& kid : itemsOf(resolved(*entry)))
                if (kid.kind == Kind::Reference) node.kids.push_back(kid.reference);
        return node;
    }

    void readTree(const TokenValue& tree)
    {
        // Every node once, level by level, each level in the order the file holds its
        // nodes; then the names in the tree's order, as a reader walking it meets them.
        std::map<QPDFObjGen, Node> nodes;
        Node top;
        if (tree.kind == Kind::Reference)
            top.kids.push_back(tree.reference);
        else if (tree.kind == Kind::Dictionary)
            top = nodeOf(tree);
        else
            return;
        std::vector<QPDFObjGen> level = top.kids;
        while (!level.empty()) {
            level = inFileOrder(std::move(level));
            std::vector<QPDFObjGen> next;
            for (const QPDFObjGen id : level) {
                if (nodes.count(id)) continue;
                Node node = nodeOf(objects_.object(id));
                next.insert(next.end(), node.kids.begin(), node.kids.end());
                nodes.emplace(id, std::move(node));
            }
            level = std::move(next);
        }
        std::set<QPDFObjGen> walked;
        std::vector<QPDFObjGen> toWalk;
        auto take = [&](Node& node) {
            for (NamedValue& named : node.names)
                if (!table_.byString.count(named.name)) table_.byString.emplace(std::move(named.name), destination(named));
            node.names = {};
            // The first child is walked next.
            toWalk.insert(toWalk.end(), node.kids.rbegin(), node.kids.rend());
        };
        take(top);
        while (!toWalk.empty()) {
            const QPDFObjGen id = toWalk.back();
            toWalk.pop_back();
            if (walked.insert(id).second) take(nodes.at(id));
        }
    }

    // Objects in the order the file holds them.
    std::vector<QPDFObjGen> inFileOrder(std::vector<QPDFObjGen> ids) const
    {
        std::vector<std::pair<std::pair<int, int>, QPDFObjGen>> placed;
        placed.reserve(ids.size());
        for (const QPDFObjGen id : ids) placed.emplace_back(objects_.place(id), id);
        std::sort(placed.begin(), placed.end());
        for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = placed[i].second;
        return ids;
    }

    void readLater()
    {
        // Each object once, however many names name it.
        std::vector<std::tuple<std::pair<int, int>, QPDFObjGen, DestinationTable::Index>> placed;
        placed.reserve(later_.size());
        for (const auto& [id, index] : later_) placed.emplace_back(objects_.place(id), id, index);
        later_ = {};
        std::sort(placed.begin(), placed.end());
        std::optional<LinkTarget> found;
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const auto& [place, id, index] = placed[i];
            if (i == 0 || std::get<1>(placed[i - 1]) != id) found = target(objects_.object(id));
            table_.set(index, found);
        }
    }

    TokenObjects objects_;
    DestinationTable table_;
    std::vector<std::pair<QPDFObjGen, DestinationTable::Index>> later_;
    // The destinations the tree's nodes hold in place (NamedValue).
    std::vector<TokenValue> direct_;
};

}  // namespace

DestinationTable ReadDestinationsByTokens(QPDF& file, std::shared_ptr<InputSource> input)
{
    return Reader(file, std::move(input)).read();
}

}  // namespace velmora::pdi
