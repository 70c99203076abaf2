/*
 * Answers queries about a source PDF by path. findPath looks the path up in a fixed table, where
 * an empty info key marks a numeric query and any other key names the document-information entry
 * to read. queryValue accepts only numeric paths, while queryText writes numeric ones as whole
 * decimals and reads text ones from the information dictionary. Unknown paths throw
 * kUnknownQueryKey.
 */
#include "pdf/import/DocumentQuery.h"

#include "pdf/import/ImportErrors.h"
#include "pdf/import/SourceDocument.h"
#include "pdf/pdf.h"

#include <array>

namespace velmora::pdi {

namespace {

struct QueryPath {
    std::string_view path;
    // The information dictionary's key, or empty for a number.
    const char* infoKey;
};

constexpr std::string_view kPageCount = "/Root/Pages/Count";
constexpr std::string_view kOwnerRights = "ownerrights";

// "ownerrights" is numeric as well: it gives 1 when the source has owner rights and 0 otherwise.
constexpr std::array<QueryPath, 6> kQueryPaths{{
    {kPageCount, ""},
    {kOwnerRights, ""},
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

bool isNumber(const QueryPath& query)
{
    return *query.infoKey == '\0';
}

double numberOf(const SourceDocument& source, const QueryPath& query)
{
    if (query.path == kOwnerRights) return source.ownerRights() ? 1 : 0;
    return source.pageCount();
}

}  // namespace

double queryValue(const SourceDocument& source, std::string_view path)
{
    const QueryPath& query = findPath(source, path);
    if (!isNumber(query))
        throw PdfLibError(kUnknownQueryKey,
                          "The query '" + std::string(path) + "' is a text, not a number (PDF file '" + source.path() + "')");
    return numberOf(source, query);
}

std::string queryText(const SourceDocument& source, std::string_view path)
{
    const QueryPath& query = findPath(source, path);
    if (isNumber(query))
        return std::to_string(static_cast<long long>(numberOf(source, query)));
    return source.infoText(query.infoKey);
}

}  // namespace velmora::pdi
