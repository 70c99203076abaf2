// The document queries the program asks of a source PDF, by path:
//   "/Root/Pages/Count"                                   the page count
//   "/Info/Title", "/Info/Author", "/Info/Subject",
//   "/Info/Keywords"                                      document information, UTF-8
// Paths are compared exactly. Any other path throws PdfLibError kUnknownQueryKey.
#pragma once
#include <string>
#include <string_view>

namespace velmora::pdi {

class SourceDocument;

// The numeric value of a path: the page count. Text paths are not numbers and throw.
double queryValue(const SourceDocument& source, std::string_view path);

// The text of a path: an information entry ("" when missing), or the page count in
// decimal.
std::string queryText(const SourceDocument& source, std::string_view path);

}  // namespace velmora::pdi
