#include "pdf/import/PageTree.h"

#include <algorithm>
#include <set>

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

QPDFObjectHandle RootOf(QPDF& file)
{
    return file.getRoot().getKey("/Pages");
}

// The object a dictionary's /Parent names, as qpdf follows it looking for an inherited
// attribute; nothing when it has none. The parent itself is not read: a page's parent
// may be a node of every page, whose list of children is read again after each release.
std::optional<QPDFObjGen> ParentOf(QPDFObjectHandle& dictionary)
{
    QPDFObjectHandle parent = dictionary.getKey("/Parent");
    if (parent.isIndirect()) return parent.getObjGen();
    if (parent.isNull()) return std::nullopt;
    return parent.getObjGen();
}

}  // namespace

std::optional<int> PageTreeDepth(QPDF& file, int limit)
{
    // Each level on the stack: a node and the index of its next child to look at.
    struct Level {
        QPDFObjectHandle kids;
        int next = 0;
    };
    std::set<QPDFObjGen> seen;
    std::vector<Level> path;
    auto enter = [&](QPDFObjectHandle node) {
        if (node.isIndirect() && !seen.insert(node.getObjGen()).second) return true;
        QPDFObjectHandle kids = node.isDictionary() ? node.getKey("/Kids") : QPDFObjectHandle();
        if (!kids.isArray()) return true;  // a page, or what qpdf takes for one
        if (static_cast<int>(path.size()) >= limit) return false;
        path.push_back({kids, 0});
        return true;
    };
    int deepest = 0;
    if (!enter(RootOf(file))) return std::nullopt;
    while (!path.empty()) {
        deepest = std::max(deepest, static_cast<int>(path.size()));
        Level& level = path.back();
        if (level.next >= level.kids.getArrayNItems()) {
            path.pop_back();
            continue;
        }
        if (!enter(level.kids.getArrayItem(level.next++))) return std::nullopt;
    }
    return deepest;
}

long long MostPagesHeld(long long fileSize, long long objects)
{
    return std::max(fileSize / kLeastBytesPerPage, objects);
}

void CutPageTreeLoops(QPDF& file)
{
    // qpdf goes down into any child that has /Kids, and knows a node by its object.
    const auto isNode = [](QPDFObjectHandle& kid) { return kid.isDictionary() && kid.hasKey("/Kids"); };
    std::set<QPDFObjGen> met;
    std::vector<QPDFObjectHandle> toRead;
    QPDFObjectHandle root = RootOf(file);
    if (!isNode(root)) return;
    met.insert(root.getObjGen());
    toRead.push_back(root);
    while (!toRead.empty()) {
        QPDFObjectHandle kids = toRead.back().getKey("/Kids");
        toRead.pop_back();
        if (!kids.isArray()) continue;
        for (int i = 0; i < kids.getArrayNItems();) {
            QPDFObjectHandle kid = kids.getArrayItem(i);
            if (!isNode(kid)) {
                ++i;
                continue;
            }
            if (!kid.isIndirect()) {
                kid = file.makeIndirectObject(kid);
                kids.setArrayItem(i, kid);
            }
            if (!met.insert(kid.getObjGen()).second) {
                kids.eraseItem(i);
                continue;
            }
            toRead.push_back(kid);
            ++i;
        }
    }
}

