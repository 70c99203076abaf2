/*
 * Copies the PDF facts read for a file into the list record's texts, cutting each to that field's
 * fixed character limit so an over-long title or keyword list never exceeds it.
 */
#include "filelists/PdfInfoSource.h"

namespace velmora {

void CopyPdfFacts(const PdfInfoRecord& info, FileListItem& item)
{
    PdfFactTexts& facts = item.EditPdf();
    facts.pageCountText = info.pageCountText.Left(FileListItem::kPageCountTextChars);
    // The security column takes the source's status text.
    facts.securityText = info.statusText.Left(FileListItem::kSecurityTextChars);
    facts.title = info.title.Left(FileListItem::kInfoTextChars);
    facts.author = info.author.Left(FileListItem::kInfoTextChars);
    facts.subject = info.subject.Left(FileListItem::kInfoTextChars);
    facts.keywords = info.keywords.Left(FileListItem::kKeywordsTextChars);
}

}  // namespace velmora
