// The links of a source page an output can carry: web links, and links to a page of
// the same file (an explicit destination, a named one, or a go-to action). Other links
// (to other files, to run programs or scripts, named actions such as "next page"),
// hidden ones and those of no area are left out.
#pragma once
#include <functional>
#include <vector>

#include "pdf/document/CarriedLinks.h"
#include "pdf/import/NamedDestinations.h"
#include "pdf/import/SourcePage.h"

namespace velmora::pdi {

// Each link's rectangle in the page's own coordinates; what is read holds no object of
// the source, so it outlives the source's parse. `named` gives the file's named
// destinations, asked only when a link names one.
std::vector<velmora::pdf::CarriedLink> ReadPageLinks(SourcePage& page,
                                                     const std::function<const NamedDestinations&()>& named);

}  // namespace velmora::pdi
