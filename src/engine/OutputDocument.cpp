// The life of one output document: created with its version and security, begun at
// its destination, set up, and closed or discarded.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/CPDFBuildingDlg.h"
#include "platform/NativePath.h"
#include "engine/DestinationNaming.h"
#include "pdf/pdf.h"
#include "platform/TerminationSignals.h"

#include <wx/filename.h>

using namespace velmora;

bool CPDFBuildingDlg::NewOutputDocument(OutputDocument& doc, const DestinationChoice& destination,
                                        const wxString& caption)
{
    doc = OutputDocument();
    const wxString& path = destination.path;
    if (path.empty())
        return false;
    PdfObject pdf(PDF_new());
    if (!pdf) {
        session_->runFailed = true;
        return false;
    }
    doc.path = path;
    doc.destination = destination;
    doc.caption = caption;
    try {
        ApplyOutputSecurity(pdf.get());
    } catch (const std::exception& error) {
        session_->runFailed = true;
        ReportPDFError(error, path, texts::kBuildErrorCaption);
        return false;
    }
    doc.pdf = std::move(pdf);
    return true;
}

const char* CPDFBuildingDlg::GetOutputCompatibility() const
{
    static const char* const kVersions[] = {"1.6", "1.3", "1.4", "1.5"};
    const int level = Settings().securityLevel;
    return IsPdfAccepted() || level < 0 || level > 3 ? "1.6" : kVersions[level];
}

void CPDFBuildingDlg::ApplyOutputSecurity(PDF* pdf)
{
    const int level = Settings().securityLevel;
    PDF_set_parameter(pdf, "compatibility", GetOutputCompatibility());
    if (level == 0)
        return;
    if (Settings().userPasswordEnabled)
        PDF_set_parameter(pdf, "userpassword", Settings().userPassword.c_str());
    if (Settings().ownerPasswordEnabled)
        PDF_set_parameter(pdf, "masterpassword", Settings().ownerPassword.c_str());
    if (!Settings().ownerPasswordEnabled)
        return;

    struct Permission {
        int BuildSettings::*forbidden;
        const char* keyword;
        int lowestLevel;
    };
    static const Permission kPermissions[] = {
        {&BuildSettings::forbidPrint, "noprint ", 1},         {&BuildSettings::forbidModify, "nomodify ", 1},
        {&BuildSettings::forbidCopy, "nocopy ", 1},           {&BuildSettings::forbidComment, "noannots ", 1},
        {&BuildSettings::forbidAssemble, "noassemble ", 2},   {&BuildSettings::forbidAccessibility, "noaccessible ", 2},
        {&BuildSettings::forbidFormFilling, "noforms ", 2},   {&BuildSettings::forbidHighResolutionPrint, "nohiresprint ", 2},
    };
    std::string permissions;
    for (const Permission& permission : kPermissions)
        if (Settings().*permission.forbidden && level >= permission.lowestLevel)
            permissions += permission.keyword;
    if (!permissions.empty())
        PDF_set_parameter(pdf, "permissions", permissions.c_str());
}

bool CPDFBuildingDlg::CanWriteDestination(const wxString& path, wxString* cause) const
{
    // The folder must take a new file; the destination itself is not touched, so a
    // failed run leaves it as it was. An existing destination that is a folder or not
    // writable is refused by PDF_begin_document.
    const wxString folder = GetFolderOfPath(path);
    if (folder != session_->folderTakingNewFiles) {
        int error = 0;
        {
            const pdf::OwnTemporary probe(ToNativePath(folder));
            if (!probe.ok())
                error = errno != 0 ? errno : EIO;
        }
        if (error != 0) {
            *cause = wxString::FromUTF8(std::strerror(error));
            return false;
        }
        session_->folderTakingNewFiles = folder;
    }
    return true;
}

namespace {
// What the PDF layer gives as the cause, after the file it names ("Cannot open '...'
// for writing: Permission denied").
wxString LayerCause(const wxString& message)
{
    const std::string text = message.ToStdString(wxConvUTF8);
    const std::size_t colon = text.rfind(": ");
    return wxString::FromUTF8(colon == std::string::npos ? text : text.substr(colon + 2));
}

// A folder as the person knows it: without the separator GetFolderOfPath ends it with.
wxString ShownFolder(const wxString& folder)
{
    return folder.length() > 1 && folder.EndsWith("/") ? folder.Left(folder.length() - 1) : folder;
}
}  // namespace

