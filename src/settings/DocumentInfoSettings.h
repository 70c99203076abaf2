// The document information every built PDF carries, and its base link.
#pragma once
#include "settings/TablePage.h"

namespace velmora {

struct DocumentInfoValues {
    wxString title;
    wxString author;
    wxString subject;
    wxString keywords;
    wxString baseLink;
    bool operator==(const DocumentInfoValues&) const = default;
};

class DocumentInfoSettings : public TablePage<DocumentInfoValues> {
public:
    // The Creator text of every built PDF; shown on the page, never stored.
    static constexpr const char* kCreator = "Velmora PDF Manager Standard 4.0";

    wxString GetTitle() const { return committed_.title; }
    wxString GetAuthor() const { return committed_.author; }
    wxString GetSubject() const { return committed_.subject; }
    wxString GetKeywords() const { return committed_.keywords; }
    wxString GetBaseLink() const { return committed_.baseLink; }

protected:
    const std::vector<Field<DocumentInfoValues>>& Fields() const override;
};

}  // namespace velmora
