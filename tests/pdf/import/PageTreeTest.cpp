#include "pdf/import/PageTree.h"

#include <qpdf/QPDF.hh>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using velmora::pdi::ConfirmedPageCount;
using velmora::pdi::CountedPageTree;

namespace {

// A page tree in memory: pages are numbered by /Marker from 0 in the order a walk of
// the tree meets them.
class Tree {
public:
    Tree() { qpdf_.emptyPDF(); }

    QPDFObjectHandle page()
    {
        auto page = QPDFObjectHandle::parse("<< /Type /Page /Marker " + std::to_string(pages_++) + " >>");
        return qpdf_.makeIndirectObject(page);
    }
    QPDFObjectHandle node(std::vector<QPDFObjectHandle> kids, long long count = -1)
    {
        long long sum = 0;
        for (auto& kid : kids)
            if (count < 0) sum += kid.isDictionaryOfType("/Page") ? 1 : kid.getKey("/Count").getIntValue();
        auto node = qpdf_.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Pages >>"));
        node.replaceKey("/Kids", QPDFObjectHandle::newArray(kids));
        node.replaceKey("/Count", QPDFObjectHandle::newInteger(count >= 0 ? count : sum));
        for (auto& kid : kids) kid.replaceKey("/Parent", node);
        return node;
    }

    QPDF& file() { return qpdf_; }

private:
    QPDF qpdf_;
    int pages_ = 0;
};

// The markers the counts lead to for indexes -1 .. count, -1 where it finds nothing.
std::vector<long long> Found(Tree& tree, QPDFObjectHandle root, long long count)
{
    CountedPageTree pages;
    std::vector<long long> found;
    for (long long i = -1; i <= count; ++i) {
        auto page = pages.page(tree.file(), root, i);
        found.push_back(page ? page->getKey("/Marker").getIntValue() : -1);
    }
    return found;
}

}  // namespace

TEST(PageTree, PagesAreFoundThroughCountsTheChildrenConfirm)
{
    struct Case {
        const char* name;
        std::function<QPDFObjectHandle(Tree&)> build;
        std::optional<long long> count;
        std::vector<long long> found;  // for indexes -1 .. 5
    };
    const Case cases[] = {
        {"flat", [](Tree& t) { return t.node({t.page(), t.page(), t.page()}); }, 3, {-1, 0, 1, 2, -1, -1, -1}},
        {"nested unevenly",
         [](Tree& t) {
             auto a = t.page();
             auto inner = t.node({t.node({t.page(), t.page()}), t.page()});
             return t.node({a, inner, t.page()});
         },
         5, {-1, 0, 1, 2, 3, 4, -1}},
        {"an empty node between pages",
         [](Tree& t) {
             auto a = t.page();
             auto empty = t.node({});
             return t.node({a, empty, t.page()});
         },
         2, {-1, 0, 1, -1, -1, -1, -1}},
        // A root claiming more than its children hold is not believed at all.
        {"root claims too many", [](Tree& t) { return t.node({t.page(), t.page()}, 3); }, std::nullopt,
         {-1, -1, -1, -1, -1, -1, -1}},
        // A node below that lies is found out on the way to its pages only.
        {"inner node claims too few",
         [](Tree& t) {
             auto a = t.page();
             return t.node({a, t.node({t.page(), t.page()}, 1)});
         },
         2, {-1, 0, -1, -1, -1, -1, -1}},
        {"a kid that is no page",
         [](Tree& t) {
             auto a = t.page();
             return t.node({a, QPDFObjectHandle::parse("<< /Marker 9 >>")}, 2);
         },
         std::nullopt, {-1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        QPDFObjectHandle root = c.build(tree);
        EXPECT_EQ(ConfirmedPageCount(root, 1 << 20), c.count);
        EXPECT_EQ(Found(tree, root, 5), c.found);
    }
}

TEST(PageTree, ALoopOrAFileTooSmallForTheCountFindsNothing)
{
    Tree tree;
    QPDFObjectHandle inner = tree.node({tree.page()});
    QPDFObjectHandle root = tree.node({inner});
    // The inner node's only kid becomes the root: every node confirms one page.
    inner.replaceKey("/Kids", QPDFObjectHandle::newArray({root}));
    EXPECT_EQ(ConfirmedPageCount(root, 1 << 20), 1);
    EXPECT_EQ(CountedPageTree().page(tree.file(), root, 0), std::nullopt);

    Tree flat;
    QPDFObjectHandle pages = flat.node({flat.page(), flat.page()});
    EXPECT_EQ(ConfirmedPageCount(pages, 32), 2);
    EXPECT_EQ(ConfirmedPageCount(pages, 31), std::nullopt);
}
