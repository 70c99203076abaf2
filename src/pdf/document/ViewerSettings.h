// How a viewer opens the document: page layout, page mode, open action, the four viewer
// flags and the base URL. Applied to the catalog before the document is written.
#pragma once
#include <string>

#include <qpdf/QPDF.hh>

namespace velmora::pdf {

class ViewerSettings {
public:
    // Throw kBadParameter for an unknown value.
    void setPageLayout(const std::string& layout);
    void setOpenMode(const std::string& mode);
    void setOpenAction(const std::string& optionList);  // "type fitwidth" and so on
    // hidetoolbar, hidemenubar, hidewindowui, displaydoctitle; false when not one of them.
    bool setFlag(const std::string& key, bool value);
    void setBaseUrl(const std::string& url) { baseUrl_ = url; }

    // Throws kNeedsNewerPdf when a chosen setting needs a newer PDF version.
    void check(int compatibility) const;
    void applyTo(QPDF& qpdf, QPDFObjectHandle firstPage) const;

private:
    int layout_ = 0;
    int openMode_ = 0;
    int openAction_ = -1;
    bool flags_[4] = {false, false, false, false};
    std::string baseUrl_;
};

}  // namespace velmora::pdf