wxString CPDFBuildingDlg::DestinationFailureText(const OutputDocument& doc, const wxString& cause) const
{
    // A name the file system cannot take, or a folder that does not exist, is said so,
    // naming the file; an existing file that cannot be replaced is named with why; a
    // folder that takes no new file is named with why, not sent looking for a file in
    // the way.
    const wxString folder = GetFolderOfPath(doc.path);
    if (!wxFileName::DirExists(folder.empty() ? wxString(".") : folder))
        return wxString::Format(texts::kDestinationFolderMissing, doc.path);
    if (cause.empty() && PDF_get_errnum(doc.pdf.get()) == pdf::kOutputNameTooLong)
        return MakePdfErrorText(pdf::kOutputNameTooLong, wxString(), doc.path);
    const wxString why = cause.empty() ? LayerCause(wxString::FromUTF8(PDF_get_errmsg(doc.pdf.get()))) : cause;
    if (cause.empty() && FileExists(doc.path))
        return wxString::Format(texts::kDestinationNotReplaced, doc.path, why);
    return wxString::Format(texts::kDestinationNotCreated, doc.path, ShownFolder(folder), why);
}

bool CPDFBuildingDlg::BeginOutputDocument(OutputDocument& doc)
{
    if (!doc.pdf)
        return false;
    try {
        wxString cause;  // why the folder takes no new file
        if (!CanWriteDestination(doc.path, &cause) ||
            PDF_begin_document(doc.pdf.get(), ToNativePath(doc.path).c_str(), 0,
                               Settings().beginDocumentOptionList.c_str()) == -1) {
            session_->runFailed = true;
            View().ShowMessage(DestinationFailureText(doc, cause), texts::kBeginFailedCaption, MessageIcon::Stop);
            doc = OutputDocument();
            return false;
        }
    } catch (const std::exception& error) {
        session_->runFailed = true;
        ReportPDFError(error, doc.path, texts::kBuildErrorCaption);
        doc = OutputDocument();
        return false;
    }
    doc.begun = true;
    try {
        KeepOtherFiles(doc);
    } catch (const std::exception& error) {
        session_->runFailed = true;
        ReportPDFError(error, doc.path, texts::kBuildErrorCaption);
        doc = OutputDocument();
        return false;
    }
    return true;
}

void CPDFBuildingDlg::KeepOtherFiles(OutputDocument& doc)
{
    if (doc.destination.replaces)
        return;
    // Asked from PDF_close on this run's worker, while the document is alive.
    const DestinationChoice chosen = doc.destination;
    const wxString caption = doc.caption;
    PDF_set_name_taken(doc.pdf.get(), [this, chosen, caption](const std::string& taken) {
        const DestinationChoice again = ResolveExistingDestination(chosen.first, chosen.tool, FromNativePath(taken));
        if (again.path.empty()) {
            View().ShowMessage(texts::kDestinationSkipped, caption, MessageIcon::Information);
            return pdf::PlacingAnswer{};
        }
        session_->placedElsewhere = {chosen.path, again.path};
        return pdf::PlacingAnswer{ToNativePath(again.path), again.replaces};
    });
}

void CPDFBuildingDlg::SetUpBuildDocument(OutputDocument& doc)
{
    try {
        PDF_set_parameter(doc.pdf.get(), "imagewarning", "false");
        PDF_set_parameter(doc.pdf.get(), "fontwarning", "false");
        SetDocumentInfo(doc.pdf.get());
        SetViewerPreferences(doc.pdf.get());
        SetFontEmbedding(doc.pdf.get());
    } catch (const std::exception& error) {
        ReportPDFError(error, doc.path, texts::kBuildErrorCaption);
    }
}

void CPDFBuildingDlg::SetUpToolDocument(OutputDocument& doc, const char* caption)
{
    try {
        PDF_set_parameter(doc.pdf.get(), "imagewarning", "false");
        PDF_set_parameter(doc.pdf.get(), "fontwarning", "false");
        SetDocumentInfo(doc.pdf.get());
    } catch (const std::exception& error) {
        ReportPDFError(error, doc.path, caption);
    }
}

void CPDFBuildingDlg::SetDocumentInfo(PDF* pdf)
{
    PDF_set_info(pdf, "Creator", Settings().creator.c_str());
    const std::pair<const char*, const std::string*> entries[] = {
        {"Author", &Settings().author}, {"Subject", &Settings().subject},
        {"Title", &Settings().title},   {"Keywords", &Settings().keywords}};
    for (const auto& [key, text] : entries)
        if (!text->empty())
            PDF_set_info(pdf, key, text->c_str());
    if (!Settings().baseLink.empty())
        PDF_set_parameter(pdf, "base", Settings().baseLink.c_str());
}

