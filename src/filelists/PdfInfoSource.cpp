#include "filelists/PdfInfoSource.h"

namespace velmora {

void CopyPdfFacts(const PdfInfoRecord& info, FileListItem& item)
{
    item.pdfPageCountText = info.pageCountText.Left(FileListItem::kPageCountTextChars);
    item.pdfSecurityText = info.statusText.Left(FileListItem::kSecurityTextChars);
    item.pdfTitle = info.title.Left(FileListItem::kInfoTextChars);
    item.pdfAuthor = info.author.Left(FileListItem::kInfoTextChars);
    item.pdfSubject = info.subject.Left(FileListItem::kInfoTextChars);
    item.pdfKeywords = info.keywords.Left(FileListItem::kKeywordsTextChars);
}

}  // namespace velmora
