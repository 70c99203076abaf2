// Reading a source's page tree by the counts its nodes claim, without visiting every
// page: a node's claim is believed only when its children confirm it (each child a
// page, or a node whose own count is a number, the counts adding up to the claim).
// Anything else is left to qpdf's walk of the whole tree, which repairs what it can.
#pragma once
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>
#include <optional>
#include <vector>

namespace velmora::pdi {

// The page count the tree's root claims when its children confirm it and a file of
// `fileSize` bytes can hold that many pages.
std::optional<long long> ConfirmedPageCount(QPDFObjectHandle root, long long fileSize);

// Finds pages through the counts of the nodes above them. What it learnt of a node is
// kept by object number, so it holds for any parse of the same file; a page is found in
// a number of steps that grows with the tree's depth only, however wide its nodes are.
class CountedPageTree {
public:
    // Page n (from 0) of the tree below `root`, an object of `file`; nothing when a node
    // on the way does not confirm its count, or the tree is deeper than any sound one.
    std::optional<QPDFObjectHandle> page(QPDF& file, QPDFObjectHandle root, long long index);

private:
    struct Kid {
        QPDFObjGen id;
        long long first;  // the index of its first page below the node
        bool isPage;
    };
    // The children of a node whose count they confirm, else nothing.
    const std::optional<std::vector<Kid>>& kidsOf(QPDFObjectHandle& node);

    std::map<QPDFObjGen, std::optional<std::vector<Kid>>> nodes_;
};

}  // namespace velmora::pdi