void CPDFBuildingDlg::SetViewerPreferences(PDF* pdf)
{
    const std::pair<const char*, int> flags[] = {{"hidetoolbar", Settings().hideToolBar},
                                                 {"hidemenubar", Settings().hideMenuBar},
                                                 {"hidewindowui", Settings().hideWindowControls},
                                                 {"displaydoctitle", Settings().showDocumentTitle}};
    for (const auto& [key, on] : flags)
        if (on)
            PDF_set_parameter(pdf, key, "true");

    static const char* const kOpenActions[] = {"type fitwidth",   "type fitheight",        "type fitwindow",
                                               "type fitvisible", "type fitvisiblewidth",  "type fitvisibleheight"};
    const int fit = Settings().openActionFit;
    PDF_set_parameter(pdf, "openaction", kOpenActions[fit >= 0 && fit <= 4 ? fit : 5]);
    static const char* const kOpenModes[] = {"none", "bookmarks", "thumbnails", "fullscreen"};
    const int mode = Settings().pageMode;
    PDF_set_parameter(pdf, "openmode", kOpenModes[mode >= 0 && mode <= 2 ? mode : 3]);
}

void CPDFBuildingDlg::SetFontEmbedding(PDF* pdf)
{
    if (!Settings().embedFonts)
        return;
    PDF_set_parameter(pdf, "autosubsetting", Settings().subsetFonts ? "true" : "false");
    if (Settings().embeddingMode != FontEmbedSettings::kEmbedSelectedFonts)
        return;  // every font is loaded for embedding as it is used
    // The first load of a font decides whether it is embedded: the selected ones are
    // loaded for embedding before any page asks for them without.
    const std::pair<const std::string*, const wxString*> fonts[] = {
        {&Settings().headerBlock.fontName, &Settings().header.fontName},
        {&Settings().footerBlock.fontName, &Settings().footer.fontName},
        {&Settings().watermarkBlock.fontName, &Settings().watermark.fontName}};
    for (const auto& [loadName, faceName] : fonts) {
        if (loadName->empty())
            continue;
        if (std::find(Settings().selectedFonts.begin(), Settings().selectedFonts.end(), *faceName) !=
            Settings().selectedFonts.end())
            PDF_load_font(pdf, loadName->c_str(), 0, Settings().fontEncoding.c_str(), "embedding true");
    }
}

void CPDFBuildingDlg::CloseOutputDocument(OutputDocument& doc, bool holdsPages)
{
    // Whatever happens below, the object is released when `closing` goes.
    OutputDocument closing = std::move(doc);
    doc = OutputDocument();
    session_->sheetNumber = 0;
    PageDecorator* decorator = session_->decorator.get();
    if (session_->libraryFault || closing.failed || !closing.begun || !closing.pdf) {
        if (decorator)
            decorator->ReleaseResources(nullptr);  // their object goes with the document
        if (closing.begun && (closing.failed || closing.sheet.pagesBegun > 0))
            LoseOutputDocument(closing);
        return;
    }
    if (closing.sheet.pageOpen)
        PDF_end_page(closing.pdf.get());
    if (decorator)
        decorator->ReleaseResources(closing.pdf.get());
    // A document without pages is discarded unwritten: nothing appears under its name
    // and an existing file of that name stays as it was. The run's count can say
    // "converted" for a document that never got a page (an All to One document opened
    // after a TIFF whose pages went to files of their own): that one is discarded too.
    // A termination signal abandons the document like a cancel during the close: the
    // program is ending, and an existing destination must stay as it was.
    if (holdsPages && closing.sheet.pagesBegun > 0 && !TerminationRequested()) {
        // A cancel that comes while the file is being finished abandons it: nothing
        // appears and an existing destination stays as it was. A run cancelled before
        // the close keeps the pages written so far.
        if (!session_->Control().IsCancelled())
            PDF_set_close_cancel(
                closing.pdf.get(), [](void* run) { return static_cast<RunControl*>(run)->IsCancelled() ? 1 : 0; },
                &session_->Control());
        try {
            PDF_close(closing.pdf.get());
        } catch (const PdfLibError& error) {
            if (error.number() == pdf::kOutputNotPlaced) {
                LoseOutputDocument(closing);  // its skip has been said
                return;
            }
            if (error.number() != pdf::kCloseCancelled) {
                LoseOutputDocument(closing);
                throw;
            }
        }
    }
}

void CPDFBuildingDlg::LoseOutputDocument(const OutputDocument& doc)
{
    session_->runFailed = true;
    session_->convertedCount = std::max(0, session_->convertedCount - doc.counted);
}

void CPDFBuildingDlg::ReportPDFError(const std::exception& error, const wxString& name, const wxString& caption,
                                     RunView* owner)
{
    const auto* library = dynamic_cast<const PdfLibError*>(&error);
    const int number = library ? library->number() : 0;
    (owner ? *owner : View()).ShowMessage(MakePdfErrorText(number, wxString::FromUTF8(error.what()), name), caption,
                                          MessageIcon::Stop);
}
