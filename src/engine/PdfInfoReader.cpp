// The PDF facts the file lists show: page count, protection and document information,
// read in a scratch document that is never written. No password is ever asked for.
#include "engine/PdfInfoReader.h"

#include "engine/CPDFBuildingDlg.h"
#include "platform/NativePath.h"
#include "pdf/pdf.h"

using namespace velmora;

namespace {

void Fill(PdfInfoRecord& record, int pageCount, int isProtected, const wxString& countText, const wxString& status,
          const wxString& infoText)
{
    record.pageCount = pageCount;
    record.isProtected = isProtected;
    record.pageCountText = countText;
    record.statusText = status;
    record.title = record.author = record.subject = record.keywords = infoText;
}

void SetProtectedInfo(PdfInfoRecord& record) { Fill(record, -2, 1, "*", "Password protected", "*"); }
void SetUnreadableInfo(PdfInfoRecord& record) { Fill(record, -1, 0, "-", "Can't Access PDF", "-"); }
void SetEmptyInfo(PdfInfoRecord& record) { Fill(record, -1, 0, "", "", ""); }

// A handle of the file opened for queries only, or -1 with the library's error number.
int OpenForInfo(PDF* pdf, const std::string& path, int& errorNumber)
{
    const int handle = PDF_open_pdi_document(pdf, path.c_str(), 0, "infomode=true");
    errorNumber = handle == -1 ? PDF_get_errnum(pdf) : 0;
    return handle;
}

wxString InfoText(PDF* pdf, const char* key, int input, std::size_t maxChars)
{
    int length = 0;
    const char* text = PDF_get_pdi_parameter(pdf, key, input, -1, 0, &length);
    wxString value = wxString::FromUTF8(text ? text : "");
    if (value.length() > maxChars)
        value.Truncate(maxChars);
    return value;
}

}  // namespace

namespace velmora {

PdfInfoRecord UnreadablePdfInfo()
{
    PdfInfoRecord record;
    SetUnreadableInfo(record);
    return record;
}

int ReadPdfFileInfo(const wxString& path, PdfInfoRecord& record)
{
    PdfObject pdf(PDF_new());
    if (!pdf) {
        SetEmptyInfo(record);
        return 0;
    }
    try {
        PDF* p = pdf.get();
        BeginScratchDocument(p);
        const std::string file = ToNativePath(path);
        // Opened for queries only: an opening for import would also read the way down to
        // the first page, a third of the time the facts of a long file take. A file
        // the empty password opens without owner rights is shown as protected, as the
        // tools could not take its pages.
        int errorNumber = 0;
        const int input = OpenForInfo(p, file, errorNumber);
        if (input == -1) {
            if (errorNumber == pdf::kEncryptedNoOwnerRights)
                SetProtectedInfo(record);
            else
                SetUnreadableInfo(record);
            return 0;
        }
        if (PDF_get_pdi_value(p, "ownerrights", input, -1, 0) == 0) {
            SetProtectedInfo(record);
            return 0;
        }
        record.isProtected = 0;
        record.statusText = "Unprotected";
        record.pageCount = static_cast<int>(PDF_get_pdi_value(p, "/Root/Pages/Count", input, -1, 0));
        record.pageCountText = wxString::Format("%d", record.pageCount);
        record.title = InfoText(p, "/Info/Title", input, PdfInfoRecord::kInfoTextChars);
        record.author = InfoText(p, "/Info/Author", input, PdfInfoRecord::kInfoTextChars);
        record.subject = InfoText(p, "/Info/Subject", input, PdfInfoRecord::kInfoTextChars);
        record.keywords = InfoText(p, "/Info/Keywords", input, PdfInfoRecord::kKeywordsTextChars);
        EndScratchDocument(p);
        return 1;
    } catch (const std::exception&) {
        SetEmptyInfo(record);
        return 0;
    }
}

}  // namespace velmora
