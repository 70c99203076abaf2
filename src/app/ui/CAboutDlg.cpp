/*
 * Builds the about box from sizers: the program icon at 32 pixels beside the name and build lines,
 * with a default Ok button below. It then hands the two lines to the screen-reader layer, so they
 * are announced when the box opens.
 */
#include "app/ui/CAboutDlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/ui/ToolbarImages.h"
#include "controls/ui/access/DialogReading.h"

namespace {
constexpr const char* kProgramText = "Velmora PDF Manager (Standard Edition)";
constexpr const char* kVersionText = "Version 4.0 (build 110122)";
}  // namespace

CAboutDlg::CAboutDlg(wxWindow* parent) : wxDialog(parent, kDialogId, "About Velmora PDF Manager")
{
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, wxID_ANY, kProgramText), 0, wxBOTTOM, 6);
    texts->Add(new wxStaticText(this, wxID_ANY, kVersionText));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticBitmap(this, wxID_ANY, velmora::DrawProgramIcon(32)), 0, wxALL, 10);
    row->Add(texts, 1, wxALIGN_CENTER_VERTICAL | wxALL, 10);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND);
    auto* ok = new wxButton(this, wxID_OK, "&Ok");
    // As the default button, Ok answers Enter, and its wxID_OK id closes the modal box.
    ok->SetDefault();
    top->Add(ok, 0, wxALIGN_RIGHT | wxALL, 10);
    // Fit sizes the box to the sizers' minimum before it is centred on the parent.
    SetSizerAndFit(top);
    CentreOnParent();
    // The keys reach only Ok: a reader says the texts as the box comes.
    velmora::access::ReadAsDialog(this, velmora::access::DialogKind::Dialog,
                                  wxString(kProgramText) + "\n" + kVersionText);
}