long long ListedPages(QPDF& file, long long most)
{
    // Each level on the stack: a node, the index of its next child to look at, and the
    // pages found below it so far.
    struct Level {
        QPDFObjectHandle kids;
        int next = 0;
        std::optional<QPDFObjGen> id;
        long long pages = 0;
    };
    const auto add = [most](long long a, long long b) { return std::min(most + 1, a + b); };
    // The pages below each node read, by object: a node listed again adds them again.
    std::map<QPDFObjGen, long long> counted;
    std::set<QPDFObjGen> onPath;
    std::vector<Level> path;
    long long total = 0;
    // The pages a child stands for when known without going down; else it is entered.
    const auto enter = [&](QPDFObjectHandle node) -> std::optional<long long> {
        std::optional<QPDFObjGen> id;
        if (node.isIndirect()) {
            id = node.getObjGen();
            if (auto known = counted.find(*id); known != counted.end()) return known->second;
            if (onPath.count(*id)) return 0;  // a loop, cut before the walk
        }
        if (!node.isDictionary()) return 0;  // dropped by qpdf's walk
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (!kids.isArray()) return 1;  // a page, or what qpdf takes for one
        if (id) onPath.insert(*id);
        path.push_back({kids, 0, id, 0});
        return std::nullopt;
    };
    const auto found = [&](long long pages) {
        if (path.empty())
            total = add(total, pages);
        else
            path.back().pages = add(path.back().pages, pages);
    };
    if (auto pages = enter(RootOf(file))) found(*pages);
    while (!path.empty() && total <= most) {
        Level& level = path.back();
        if (level.next < level.kids.getArrayNItems() && level.pages <= most) {
            if (auto pages = enter(level.kids.getArrayItem(level.next++))) found(*pages);
            continue;
        }
        const Level done = path.back();
        path.pop_back();
        if (done.id) {
            onPath.erase(*done.id);
            counted[*done.id] = done.pages;
        }
        found(done.pages);
    }
    return total;
}

namespace {

// The nodes as qpdf's objects of a parse give them.
class ParsedNodes : public PageTreeNodes {
public:
    explicit ParsedNodes(PageTreeFile& file) : file_(file) {}

    QPDFObjGen root() override { return RootOf(file_.file()).getObjGen(); }

    std::optional<NodeEntries> node(QPDFObjGen id, bool root) override
    {
        id_ = id;
        root_ = root;
        node_ = find();
        QPDFObjectHandle count = node_.getKey("/Count");
        kids_ = node_.getKey("/Kids");
        if (!node_.isDictionary() || !count.isInteger() || !kids_.isArray()) return std::nullopt;
        const bool inheritable = std::any_of(std::begin(kInheritableAttributes), std::end(kInheritableAttributes),
                                             [&](const char* key) { return !node_.getKey(key).isNull(); });
        // A direct root cannot be found again in a new parse: its children are read in one.
        resumable_ = node_.isIndirect();
        return NodeEntries{count.getIntValue(), kids_.getArrayNItems(), ParentOf(node_), inheritable};
    }

    std::optional<QPDFObjGen> childReference(int i) override
    {
        QPDFObjectHandle kid = kids_.getArrayItem(i);
        if (!kid.isIndirect()) return std::nullopt;
        return kid.getObjGen();
    }

    ChildEntries child(int i) override
    {
        QPDFObjectHandle kid = kids_.getArrayItem(i);
        return ChildEntries{PagesOfKid(kid), kid.isDictionaryOfType("/Page"), kid.isIndirect(), kid.getObjGen()};
    }

    bool isPage(QPDFObjGen id) override
    {
        const bool page = file_.file().getObject(id).isDictionaryOfType("/Page");
        // Checking every page of a long file parses it all: the parse may be let go
        // between them, as between the children of a wide node.
        file_.childRead();
        return page;
    }

    void childCounted() override
    {
        // The file is the same at every parse (the source sees to it): so is the node.
        if (resumable_ && file_.childRead()) {
            kids_ = find().getKey("/Kids");
            kids_.getArrayNItems();  // read now, before the next child
            file_.nodeReadAgain();
        }
    }

private:
    QPDFObjectHandle find() { return root_ ? RootOf(file_.file()) : file_.file().getObject(id_); }

    PageTreeFile& file_;
    QPDFObjGen id_;
    bool root_ = false;
    bool resumable_ = false;
    QPDFObjectHandle node_;
    QPDFObjectHandle kids_;
};

}  // namespace

