// Counts a PDF file's links and those that land on one of its pages: a link lands when
// its destination (given in place, by a go-to action, or by a name looked up in the
// file's /Dests dictionary or name tree) is a page of the file's page tree.
//   bench_landing_links file.pdf   prints "<links> <landing>"
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdio>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The page a destination names, when it names one by its object.
std::optional<QPDFObjGen> PageOf(QPDFObjectHandle dest)
{
    // A dictionary destination, as a /Dests entry or a name tree value may be, holds its explicit
    // array under /D; an array is used as it stands.
    if (dest.isDictionary()) dest = dest.getKey("/D");
    // Only an indirect first item names a page object, so an empty array, or a page given as a
    // number, yields no page.
    if (dest.isArray() && dest.getArrayNItems() > 0 && dest.getArrayItem(0).isIndirect())
        return dest.getArrayItem(0).getObjGen();
    return std::nullopt;
}

// A nullopt value keeps a name that exists but names no page object, so looking it up finds an
// entry yet no target.
struct Names {
    std::map<std::string, std::optional<QPDFObjGen>> byName, byString;
};

Names ReadNames(QPDF& file)
{
    Names names;
    QPDFObjectHandle root = file.getRoot();
    QPDFObjectHandle old = root.getKey("/Dests");
    // Keys of the /Dests dictionary are names, looked up by a link's name destination.
    if (old.isDictionary())
        for (auto& [key, value] : old.ditems()) names.byName.emplace(key, PageOf(value));
    QPDFObjectHandle tree = root.getKey("/Names");
    // Without a /Names dictionary the walk starts from null and ends at once.
    tree = tree.isDictionary() ? tree.getKey("/Dests") : QPDFObjectHandle::newNull();
    std::set<QPDFObjGen> seen;
    std::vector<QPDFObjectHandle> todo{tree};
    while (!todo.empty()) {
        QPDFObjectHandle node = todo.back();
        todo.pop_back();
        // Each indirect node is visited once, so /Kids that loop back cannot make the walk run
        // forever.
        if (node.isIndirect() && !seen.insert(node.getObjGen()).second) continue;
        if (!node.isDictionary()) continue;
        QPDFObjectHandle pairs = node.getKey("/Names");
        if (pairs.isArray()) {
            // Key and value alternate; the i + 1 bound drops a trailing key with no value, and
            // emplace keeps the first entry of a repeated string.
            for (int i = 0; i + 1 < pairs.getArrayNItems(); i += 2)
                if (pairs.getArrayItem(i).isString())
                    names.byString.emplace(pairs.getArrayItem(i).getUTF8Value(), PageOf(pairs.getArrayItem(i + 1)));
            // A node holding /Names is taken as a leaf; any /Kids it also has are not followed.
            continue;
        }
        QPDFObjectHandle kids = node.getKey("/Kids");
        if (kids.isArray())
            for (int i = kids.getArrayNItems() - 1; i >= 0; --i) todo.push_back(kids.getArrayItem(i));
    }
    return names;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s file.pdf\n", argv[0]);
        return 2;
    }
    try {
        QPDF file;
        file.setSuppressWarnings(true);
        file.processFile(argv[1]);
        std::set<QPDFObjGen> pages;
        std::vector<QPDFPageObjectHelper> all = QPDFPageDocumentHelper(file).getAllPages();
        for (auto& page : all) pages.insert(page.getObjectHandle().getObjGen());
        // Named destinations are read only once a link first needs them.
        std::optional<Names> names;
        long long links = 0, landing = 0;
        for (auto& page : all) {
            QPDFObjectHandle annots = page.getObjectHandle().getKey("/Annots");
            if (!annots.isArray()) continue;
            for (QPDFObjectHandle annot : annots.aitems()) {
                if (!annot.isDictionary() || !annot.getKey("/Subtype").isNameAndEquals("/Link")) continue;
                ++links;
                QPDFObjectHandle action = annot.getKey("/A");
                // An /A entry overrides /Dest; an action other than GoTo leaves null, so the link
                // counts but cannot land.
                QPDFObjectHandle dest = action.isNull()                             ? annot.getKey("/Dest")
                                        : action.getKey("/S").isNameAndEquals("/GoTo") ? action.getKey("/D")
                                                                                       : QPDFObjectHandle::newNull();
                std::optional<QPDFObjGen> target;
                if (dest.isName() || dest.isString()) {
                    if (!names) names = ReadNames(file);
                    const auto& table = dest.isName() ? names->byName : names->byString;
                    auto found = table.find(dest.isName() ? dest.getName() : dest.getUTF8Value());
                    if (found != table.end()) target = found->second;
                } else {
                    target = PageOf(dest);
                }
                // A target that is not a page of the page tree does not land.
                if (target && pages.count(*target)) ++landing;
            }
        }
        std::printf("%lld %lld\n", links, landing);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
