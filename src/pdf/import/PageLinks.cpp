#include "pdf/import/PageLinks.h"

#include <qpdf/Constants.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>

#include <algorithm>

namespace velmora::pdi {

using velmora::pdf::CarriedLink;
using velmora::pdf::LinkTarget;

namespace {

// Beyond this a value is not a link's border or colour.
constexpr int kDeepestPlainValue = 4;
// A named destination that names another, and so on, is followed this far.
constexpr int kMostNamedSteps = 4;

// A copy of a plain value (numbers, names, strings, booleans, and arrays and
// dictionaries of them) that holds nothing of the source; streams become null.
QPDFObjectHandle PlainCopy(QPDFObjectHandle value, int depth = 0)
{
    if (depth > kDeepestPlainValue) return QPDFObjectHandle::newNull();
    if (value.isArray()) {
        QPDFObjectHandle copy = QPDFObjectHandle::newArray();
        for (QPDFObjectHandle item : value.aitems()) copy.appendItem(PlainCopy(item, depth + 1));
        return copy;
    }
    if (value.isDictionary()) {
        QPDFObjectHandle copy = QPDFObjectHandle::newDictionary();
        for (auto& [key, item] : value.ditems()) copy.replaceKey(key, PlainCopy(item, depth + 1));
        return copy;
    }
    if (value.isString()) return QPDFObjectHandle::newString(value.getStringValue());
    if (value.isName()) return QPDFObjectHandle::newName(value.getName());
    if (value.isInteger()) return QPDFObjectHandle::newInteger(value.getIntValue());
    if (value.isReal()) return QPDFObjectHandle::newReal(value.getRealValue());
    if (value.isBool()) return QPDFObjectHandle::newBool(value.getBoolValue());
    return QPDFObjectHandle::newNull();
}

// A named destination's value, from the catalog's /Dests dictionary (names) or the
// /Dests name tree (strings); null when the file has none of that name.
QPDFObjectHandle NamedDestination(QPDF& file, QPDFObjectHandle name)
{
    QPDFObjectHandle root = file.getRoot();
    if (name.isName()) {
        QPDFObjectHandle dests = root.getKey("/Dests");
        return dests.isDictionary() ? dests.getKey(name.getName()) : QPDFObjectHandle::newNull();
    }
    QPDFObjectHandle names = root.getKey("/Names");
    QPDFObjectHandle tree = names.isDictionary() ? names.getKey("/Dests") : QPDFObjectHandle::newNull();
    QPDFObjectHandle found;
    // Read as it is: a damaged tree is not repaired into the source. A tree qpdf cannot
    // search (a loop, a node of the wrong kind) gives no destination, and the link is
    // left out as any link whose page the output lacks: the page itself is sound. A
    // failure of the file itself is not lost: the import asks the file afterwards.
    try {
        if (tree.isDictionary() && QPDFNameTreeObjectHelper(tree, file, false).findObject(name.getUTF8Value(), found))
            return found;
    } catch (const std::exception&) {
        return QPDFObjectHandle::newNull();
    }
    return QPDFObjectHandle::newNull();
}

// The page and view of a destination in the same file, if it is one.
std::optional<LinkTarget> TargetOf(QPDF& file, QPDFObjectHandle dest)
{
    for (int step = 0; step <= kMostNamedSteps && (dest.isName() || dest.isString()); ++step)
        dest = NamedDestination(file, dest);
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

bool HasArea(const QPDFObjectHandle::Rectangle& r)
{
    return r.urx > r.llx && r.ury > r.lly;
}

}  // namespace

std::vector<CarriedLink> ReadPageLinks(SourcePage& page)
{
    std::vector<CarriedLink> links;
    QPDFObjectHandle annots = page.page.getObjectHandle().getKey("/Annots");
    if (!annots.isArray()) return links;
    QPDF& file = page.page.getObjectHandle().getQPDF();
    for (QPDFObjectHandle annotation : annots.aitems()) {
        if (!annotation.isDictionary() || !annotation.getKey("/Subtype").isNameAndEquals("/Link")) continue;
        QPDFObjectHandle flags = annotation.getKey("/F");
        if (flags.isInteger() && (flags.getIntValue() & (an_hidden | an_no_view))) continue;
        QPDFObjectHandle rect = annotation.getKey("/Rect");
        if (!rect.isRectangle()) continue;
        CarriedLink link;
        link.rect = rect.getArrayAsRectangle();
        link.rect = QPDFObjectHandle::Rectangle(std::min(link.rect.llx, link.rect.urx), std::min(link.rect.lly, link.rect.ury),
                                                std::max(link.rect.llx, link.rect.urx), std::max(link.rect.lly, link.rect.ury));
        if (!HasArea(link.rect)) continue;
        link.annotation = QPDFObjectHandle::newDictionary();
        link.annotation.replaceKey("/Type", QPDFObjectHandle::newName("/Annot"));
        link.annotation.replaceKey("/Subtype", QPDFObjectHandle::newName("/Link"));
        for (const char* key : {"/Border", "/BS", "/C", "/H"})
            if (annotation.hasKey(key)) link.annotation.replaceKey(key, PlainCopy(annotation.getKey(key)));
        QPDFObjectHandle action = annotation.getKey("/A");
        QPDFObjectHandle type = action.isDictionary() ? action.getKey("/S") : QPDFObjectHandle::newNull();
        if (type.isNameAndEquals("/URI")) {
            if (!action.getKey("/URI").isString()) continue;
            QPDFObjectHandle web = QPDFObjectHandle::newDictionary();
            web.replaceKey("/S", QPDFObjectHandle::newName("/URI"));
            web.replaceKey("/URI", PlainCopy(action.getKey("/URI")));
            if (action.getKey("/IsMap").isBool()) web.replaceKey("/IsMap", PlainCopy(action.getKey("/IsMap")));
            link.annotation.replaceKey("/A", web);
        } else {
            QPDFObjectHandle dest = type.isNameAndEquals("/GoTo") ? action.getKey("/D")
                                    : action.isNull()             ? annotation.getKey("/Dest")
                                                                  : QPDFObjectHandle::newNull();
            link.target = TargetOf(file, dest);
            if (!link.target) continue;
        }
        links.push_back(std::move(link));
    }
    return links;
}

}  // namespace velmora::pdi