const CountedPageTree::Node& CountedPageTree::learn(PageTreeNodes& nodes, QPDFObjGen id, bool root)
{
    auto [it, added] = nodes_.try_emplace(id);
    if (!added) return it->second;
    const std::optional<PageTreeNodes::NodeEntries> node = nodes.node(id, root);
    if (!node) return it->second;
    it->second.parent = node->parent;
    it->second.hasInheritableAttribute = node->hasInheritableAttribute;
    const long long claimed = node->count;
    if (claimed < 0) return it->second;
    const int children = node->children;
    if (claimed == children && claimed > 0 && !notLists_.count(id)) {
        // As many children as pages claimed, each named by reference: read as a list of
        // pages without reading any of them (a wide node holds a whole document's
        // pages); each is checked to be a page when it is found.
        std::vector<Kid> found;
        found.reserve(static_cast<size_t>(children));
        for (int i = 0; i < children; ++i) {
            const std::optional<QPDFObjGen> kid = nodes.childReference(i);
            // A child naming a node read (the node itself, or one above it: a loop) is
            // no page, and costs nothing to see.
            if (!kid || *kid == id || nodes_.count(*kid)) break;
            found.push_back({*kid, i, true});
        }
        if (static_cast<int>(found.size()) == children) {
            it->second.count = claimed;
            it->second.kids = std::move(found);
            it->second.listOfPages = true;
            return it->second;
        }
    }
    std::vector<Kid> found;
    bool indirect = true;
    long long sum = 0;
    for (int i = 0; i < children; ++i) {
        const PageTreeNodes::ChildEntries kid = nodes.child(i);
        const std::optional<long long> pages = kid.pages;
        if (!pages || *pages < 0 || *pages > claimed - sum) return it->second;
        indirect = indirect && kid.indirect;
        if (*pages > 0) found.push_back({kid.id, sum, kid.isPage});
        sum += *pages;
        nodes.childCounted();
    }
    if (sum != claimed) return it->second;
    it->second.count = claimed;
    if (indirect) it->second.kids = std::move(found);
    return it->second;
}

QPDFObjGen CountedPageTree::rootOf(PageTreeNodes& nodes)
{
    // Finding it again in a new parse would read the catalog, and the object stream
    // that holds it, for nothing.
    if (!root_) root_ = nodes.root();
    return *root_;
}

std::optional<long long> CountedPageTree::count(PageTreeFile& file, long long fileSize, long long objects)
{
    return count(file, fileSize, [objects] { return objects; });
}

std::optional<long long> CountedPageTree::count(PageTreeFile& file, long long fileSize,
                                                const std::function<long long()>& objects)
{
    ParsedNodes nodes(file);
    return count(nodes, fileSize, objects);
}

std::optional<long long> CountedPageTree::count(PageTreeNodes& nodes, long long fileSize,
                                                const std::function<long long()>& objects)
{
    // A larger claim than the file can hold (MostPagesHeld) is a lie, however consistent
    // the tree's root is with it.
    std::optional<long long> count = learn(nodes, rootOf(nodes), true).count;
    if (count && *count > fileSize / kLeastBytesPerPage && *count > objects()) return std::nullopt;
    return count;
}

std::optional<long long> CountedPageTree::firstUnfound(PageTreeFile& file, long long count)
{
    ParsedNodes nodes(file);
    return firstUnfound(nodes, count);
}

std::optional<long long> CountedPageTree::firstUnfound(PageTreeNodes& nodes, long long count)
{
    if (count <= kPagesCheckedOneByOne) return firstUnfoundOfAll(nodes);
    for (const long long index : {0LL, count - 1})
        if (!findable(nodes, index)) return index;
    return std::nullopt;
}

bool CountedPageTree::findable(PageTreeNodes& nodes, long long index)
{
    // The way page() goes down, the page's type read from `nodes`.
    QPDFObjGen node = rootOf(nodes);
    bool root = true;
    for (int depth = 0; depth < kDeepestSoundTree; ++depth) {
        const Node& learnt = learn(nodes, node, root);
        const std::optional<std::vector<Kid>>& kids = learnt.kids;
        if (!kids || kids->empty()) return false;
        auto kid = std::upper_bound(kids->begin(), kids->end(), index,
                                    [](long long i, const Kid& k) { return i < k.first; });
        if (kid == kids->begin()) return false;
        --kid;
        if (kid->isPage) {
            if (index != kid->first) return false;
            if (nodes.isPage(kid->id)) return true;
            if (!learnt.listOfPages) return false;
            notLists_.insert(node);
            nodes_.erase(node);
            --depth;
            continue;
        }
        index -= kid->first;
        node = kid->id;
        root = false;
    }
    return false;
}

