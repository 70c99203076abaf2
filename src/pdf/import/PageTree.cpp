#include "pdf/import/PageTree.h"

namespace velmora::pdi {

namespace {

// A tree of 2^31 pages with two children per node is 31 deep.
constexpr int kDeepestSoundTree = 64;

// The count a node claims when its children confirm it.
std::optional<long long> ConfirmedCount(QPDFObjectHandle& node)
{
    QPDFObjectHandle count = node.getKey("/Count");
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (!node.isDictionary() || !count.isInteger() || !kids.isArray()) return std::nullopt;
    const long long claimed = count.getIntValue();
    if (claimed < 0) return std::nullopt;
    long long sum = 0;
    for (int i = 0; i < kids.getArrayNItems(); ++i) {
        QPDFObjectHandle kid = kids.getArrayItem(i);
        if (kid.isDictionaryOfType("/Pages") && kid.getKey("/Count").isInteger())
            sum += kid.getKey("/Count").getIntValue();
        else if (kid.isDictionaryOfType("/Page"))
            sum += 1;
        else
            return std::nullopt;
        if (sum > claimed) return std::nullopt;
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
    std::optional<long long> count = ConfirmedCount(root);
    if (count && *count * kLeastBytesPerPage > fileSize) return std::nullopt;
    return count;
}

std::optional<QPDFObjectHandle> CountedPage(QPDFObjectHandle root, long long index)
{
    QPDFObjectHandle node = root;
    for (int depth = 0; depth < kDeepestSoundTree; ++depth) {
        std::optional<long long> count = ConfirmedCount(node);
        if (!count || index < 0 || index >= *count) return std::nullopt;
        QPDFObjectHandle kids = node.getKey("/Kids");
        for (int i = 0; i < kids.getArrayNItems(); ++i) {
            QPDFObjectHandle kid = kids.getArrayItem(i);
            if (kid.isDictionaryOfType("/Page")) {
                if (index == 0) return kid;
                index -= 1;
                continue;
            }
            const long long below = kid.getKey("/Count").getIntValue();
            if (index < below) {
                node = kid;
                break;
            }
            index -= below;
        }
    }
    return std::nullopt;
}

}  // namespace velmora::pdi
