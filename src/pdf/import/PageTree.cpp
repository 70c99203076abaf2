#include "pdf/import/PageTree.h"

#include <algorithm>

namespace velmora::pdi {

namespace {

// A tree of 2^31 pages with two children per node is 31 deep.
constexpr int kDeepestSoundTree = 64;

// How many pages a child stands for: 1 for a page, its count for a node with a count,
// nothing for anything else.
std::optional<long long> PagesOfKid(QPDFObjectHandle& kid)
{
    if (kid.isDictionaryOfType("/Pages") && kid.getKey("/Count").isInteger()) return kid.getKey("/Count").getIntValue();
    if (kid.isDictionaryOfType("/Page")) return 1;
    return std::nullopt;
}

// The count a node claims when its children confirm it; `each` sees every child with
// the number of pages before it.
template <typename Each>
std::optional<long long> ConfirmedCount(QPDFObjectHandle& node, Each&& each)
{
    QPDFObjectHandle count = node.getKey("/Count");
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (!node.isDictionary() || !count.isInteger() || !kids.isArray()) return std::nullopt;
    const long long claimed = count.getIntValue();
    if (claimed < 0) return std::nullopt;
    long long sum = 0;
    for (int i = 0; i < kids.getArrayNItems(); ++i) {
        QPDFObjectHandle kid = kids.getArrayItem(i);
        std::optional<long long> pages = PagesOfKid(kid);
        if (!pages || *pages < 0) return std::nullopt;
        if (*pages > claimed - sum) return std::nullopt;
        each(kid, sum, *pages);
        sum += *pages;
    }
    if (sum != claimed) return std::nullopt;
    return claimed;
}

}  // namespace

std::optional<long long> ConfirmedPageCount(QPDFObjectHandle root, long long fileSize)
{
    // Every page takes some bytes of the file: a larger claim is a lie, however
    // consistent the tree's root is with it.
    constexpr long long kLeastBytesPerPage = 16;
    std::optional<long long> count = ConfirmedCount(root, [](QPDFObjectHandle&, long long, long long) {});
    if (count && *count > fileSize / kLeastBytesPerPage) return std::nullopt;
    return count;
}

const std::optional<std::vector<CountedPageTree::Kid>>& CountedPageTree::kidsOf(QPDFObjectHandle& node)
{
    auto [it, added] = nodes_.try_emplace(node.getObjGen());
    if (added) {
        std::vector<Kid> kids;
        bool indirect = true;
        auto confirmed = ConfirmedCount(node, [&](QPDFObjectHandle& kid, long long first, long long pages) {
            indirect = indirect && kid.isIndirect();
            if (pages > 0) kids.push_back({kid.getObjGen(), first, kid.isDictionaryOfType("/Page")});
        });
        if (confirmed && indirect) it->second = std::move(kids);
    }
    return it->second;
}

std::optional<QPDFObjectHandle> CountedPageTree::page(QPDF& file, QPDFObjectHandle root, long long index)
{
    if (index < 0) return std::nullopt;
    QPDFObjectHandle node = root;
    for (int depth = 0; depth < kDeepestSoundTree; ++depth) {
        const std::optional<std::vector<Kid>>& kids = kidsOf(node);
        if (!kids || kids->empty()) return std::nullopt;
        // The last child whose first page is at or before the index.
        auto kid = std::upper_bound(kids->begin(), kids->end(), index,
                                    [](long long i, const Kid& k) { return i < k.first; });
        if (kid == kids->begin()) return std::nullopt;
        --kid;
        QPDFObjectHandle next = file.getObject(kid->id);
        index -= kid->first;
        if (kid->isPage) {
            if (index != 0) return std::nullopt;
            return next;
        }
        node = next;
    }
    return std::nullopt;
}

}  // namespace velmora::pdi
