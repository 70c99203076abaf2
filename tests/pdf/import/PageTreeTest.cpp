#include "support/TempDir.h"

#include "pdf/import/PageTree.h"
#include "pdf/import/SourcePage.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using velmora::pdi::CountedPageTree;
using velmora::pdi::PageTreeFile;

namespace {

// A page tree in memory, read in one parse: pages are numbered by /Marker from 0 in the
// order a walk of the tree meets them. The root is set with root().
class Tree : public PageTreeFile {
public:
    Tree() { qpdf_.emptyPDF(); }

    QPDF& file() override { return qpdf_; }
    bool childRead() override { return false; }
    void nodeReadAgain() override {}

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

    QPDFObjectHandle root(QPDFObjectHandle root)
    {
        qpdf_.getRoot().replaceKey("/Pages", root);
        return root;
    }

private:
    QPDF qpdf_;
    int pages_ = 0;
};

// The tree of a file, let go after every child read and read again at the next use, as
// a source lets go of a wide node's children.
class RereadTree : public PageTreeFile {
public:
    explicit RereadTree(std::string path) : path_(std::move(path)) {}

    QPDF& file() override
    {
        if (!qpdf_) {
            qpdf_ = std::make_unique<QPDF>();
            qpdf_->processFile(path_.c_str());
            ++reads_;
        }
        return *qpdf_;
    }
    bool childRead() override
    {
        qpdf_.reset();
        return true;
    }
    void nodeReadAgain() override {}
    int reads() const { return reads_; }

private:
    std::string path_;
    std::unique_ptr<QPDF> qpdf_;
    int reads_ = 0;
};

// The markers the counts lead to for indexes -1 .. count, -1 where it finds nothing.
std::vector<long long> Found(PageTreeFile& tree, long long count)
{
    CountedPageTree pages;
    std::vector<long long> found;
    for (long long i = -1; i <= count; ++i) {
        auto page = pages.page(tree, i);
        found.push_back(page ? page->page.getKey("/Marker").getIntValue() : -1);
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
        // As many children as pages, yet one child a node: read child by child.
        {"a node among as many children as pages",
         [](Tree& t) {
             auto a = t.page();
             return t.node({a, t.node({t.page()})});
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
        // Children whose counts add up past the largest number, back round to the claim.
        {"counts that would overflow",
         [](Tree& t) {
             constexpr long long kHuge = 1LL << 62;
             return t.node({t.node({}, kHuge), t.node({}, kHuge), t.node({}, kHuge), t.node({}, kHuge), t.page()}, 1);
         },
         std::nullopt, {-1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        tree.root(c.build(tree));
        EXPECT_EQ(CountedPageTree().count(tree, 1 << 20), c.count);
        EXPECT_EQ(Found(tree, 5), c.found);
        // Of the pages a count claims, the first found nothing for is the one told.
        if (c.count) {
            std::optional<long long> unfound;
            for (long long i = *c.count - 1; i >= 0; --i)
                if (c.found[static_cast<size_t>(i + 1)] < 0) unfound = i;
            EXPECT_EQ(CountedPageTree().firstUnfound(tree, *c.count), unfound);
        }
    }
}

TEST(PageTree, ALoopOrAFileTooSmallForTheCountFindsNothing)
{
    Tree tree;
    QPDFObjectHandle inner = tree.node({tree.page()});
    QPDFObjectHandle root = tree.root(tree.node({inner}));
    // The inner node's only kid becomes the root: every node confirms one page.
    inner.replaceKey("/Kids", QPDFObjectHandle::newArray({root}));
    EXPECT_EQ(CountedPageTree().count(tree, 1 << 20), 1);
    EXPECT_EQ(CountedPageTree().page(tree, 0), std::nullopt);
    EXPECT_EQ(CountedPageTree().firstUnfound(tree, 1), 0);
    // Cut, the loop leaves qpdf's walk nothing to refuse and no page to find.
    velmora::pdi::CutPageTreeLoops(tree.file());
    EXPECT_TRUE(tree.file().getAllPages().empty());

    Tree flat;
    flat.root(flat.node({flat.page(), flat.page()}));
    EXPECT_EQ(CountedPageTree().count(flat, 32), 2);
    EXPECT_EQ(CountedPageTree().count(flat, 31), std::nullopt);
}

// A list of more pages than are checked one by one: the pages at its ends are looked
// for, and a child naming a node read is no page wherever it lies.
TEST(PageTree, ALongListIsCheckedAtItsEndsAndForLoops)
{
    const int pages = static_cast<int>(CountedPageTree::kPagesCheckedOneByOne) + 8;
    struct Case {
        const char* name;
        int at;         // where the odd child goes among the pages
        bool toRoot;    // the root itself, else a node whose only child is itself
        std::optional<long long> count;
        std::optional<long long> unfound;
    };
    const Case cases[] = {
        {"a node that is its own child, last", pages - 1, false, pages, pages - 1},
        {"a node that is its own child, first", 0, false, pages, 0},
        {"the root, among the pages", pages / 2, true, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        std::vector<QPDFObjectHandle> kids;
        for (int i = 0; i < pages; ++i)
            kids.push_back(tree.page());
        QPDFObjectHandle odd = tree.node({}, 1);
        odd.replaceKey("/Kids", QPDFObjectHandle::newArray({odd}));
        kids[static_cast<size_t>(c.at)] = odd;
        QPDFObjectHandle root = tree.root(tree.node(kids, pages));
        if (c.toRoot) root.getKey("/Kids").setArrayItem(c.at, root);
        CountedPageTree counted;
        EXPECT_EQ(counted.count(tree, 1 << 20), c.count);
        if (c.count) EXPECT_EQ(counted.firstUnfound(tree, *c.count), c.unfound);
    }
}

TEST(PageTree, AWalkLetGoBetweenChildrenGoesOnWhereItWas)
{
    velmora::test::TempDir dir;
    const auto path = dir / "tree.pdf";
    Tree tree;
    auto first = tree.page();
    auto inner = tree.node({tree.node({tree.page(), tree.page()}), tree.page()});
    tree.root(tree.node({first, inner, tree.page(), tree.page()}));
    QPDFWriter writer(tree.file(), path.c_str());
    writer.setStaticID(true);
    writer.write();

    RereadTree file(path.string());
    EXPECT_EQ(CountedPageTree().count(file, 1 << 20), 6);
    EXPECT_EQ(Found(file, 6), (std::vector<long long>{-1, 0, 1, 2, 3, 4, 5, -1}));
    EXPECT_GT(file.reads(), 6) << "the walk was never let go";
}

TEST(PageTree, APageIsReadAloneOnlyWhenNothingAboveItCouldBeInherited)
{
    // Built as flat pages below one inner node: 0 below the root, 1 and 2 below the
    // inner node, 3 below the root.
    struct Case {
        const char* name;
        std::function<void(QPDFObjectHandle root, QPDFObjectHandle inner, std::vector<QPDFObjectHandle>& pages)> change;
        std::vector<bool> inheritsNothing;
    };
    const Case cases[] = {
        {"no attributes above", [](auto, auto, auto&) {}, {true, true, true, true}},
        {"the inner node turns its pages",
         [](auto, QPDFObjectHandle inner, auto&) { inner.replaceKey("/Rotate", QPDFObjectHandle::newInteger(90)); },
         {true, false, false, true}},
        {"the root gives resources",
         [](QPDFObjectHandle root, auto, auto&) { root.replaceKey("/Resources", QPDFObjectHandle::newDictionary()); },
         {false, false, false, false}},
        {"a null attribute is none", [](QPDFObjectHandle root, auto, auto&) {
             root.replaceKey("/MediaBox", QPDFObjectHandle::newNull());
         }, {true, true, true, true}},
        // What qpdf would look up is not the way the counts led.
        {"a page names another parent",
         [](QPDFObjectHandle root, auto, auto& pages) { pages[1].replaceKey("/Parent", root); },
         {true, false, true, true}},
        {"the root has a parent",
         [](QPDFObjectHandle root, QPDFObjectHandle inner, auto&) { root.replaceKey("/Parent", inner); },
         {false, false, false, false}},
        {"a page without a parent looks no further",
         [](QPDFObjectHandle root, auto, auto& pages) {
             root.replaceKey("/CropBox", QPDFObjectHandle::parse("[0 0 10 10]"));
             pages[3].removeKey("/Parent");
         },
         {false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tree tree;
        std::vector<QPDFObjectHandle> pages{tree.page()};
        QPDFObjectHandle inner = tree.node({tree.page(), tree.page()});
        pages.push_back(inner.getKey("/Kids").getArrayItem(0));
        pages.push_back(inner.getKey("/Kids").getArrayItem(1));
        pages.push_back(tree.page());
        QPDFObjectHandle root = tree.root(tree.node({pages[0], inner, pages[3]}));
        c.change(root, inner, pages);
        CountedPageTree counted;
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("page " + std::to_string(i));
            auto found = counted.page(tree, i);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->inheritsNothing, c.inheritsNothing[static_cast<size_t>(i)]);
            // Read alone or not, the page's attributes are what qpdf finds for it.
            velmora::pdi::SourcePage page{QPDFPageObjectHelper(found->page), found->inheritsNothing};
            for (const char* key : {"/Resources", "/MediaBox", "/CropBox", "/Rotate"})
                EXPECT_EQ(page.attribute(key).unparse(),
                          QPDFPageObjectHelper(found->page).getAttribute(key, false).unparse())
                    << key;
        }
    }
}
