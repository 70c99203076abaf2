#include "pdf/import/DocumentQuery.h"

#include "pdf/import/ImportErrors.h"
#include "pdf/import/SourceDocument.h"
#include "pdf/pdf.h"

#include <array>

namespace velmora::pdi {

namespace {

struct QueryPath {
    std::string_view path;
    // The information dictionary's key, or empty for the page count.
    const char* infoKey;
};

constexpr std::array<QueryPath, 5> kQueryPaths{{
    {"/Root/Pages/Count", ""},
    {"/Info/Title", "/Title"},
    {"/Info/Author", "/Author"},
    {"/Info/Subject", "/Subject"},
    {"/Info/Keywords", "/Keywords"},
}};

const QueryPath& findPath(const SourceDocument& source, std::string_view path)
{
    for (const QueryPath& known : kQueryPaths) {
        if (known.path == path)
            return known;
    }
    throw PdfLibError(kUnknownQueryKey,
                      "Unknown query '" + std::string(path) + "' for the PDF file '" + source.path() + "'");
}

bool isPageCount(const QueryPath& query)
{
    return *query.infoKey == '\0';
}

}  // namespace

double queryValue(const SourceDocument& source, std::string_view path)
{
    const QueryPath& query = findPath(source, path);
    if (!isPageCount(query))
        throw PdfLibError(kUnknownQueryKey,
                          "The query '" + std::string(path) + "' is a text, not a number (PDF file '" + source.path() + "')");
    return source.pageCount();
}

std::string queryText(const SourceDocument& source, std::string_view path)
{
    const QueryPath& query = findPath(source, path);
    if (isPageCount(query))
        return std::to_string(source.pageCount());
    return source.infoText(query.infoKey);
}

}  // namespace velmora::pdi
