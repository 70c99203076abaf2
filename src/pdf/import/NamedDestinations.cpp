#include "pdf/import/NamedDestinations.h"

#include <qpdf/QPDFNameTreeObjectHelper.hh>

namespace velmora::pdi {

using velmora::pdf::LinkTarget;

std::optional<LinkTarget> ExplicitTarget(QPDFObjectHandle dest)
{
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

NamedDestinations::NamedDestinations(QPDF& file)
{
    QPDFObjectHandle root = file.getRoot();
    QPDFObjectHandle dests = root.getKey("/Dests");
    if (dests.isDictionary())
        for (auto& [name, dest] : dests.ditems())
            if (auto target = ExplicitTarget(dest)) byName_.emplace(name, std::move(*target));
    QPDFObjectHandle names = root.getKey("/Names");
    QPDFObjectHandle tree = names.isDictionary() ? names.getKey("/Dests") : QPDFObjectHandle::newNull();
    if (!tree.isDictionary()) return;
    // Read as it is: a damaged tree is not repaired into the source. Where qpdf cannot
    // go on (a loop, a node of the wrong kind) the names read so far are kept; the links
    // to the others are left out as any link whose page the output lacks, and the pages
    // themselves are sound. A failure of the file itself is not lost: the import asks
    // the file afterwards.
    try {
        for (auto& [name, dest] : QPDFNameTreeObjectHelper(tree, file, false))
            if (auto target = ExplicitTarget(dest)) byString_.emplace(name, std::move(*target));
    } catch (const std::exception&) {
    }
}

const LinkTarget* NamedDestinations::find(QPDFObjectHandle name) const
{
    const auto& table = name.isName() ? byName_ : byString_;
    const auto found = table.find(name.isName() ? name.getName() : name.getUTF8Value());
    return found == table.end() ? nullptr : &found->second;
}

}  // namespace velmora::pdi
