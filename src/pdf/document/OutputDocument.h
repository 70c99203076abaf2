// The document being written: a qpdf object model with its pages, the page being built,
// the document information, the transition and duration that later pages inherit, and
// the objects other parts of the layer finalise before the file is written.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>

#include "pdf/document/PageBuilder.h"

namespace velmora::pdf {

class SecuritySettings;
class ViewerSettings;
class AtomicOutputFile;

class OutputDocument {
public:
    OutputDocument();

    QPDF& qpdf() { return qpdf_; }

    void beginPage(double width, double height);
    void endPage();
    // The open page; throws kWrongScope when no page is open.
    PageBuilder& page();
    int pageCount() const { return static_cast<int>(pages_.size()); }

    // "Blinds" ... "Wipe" (case-insensitive); applies to the open page and the pages after it.
    void setTransition(const std::string& name, int compatibility);
    void setDuration(double seconds) { duration_ = seconds; }

    // Creator, Author, Subject, Title, Keywords; throws kBadParameter for other keys.
    void setInfo(const std::string& key, const std::string& value);

    // Runs once, in order of registration, before the document is written (font
    // subsets, for example).
    void addFinaliser(std::function<void()> finaliser) { finalisers_.push_back(std::move(finaliser)); }

    // Finalises the document and writes it to `file`, or only finalises it when file is
    // null (a document built in memory).
    void finish(const SecuritySettings& security, const ViewerSettings& viewer, bool linearize,
                AtomicOutputFile* file);

private:
    QPDF qpdf_;
    std::vector<QPDFObjectHandle> pages_;
    std::unique_ptr<PageBuilder> page_;
    QPDFObjectHandle transition_ = QPDFObjectHandle::newNull();
    std::optional<double> duration_;
    std::map<std::string, std::string> info_;
    std::vector<std::function<void()>> finalisers_;
};

}  // namespace velmora::pdf
