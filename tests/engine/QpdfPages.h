// What each page of a PDF file draws, read back with qpdf: for a source page, its own
// contents and resources; for a page a tool wrote, those of the form it draws the
// imported page with. Equal descriptions mean the same page, whatever object numbers
// the files give it.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

// One text per page of a source: "<w>x<h> | <decoded contents> | <resources, resolved>",
// the size being the visible one (crop box, turned by /Rotate).
std::vector<std::string> QpdfSourcePages(const std::filesystem::path& pdf);
// The same for each page of a tool's output, taken from its one form XObject; a page
// that draws no form, or more than one, is described as such.
std::vector<std::string> QpdfToolPages(const std::filesystem::path& pdf);

}  // namespace velmora::test
