// Source PDF files: opened as PDF inputs without a password, then with the remembered
// owner password, then by asking; counted in a scratch document; and imported page by
// page into a build's document.
#include <algorithm>

#include <wx/arrstr.h>

#include "engine/CPDFBuildingDlg.h"
#include "platform/NativePath.h"
#include "engine/OwnerPassword.h"
#include "pdf/pdf.h"
#include "resources/ids.h"

using namespace velmora;

namespace {
const char* const kOpenPdfCaption = "Open PDF File";
}

namespace velmora {

void BeginScratchDocument(PDF* pdf)
{
    PDF_set_parameter(pdf, "pdiwarning", "false");
    PDF_begin_document(pdf, "", 0, "");
    PDF_begin_page(pdf, 595, 842);
}

void EndScratchDocument(PDF* pdf)
{
    PDF_end_page(pdf);
    PDF_close(pdf);
}

}  // namespace velmora

CPDFBuildingDlg::PdfOpener CPDFBuildingDlg::BuildOpener() { return PdfOpener{&View(), false}; }

std::string CPDFBuildingDlg::PdfOpener::Options(const std::string& password) const
{
    return manyOutputs ? password + " manyoutputs=true" : password;
}

int CPDFBuildingDlg::OpenSourcePdf(PDF* pdf, const wxString& path, const PdfOpener& opener)
{
    const std::string file = ToNativePath(path);
    // Opening a long file reads much of it: Cancel stops that too, and says nothing.
    PDF_set_open_cancel(
        pdf, [](void* run) { return static_cast<RunControl*>(run)->IsCancelled() ? 1 : 0; }, &session_->Control());
    int handle = PDF_open_pdi(pdf, file.c_str(), opener.Options().c_str(), 0);
    if (handle != -1 || PDF_get_errnum(pdf) == pdf::kOpenCancelled)
        return handle;
    // Only a secured file can be opened by a password; a damaged one is reported as it is.
    // The run opens a source more than once (to count its pages, then to import them):
    // a damaged one is reported the first time only.
    if (PDF_get_errnum(pdf) != pdf::kEncryptedNoOwnerRights) {
        ++session_->sourceReadFailures;
        if (session_->reportedDamagedSources.insert(path).second)
            ReportPDFError(PdfLibError(PDF_get_errnum(pdf), PDF_get_errmsg(pdf)), path, kOpenPdfCaption,
                           opener.owner);
        return -1;
    }
    const bool retry = opener.retryOnlyWhenReusing ? session_->passwordReuse : true;
    if (retry && !session_->rememberedPassword.empty()) {
        handle = PDF_open_pdi(pdf, file.c_str(),
                              opener.Options(MakePasswordOption(session_->rememberedPassword)).c_str(), 0);
        if (handle != -1 || PDF_get_errnum(pdf) == pdf::kOpenCancelled)
            return handle;
    }
    PromptOwnerPassword(pdf, handle, path, opener);
    return handle;
}

int CPDFBuildingDlg::PromptOwnerPassword(PDF* pdf, int& handle, const wxString& path, const PdfOpener& opener)
{
    while (handle == -1) {
        if (session_->skipProtectedFiles)
            return 0;
        const OwnerPasswordAnswer answer = opener.owner->AskOwnerPassword(OwnerPasswordRequest{path});
        if (!answer.ok)
            return 0;
        if (answer.skipProtectedFiles) {
            // Skipped without trying any password; no later page question for this file.
            session_->skipProtectedFiles = true;
            session_->alwaysSkipPdfPages = true;
            return 0;
        }
        session_->passwordReuse = answer.setAsDefault;
        session_->rememberedPassword = answer.password;
        handle = PDF_open_pdi(pdf, ToNativePath(path).c_str(),
                              opener.Options(MakePasswordOption(answer.password)).c_str(), 0);
        if (handle == -1 && PDF_get_errnum(pdf) == pdf::kOpenCancelled)
            return 0;
        if (handle == -1)
            opener.owner->ShowMessage(kInvalidOwnerPassword, kPasswordCaption, MessageIcon::Warning);
    }
    return 1;
}

int CPDFBuildingDlg::GetSourcePageCount(const wxString& path, int& pageCount, const PdfOpener& opener)
{
    PdfObject pdf(PDF_new());
    if (!pdf)
        return 0;
    try {
        BeginScratchDocument(pdf.get());
        const int input = OpenSourcePdf(pdf.get(), path, opener);
        if (input == -1)
            return 0;  // the prompts, if any, were the message
        const int count = static_cast<int>(PDF_get_pdi_value(pdf.get(), "/Root/Pages/Count", input, -1, 0));
        EndScratchDocument(pdf.get());
        pageCount = count;
        return 1;
    } catch (const std::exception& error) {
        // Reported before the object goes; a wrong password shows as error 3204 here.
        ++session_->sourceReadFailures;
        ReportPDFError(error, path, kOpenPdfCaption, opener.owner);
        return 0;
    }
}

CPDFBuildingDlg::ToolSource CPDFBuildingDlg::OpenToolSource(const wxString& path)
{
    const PdfOpener opener{&View(), false, true};
    ToolSource source;
    source.pdf.reset(PDF_new());
    if (!source.pdf)
        return source;
    try {
        source.input = OpenSourcePdf(source.pdf.get(), path, opener);
        if (source.input != -1)
            source.pageCount =
                static_cast<int>(PDF_get_pdi_value(source.pdf.get(), "/Root/Pages/Count", source.input, -1, 0));
    } catch (const std::exception& error) {
        ++session_->sourceReadFailures;
        ReportPDFError(error, path, kOpenPdfCaption, opener.owner);
        source = ToolSource();
    }
    return source;
}

