// The links of a source page an output can carry: web links, and links to a page of
// the same file (an explicit destination, a named one, or a go-to action). Other links
// (to other files, to run programs or scripts, named actions such as "next page"),
// hidden ones and those of no area are left out.
#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "pdf/document/CarriedLinks.h"
#include "pdf/import/NamedDestinations.h"
#include "pdf/import/SourcePage.h"

namespace velmora::pdi {

// A link as read from its page: one that names its destination is placed once the name
// is looked up (WithNamedTargets), outside the page's reading, as the file's named
// destinations are read with the parse let go between their objects.
struct ReadLink {
    velmora::pdf::CarriedLink link;
    std::optional<DestinationName> named;
};

// Each link's rectangle in the page's own coordinates; what is read holds no object of
// the source, so it outlives the source's parse.
std::vector<ReadLink> ReadPageLinks(SourcePage& page);

// The links read, those that name a destination pointed to it; those whose name `named`
// does not give are left out. `named` is asked only when a link names one.
std::vector<velmora::pdf::CarriedLink> WithNamedTargets(std::vector<ReadLink> read,
                                                        const std::function<const NamedDestinations&()>& named);

}  // namespace velmora::pdi
