// Reading a source's page tree by the counts its nodes claim, without visiting every
// page: a node's claim is believed only when its children confirm it (each child a
// page, or a node whose own count is a number, the counts adding up to the claim).
// Anything else is left to qpdf's walk of the whole tree, which repairs what it can.
#pragma once
#include <qpdf/QPDFObjectHandle.hh>

#include <optional>

namespace velmora::pdi {

// The page count the tree's root claims when its children confirm it and a file of
// `fileSize` bytes can hold that many pages.
std::optional<long long> ConfirmedPageCount(QPDFObjectHandle root, long long fileSize);

// Page n (from 0) reached from the root through nodes whose children confirm their
// counts; nothing when a node on the way does not, or the tree is deeper than any
// sound one.
std::optional<QPDFObjectHandle> CountedPage(QPDFObjectHandle root, long long index);

}  // namespace velmora::pdi
