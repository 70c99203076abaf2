// Reading a source's page tree by the counts its nodes claim, without visiting every
// page: a node's claim is believed only when its children confirm it (each child a
// page, or a node whose own count is a number, the counts adding up to the claim), or
// when it has as many children as it claims pages, each an indirect object: then child
// i is taken for page i, and found to be one when that page is asked for (a child that
// is none has the node read child by child).
// Anything else is left to qpdf's walk of the whole tree, which repairs what it can.
#pragma once
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace velmora::pdi {

// The attributes a page inherits from the nodes above it when it has none of its own.
inline constexpr const char* kInheritableAttributes[] = {"/Resources", "/MediaBox", "/CropBox", "/Rotate"};

// Where the tree is read from: a parse of the file, which may be let go between two
// children of a node (confirming a wide node reads every child, and each child parsed
// stays in memory as long as the parse) and is read again by the next file().
class PageTreeFile {
public:
    virtual QPDF& file() = 0;
    // A child of a node was read; true when the parse was let go after it, which ends
    // every handle into it.
    virtual bool childRead() = 0;
    // The node whose children are read was read again in a new parse: it is held while
    // they are read, so what it took is no child's.
    virtual void nodeReadAgain() = 0;

protected:
    ~PageTreeFile() = default;
};

// Where the counts read the tree's nodes from: qpdf's objects of a parse (any
// PageTreeFile), or a lighter reading of the few objects a count needs.
class PageTreeNodes {
public:
    // What a node says of itself, its children unread.
    struct NodeEntries {
        long long count;  // its /Count
        int children;     // the entries of its /Kids
        // The node its /Parent names; nothing when it has none.
        std::optional<QPDFObjGen> parent;
        bool hasInheritableAttribute;
    };
    // What one child is, read.
    struct ChildEntries {
        // 1 for a page, its /Count for a node whose count is a number, nothing else.
        std::optional<long long> pages;
        bool isPage;
        bool indirect;
        QPDFObjGen id;
    };
    // The root's object (a direct root's is QPDFObjGen()).
    virtual QPDFObjGen root() = 0;
    // Reads node `id` (the root when `root`); nothing unless it is a dictionary with a
    // number for /Count and an array for /Kids.
    virtual std::optional<NodeEntries> node(QPDFObjGen id, bool root) = 0;
    // Child i of the node read last, by the object it names, without reading it;
    // nothing when the child is no reference.
    virtual std::optional<QPDFObjGen> childReference(int i) = 0;
    // Reads child i of the node read last.
    virtual ChildEntries child(int i) = 0;
    // Whether object `id` is a page (a dictionary of type /Page), as finding it checks.
    virtual bool isPage(QPDFObjGen id) = 0;
    // The child read last was counted (a parse may be let go after it).
    virtual void childCounted() {}

protected:
    ~PageTreeNodes() = default;
};

// qpdf walks the whole tree by recursion, one call deeper per level, on the caller's
// stack: a file whose tree is tens of thousands of levels deep ends the process. The
// deepest level of the tree, found without recursion and without following a node twice
// (qpdf refuses such a tree itself); nothing when it goes deeper than `limit`.
std::optional<int> PageTreeDepth(QPDF& file, int limit);

// Every page takes some bytes of the file, or at least an object of its own: a file of
// `fileSize` bytes and `objects` objects holds at most the larger of fileSize /
// kLeastBytesPerPage and `objects` pages.
inline constexpr long long kLeastBytesPerPage = 16;
long long MostPagesHeld(long long fileSize, long long objects);

// qpdf's walk of the whole tree refuses a tree that meets a node twice (a loop back up
// the tree, or a node listed twice) and ends with an error: every page after it is lost.
// Drops each such child from its node's list of children in `file`'s parse (the file is
// not changed), so the walk finds every page it can reach, and the pages below each node
// once. A direct node is made an object of its own first: qpdf takes any two for the
// same. Without recursion, each node read once.
void CutPageTreeLoops(QPDF& file);

// The pages qpdf's walk of the whole tree would find: a page listed twice counts twice
// (the walk makes a copy of it), and so does every page below a node listed twice. Found
// without recursion, reading each node once however often it is listed, so a tree that
// lists one page a million times costs one reading of its lists; the count stops a page
// past `most`.
long long ListedPages(QPDF& file, long long most);

// Finds pages through the counts of the nodes above them. What it learnt of a node is
// kept by object number, so it holds for any parse of the same file; a page is found in
// a number of steps that grows with the tree's depth only, however wide its nodes are.
// The root is the catalog's /Pages.
class CountedPageTree {
public:
    // The page count the root claims when its children confirm it and a file of
    // `fileSize` bytes, or of `objects` objects, can hold that many pages (compressed
    // object streams hold pages in a few bytes each).
    std::optional<long long> count(PageTreeFile& file, long long fileSize, long long objects = 0);
    // The same, the objects counted only when the file's size does not allow the claim.
    std::optional<long long> count(PageTreeFile& file, long long fileSize, const std::function<long long()>& objects);
    // The same, the nodes read from `nodes`.
    std::optional<long long> count(PageTreeNodes& nodes, long long fileSize, const std::function<long long()>& objects);
    struct Found {
        // An object of file.file() as it is on return.
        QPDFObjectHandle page;
        // The page's /Parent links lead up the way the counts led down, and no node on
        // that way has an inheritable attribute (/Resources, /MediaBox, /CropBox,
        // /Rotate): the page inherits nothing.
        bool inheritsNothing;
    };
    // Page n (from 0); nothing when a node on the way does not confirm its count, or
    // the tree is deeper than any sound one.
    std::optional<Found> page(PageTreeFile& file, long long index);
    // Of the `count` pages count() gave, the first (from 0) that page() finds nothing
    // for; nothing when it finds each: a count is shown only when it is the pages the
    // tools write. Up to kPagesCheckedOneByOne pages, every node and the type of every
    // child taken for a page are read, each once. Reading the type of each page of a
    // long file costs ten times the rest of its facts: beyond that, only the ways down
    // to the first and the last page are read (a loop back to a node read is found
    // wherever it lies, by learn(); another lie between them only by the tools).
    std::optional<long long> firstUnfound(PageTreeNodes& nodes, long long count);
    std::optional<long long> firstUnfound(PageTreeFile& file, long long count);
    static constexpr long long kPagesCheckedOneByOne = 256;

private:
    struct Kid {
        QPDFObjGen id;
        long long first;  // the index of its first page below the node
        bool isPage;
    };
    struct Node {
        std::optional<long long> count;  // confirmed by its children
        // Its children that hold pages, when it is confirmed and every child is an
        // indirect object.
        std::optional<std::vector<Kid>> kids;
        // The node its /Parent names; nothing when it has none.
        std::optional<QPDFObjGen> parent;
        bool hasInheritableAttribute = true;
        // Taken for a list of pages, its children unread.
        bool listOfPages = false;
    };
    // What the children of a node (the root when `root`, else object `id`) confirm.
    const Node& learn(PageTreeNodes& nodes, QPDFObjGen id, bool root);
    // firstUnfound, every page looked for.
    std::optional<long long> firstUnfoundOfAll(PageTreeNodes& nodes);
    // Whether page() finds page `index`, the nodes read from `nodes`.
    bool findable(PageTreeNodes& nodes, long long index);

    // The root's object (a direct root is none), found in the first parse.
    QPDFObjGen rootOf(PageTreeNodes& nodes);

    std::map<QPDFObjGen, Node> nodes_;
    // Nodes found not to be lists of pages, though as many children as pages.
    std::set<QPDFObjGen> notLists_;
    std::optional<QPDFObjGen> root_;
};

}  // namespace velmora::pdi