std::optional<long long> CountedPageTree::firstUnfoundOfAll(PageTreeNodes& nodes)
{
    // The tree is gone through in the order of its pages, as page() would find them one
    // after another, each node read once however often it is listed.
    struct Level {
        QPDFObjGen id;
        size_t next = 0;
        long long first = 0;  // the index of its first page
    };
    std::set<QPDFObjGen> onPath;
    std::set<QPDFObjGen> allFound;
    std::vector<Level> path;
    // Reads a node as page() would on its way down; false when no page below it is found.
    const auto enter = [&](QPDFObjGen id, bool root, long long first) {
        // Round a loop page() goes as deep as any sound tree goes, and finds nothing.
        if (onPath.count(id) || static_cast<int>(path.size()) >= kDeepestSoundTree) return false;
        const Node* node = &learn(nodes, id, root);
        if (node->listOfPages) {
            for (const Kid& kid : *node->kids) {
                if (nodes.isPage(kid.id)) continue;
                // As page() does when it finds a child of such a node that is no page.
                notLists_.insert(id);
                nodes_.erase(id);
                node = &learn(nodes, id, root);
                break;
            }
        }
        if (!node->count || (*node->count > 0 && !node->kids)) return false;
        onPath.insert(id);
        path.push_back({id, 0, first});
        return true;
    };
    if (!enter(rootOf(nodes), true, 0)) return 0;
    while (!path.empty()) {
        const Level level = path.back();
        const std::optional<std::vector<Kid>>& kids = nodes_.at(level.id).kids;
        if (!kids || level.next >= kids->size()) {
            onPath.erase(level.id);
            allFound.insert(level.id);
            path.pop_back();
            continue;
        }
        const Kid kid = (*kids)[level.next];
        ++path.back().next;
        if (kid.isPage || allFound.count(kid.id)) continue;
        if (!enter(kid.id, false, level.first + kid.first)) return level.first + kid.first;
    }
    return std::nullopt;
}

std::optional<CountedPageTree::Found> CountedPageTree::page(PageTreeFile& file, long long index)
{
    if (index < 0) return std::nullopt;
    ParsedNodes nodes(file);
    QPDFObjGen node = rootOf(nodes);
    bool root = true;
    // Whether the nodes so far give nothing to inherit and each names the one above it
    // as its /Parent (the root none).
    bool inheritsNothing = true;
    std::optional<QPDFObjGen> above;
    for (int depth = 0; depth < kDeepestSoundTree; ++depth) {
        const Node& learnt = learn(nodes, node, root);
        const bool inheritsNothingAbove = inheritsNothing;
        const std::optional<QPDFObjGen> nodeAbove = above;
        const long long indexBelow = index;
        inheritsNothing = inheritsNothing && !learnt.hasInheritableAttribute && learnt.parent == above;
        above = node;
        const std::optional<std::vector<Kid>>& kids = learnt.kids;
        if (!kids || kids->empty()) return std::nullopt;
        // The last child whose first page is at or before the index.
        auto kid = std::upper_bound(kids->begin(), kids->end(), index,
                                    [](long long i, const Kid& k) { return i < k.first; });
        if (kid == kids->begin()) return std::nullopt;
        --kid;
        index -= kid->first;
        if (kid->isPage) {
            if (index != 0) return std::nullopt;
            QPDFObjectHandle page = file.file().getObject(kid->id);
            if (!page.isDictionaryOfType("/Page")) {
                if (!learnt.listOfPages) return std::nullopt;
                // A node read as a list of pages took each child for one: it is read
                // again child by child, as any other node.
                notLists_.insert(node);
                nodes_.erase(node);
                inheritsNothing = inheritsNothingAbove;
                above = nodeAbove;
                index = indexBelow;
                --depth;
                continue;
            }
            // Without a /Parent the page looks no further than itself.
            const std::optional<QPDFObjGen> parent = ParentOf(page);
            return Found{page, !parent || (inheritsNothing && parent == above)};
        }
        node = kid->id;
        root = false;
    }
    return std::nullopt;
}

}  // namespace velmora::pdi