int CPDFBuildingDlg::GetBuildSourcePageCount(const wxString& path, int& pageCount)
{
    return GetSourcePageCount(path, pageCount, BuildOpener());
}

void CPDFBuildingDlg::ShowPdfPageProgress(int done, int position)
{
    ShowPageProgress(done, session_->PdfPageListLength(), session_->sources.At(position).fileName);
}

int CPDFBuildingDlg::AddBuildPdfPages(OutputDocument& doc, const wxString& path, int position)
{
    const int input = OpenSourcePdf(doc.pdf.get(), path, BuildOpener());
    if (input == -1)
        return 0;
    const int total = session_->PdfPageListLength();
    View().SetProgressRange(ids::build::kPageBar, total);
    int added = 0;
    int j = 0;
    while (j < total && GetRunState() != session_->Control().codes().cancelled) {
        session_->libraryFault = false;
        ShowPdfPageProgress(j, position);
        const int pageNumber = session_->pdfPages[static_cast<std::size_t>(j)];
        // A library error leaves the document unusable: the driver reports it and ends the run.
        const int placed = AddPdfPage(doc, input, pageNumber, position);
        if (!placed && !Settings().skipUnsupportedFile && !session_->alwaysSkipPdfPages &&
            !session_->Control().IsCancelled())
            AskPagePrompt(RunPrompt::BuildPdfPage, position, pageNumber, session_->alwaysSkipPdfPages);
        ++j;
        added += placed;
        ShowPdfPageProgress(j, position);
    }
    PDF_close_pdi(doc.pdf.get(), input);
    return added > 0 ? 1 : 0;
}

int CPDFBuildingDlg::AddPdfPage(OutputDocument& doc, int input, int pageNumber, int position)
{
    PDF* pdf = doc.pdf.get();
    try {
        const int page = PDF_open_pdi_page(pdf, input, pageNumber, "");
        if (page == -1)
            return 0;
        const wxString leftOut = wxString::FromUTF8(PDF_get_pdi_parameter(pdf, "leftoutannotations", input, page, 0, nullptr));
        if (!leftOut.empty())
            session_->NoteAnnotationsLeftOut(session_->sources.At(position).fullPath, pageNumber, leftOut);
        PlaceInCell(doc, PDF_fit_pdi_page, PDF_close_pdi_page, page, position);
        return 1;
    } catch (const PdfLibError&) {
        throw;
    } catch (...) {
        AbandonPageAfterFault(pdf, doc.sheet);
        return 0;
    }
}

void RunSession::NoteAnnotationsLeftOut(const wxString& path, int pageNumber, const wxString& kinds)
{
    // Kept small whatever the run's size: a hostile file may name thousands of kinds,
    // a long one a kind on every page.
    const auto [at, added] = annotationsLeftOutAt.emplace(path, annotationsLeftOut.size());
    if (added)
        annotationsLeftOut.push_back(AnnotationsLeftOut{path, {}});
    auto& kept = annotationsLeftOut[at->second].kinds;
    for (const wxString& kind : wxSplit(kinds, ' ', '\0')) {
        auto known = std::find_if(kept.begin(), kept.end(), [&](const auto& k) { return k.first == kind; });
        if (known == kept.end()) {
            if (kept.size() > AnnotationsLeftOut::kKindsNamed)
                continue;
            known = kept.insert(kept.end(), {kind, {}});
        }
        // A page imported again (into another part, or twice by the selection) is named once.
        std::vector<int>& pages = known->second;
        if (pages.size() <= AnnotationsLeftOut::kPagesNamed && std::find(pages.begin(), pages.end(), pageNumber) == pages.end())
            pages.push_back(pageNumber);
    }
}

void CPDFBuildingDlg::ShowAnnotationsLeftOut(const wxString& caption)
{
    // A run over many such files tells of the first few: the message stays one box.
    constexpr std::size_t kFilesShown = 10, kKindsShown = AnnotationsLeftOut::kKindsNamed,
                          kPagesShown = AnnotationsLeftOut::kPagesNamed;
    const std::vector<AnnotationsLeftOut>& sources = session_->annotationsLeftOut;
    if (sources.empty() || !session_->HasView())
        return;
    wxString lines;
    for (std::size_t i = 0; i < sources.size() && i < kFilesShown; ++i) {
        wxString line = "\"" + sources[i].path + "\":";
        const auto& kinds = sources[i].kinds;
        for (std::size_t k = 0; k < kinds.size() && k < kKindsShown; ++k) {
            const std::vector<int>& pages = kinds[k].second;
            line += (k ? ", " : " ") + kinds[k].first + (pages.size() == 1 ? " (page " : " (pages ");
            for (std::size_t n = 0; n < pages.size() && n < kPagesShown; ++n)
                line += (n ? ", " : "") + wxString::Format("%d", pages[n]);
            line += pages.size() > kPagesShown ? ", ...)" : ")";
        }
        if (kinds.size() > kKindsShown)
            line += ", ...";
        lines += line + "\n";
    }
    if (sources.size() > kFilesShown)
        lines += wxString::Format(texts::kMoreSourcesLeftOut, static_cast<int>(sources.size() - kFilesShown));
    lines.Trim();
    View().ShowMessage(wxString::Format(texts::kAnnotationsLeftOut, lines), caption, MessageIcon::Warning);
}
