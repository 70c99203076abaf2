#include "pdf/import/NamedDestinations.h"

#include <algorithm>
#include <unordered_set>

#include "pdf/import/SourceFileInput.h"

namespace velmora::pdi {

using velmora::pdf::LinkTarget;

namespace {

std::uint64_t KeyOf(QPDFObjGen id)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(id.getObj())) << 32) |
           static_cast<std::uint32_t>(id.getGen());
}

}  // namespace

std::optional<LinkTarget> ExplicitTarget(QPDFObjectHandle dest)
{
    if (dest.isDictionary()) dest = dest.getKey("/D");
    if (!dest.isArray() || dest.getArrayNItems() < 2) return std::nullopt;
    QPDFObjectHandle page = dest.getArrayItem(0);
    QPDFObjectHandle view = dest.getArrayItem(1);
    // A page given by its number is how links into other files name theirs.
    if (!page.isIndirect() || !view.isName()) return std::nullopt;
    LinkTarget target{page.getObjGen(), view.getName(), {}};
    for (int i = 2; i < dest.getArrayNItems(); ++i) {
        QPDFObjectHandle number = dest.getArrayItem(i);
        target.numbers.push_back(number.isNumber() ? std::optional<double>(number.getNumericValue()) : std::nullopt);
    }
    return target;
}

NamedDestinations::NamedDestinations(File& file)
{
    try {
        table_ = ReadDestinationsByTokens(file.file(), file.input());
        table_.finished();
        byTokens_ = true;
        return;
    } catch (const SourceFileError&) {
        throw;
    } catch (const std::exception&) {
        // Left to qpdf (UnusualObject), or refused by it where this reading asked it
        // for an object stream: read through qpdf's objects, as it repairs or refuses.
        table_ = DestinationTable();
    }
    readThroughQpdf(file);
    table_.finished();
}

void NamedDestinations::readThroughQpdf(File& file)
{
    std::vector<std::pair<QPDFObjGen, Index>> later;
    // The tree's root by its number; none (0) where it is written in the catalog.
    std::optional<QPDFObjGen> treeRoot;
    {
        QPDFObjectHandle root = file.file().getRoot();
        QPDFObjectHandle dests = root.getKey("/Dests");
        if (dests.isDictionary())
            for (auto& [name, dest] : dests.ditems())
                if (!table_.byName.count(name)) table_.byName.emplace(name, destination(dest, later));
        QPDFObjectHandle names = root.getKey("/Names");
        QPDFObjectHandle tree = names.isDictionary() ? names.getKey("/Dests") : QPDFObjectHandle::newNull();
        if (tree.isIndirect())
            treeRoot = tree.getObjGen();
        else if (tree.isDictionary())
            treeRoot = QPDFObjGen();
    }
    if (treeRoot) readTree(file, *treeRoot, later);
    // In the order of their numbers: the object streams that hold them are read one
    // after another, each once between two releases.
    std::stable_sort(later.begin(), later.end(),
                     [](const auto& a, const auto& b) { return KeyOf(a.first) < KeyOf(b.first); });
    for (const auto& [id, index] : later) {
        table_.set(index, ExplicitTarget(file.file().getObject(id)));
        file.objectRead();
    }
}

NamedDestinations::Index NamedDestinations::destination(QPDFObjectHandle value,
                                                        std::vector<std::pair<QPDFObjGen, Index>>& later)
{
    const Index index = table_.add();
    if (value.isIndirect())
        later.emplace_back(value.getObjGen(), index);
    else
        table_.set(index, ExplicitTarget(value));
    return index;
}

void NamedDestinations::readTree(File& file, QPDFObjGen root, std::vector<std::pair<QPDFObjGen, Index>>& later)
{
    // Read as it is, node by node in the tree's order: a damaged tree is not repaired
    // into the source. The links to names it does not give are left out as any link
    // whose page the output lacks, and the pages themselves are sound.
    std::vector<QPDFObjGen> toRead;
    std::unordered_set<std::uint64_t> read;
    auto readNode = [&](QPDFObjectHandle node) {
        if (!node.isDictionary()) return;
        QPDFObjectHandle pairs = node.getKey("/Names");
        if (pairs.isArray()) {
            const int items = pairs.getArrayNItems();
            for (int i = 0; i + 1 < items; i += 2) {
                QPDFObjectHandle key = pairs.getArrayItem(i);
                if (!key.isString()) continue;
                std::string text = key.getUTF8Value();
                if (!table_.byString.count(text)) table_.byString.emplace(std::move(text), destination(pairs.getArrayItem(i + 1), later));
            }
            return;
        }
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray()) return;
        // Children are references; the first is read next.
        for (int i = kids.getArrayNItems() - 1; i >= 0; --i) {
            QPDFObjectHandle kid = kids.getArrayItem(i);
            if (kid.isIndirect()) toRead.push_back(kid.getObjGen());
        }
    };
    try {
        if (root.isIndirect()) {
            toRead.push_back(root);
        } else {
            readNode(file.file().getRoot().getKey("/Names").getKey("/Dests"));
            file.objectRead();
        }
        while (!toRead.empty()) {
            const QPDFObjGen id = toRead.back();
            toRead.pop_back();
            if (!read.insert(KeyOf(id)).second) continue;  // a loop
            readNode(file.file().getObject(id));
            file.objectRead();
        }
    } catch (const SourceFileError&) {
        throw;
    } catch (const std::exception&) {
    }
}

std::optional<LinkTarget> NamedDestinations::find(const DestinationName& name) const
{
    const std::optional<Index> found = table_.find(name.isName, name.text);
    if (!found) return std::nullopt;
    return table_.target(*found);
}

}  // namespace velmora::pdi
