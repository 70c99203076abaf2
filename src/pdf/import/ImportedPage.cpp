#include "pdf/import/ImportedPage.h"

#include <qpdf/Pl_Flate.hh>
#include <qpdf/Pl_String.hh>

#include <map>

#include "pdf/ErrorNumbers.h"
#include "pdf/document/NumberedStandIns.h"
#include "pdf/document/OutputDocument.h"
#include "pdf/document/ScratchObjects.h"
#include "pdf/import/FieldAppearance.h"
#include "pdf/import/ImportErrors.h"
#include "pdf/import/MarkupAppearance.h"
#include "pdf/import/PageLinks.h"
#include "pdf/import/PrintedAnnotations.h"
#include "pdf/import/SourceCopies.h"
#include "pdf/import/SourceDocument.h"
#include "pdf/import/SourceLayers.h"
#include "pdf/import/SourceFileInput.h"
#include "pdf/PdfObjects.h"
#include "pdf/pdf.h"

namespace velmora::pdi {

namespace {

// The page's content as one Flate-compressed stream: several content streams are
// decoded and joined.
std::string JoinedContent(QPDFPageObjectHelper& page)
{
    std::string compressed;
    Pl_String out("page content", nullptr, compressed);
    Pl_Flate flate("page content flate", &out, Pl_Flate::a_deflate);
    page.pipeContents(&flate);
    flate.finish();
    return compressed;
}

// Writes the form XObject that draws the page in its own coordinates, clipped to the
// visible area `box`. Rotation is left to the placement matrix.
int WriteForm(SourcePage& source, const QPDFObjectHandle::Rectangle& box, SourceCopies& copies)
{
    QPDFPageObjectHelper& page = source.page;
    QPDFObjectHandle pageObject = page.getObjectHandle();
    QPDFObjectHandle contents = pageObject.getKey("/Contents");
    QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
    std::string data;
    const bool oneStream = contents.isStream();
    if (oneStream) {
        // One content stream (the common case) goes over as it is stored.
        // Its entries as they stand: asking whether each is null would read an indirect
        // /Length, which is not kept.
        for (auto& [key, value] : contents.getDict().getDictAsMap())
            if (key != "/Length" && key != "/Type" && key != "/Subtype") dict.replaceKey(key, value);
    } else if (!contents.isNull()) {
        SourceFileInput::CopyingData copying(copies.input());
        data = JoinedContent(page);
        dict.replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
    }
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/BBox", velmora::pdf::NumberArray({box.llx, box.lly, box.urx, box.ury}));
    // A form without resources would borrow those of the page it is drawn on.
    QPDFObjectHandle resources = source.attribute("/Resources");
    dict.replaceKey("/Resources", resources.isDictionary() ? resources : QPDFObjectHandle::newDictionary());
    QPDFObjectHandle group = pageObject.getKey("/Group");
    if (!group.isNull()) dict.replaceKey("/Group", group);

    velmora::pdf::ObjectWriter& writer = copies.writer();
    const int number = writer.reserve();
    if (oneStream)
        copies.writeStream(number, dict, contents);
    else
        writer.writeStream(number, dict, std::move(data), copies.references(), copies.numberedObjects());
    copies.writeQueued();
    return number;
}

// A form this layer draws itself (a field's value, a mark), in the output's fonts, which
// are written with the document's other fonts at its end.
class DrawnForm {
public:
    DrawnForm(velmora::pdf::OutputDocument& target, velmora::pdf::NumberedStandIns& written)
        : target_(target), written_(written)
    {
    }

    const velmora::pdf::FontResourceNamer& namer() const { return namer_; }
    QPDFObjectHandle& resources() { return resources_; }

    // `group`, when given, makes the form a transparency group.
    int write(SourceCopies& copies, const std::vector<double>& box, const std::string& content,
              QPDFObjectHandle group = QPDFObjectHandle())
    {
        resources_.replaceKey("/Font", fontNames_);
        QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
        if (group.isDictionary()) dict.replaceKey("/Group", group);
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        dict.replaceKey("/BBox", velmora::pdf::NumberArray({box[0], box[1], box[2], box[3]}));
        dict.replaceKey("/Resources", resources_);
        const int number = copies.writer().reserve();
        copies.writer().writeStream(number, dict, content, written_.references(copies.references()),
                                    copies.numberedObjects());
        return number;
    }

private:
    velmora::pdf::OutputDocument& target_;
    velmora::pdf::NumberedStandIns& written_;
    QPDFObjectHandle fontNames_ = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle resources_ = QPDFObjectHandle::newDictionary();
    std::map<int, std::string> names_;  // by output number
    velmora::pdf::FontResourceNamer namer_ = [this](QPDFObjectHandle font) {
        const int number = target_.numberWrittenAtEnd(font);
        auto it = names_.find(number);
        if (it != names_.end()) return it->second;
        std::string name = "F";
        name += std::to_string(names_.size() + 1);
        fontNames_.replaceKey("/" + name, written_.of(number));
        names_.emplace(number, name);
        return name;
    };
};

void AddMissing(std::u32string& missing, const std::u32string& more)
{
    for (char32_t c : more)
        if (missing.find(c) == std::u32string::npos) missing += c;
}

// A widget drawn from its field: a form of the widget's box.
int WriteDrawnField(const FieldToDraw& drawn, const OutputFonts& outputFonts, velmora::pdf::OutputDocument& target,
                    SourceCopies& copies, velmora::pdf::NumberedStandIns& written, std::u32string& missing)
{
    DrawnForm form(target, written);
    const DrawnField field = DrawField(drawn.field, drawn.widget, drawn.width, drawn.height, outputFonts(), form.namer());
    AddMissing(missing, field.missing);
    return form.write(copies, {0, 0, drawn.width, drawn.height}, field.operators);
}

// A markup annotation drawn here: a form in the page's coordinates over the box its
// drawing covers. Its opacity applies to the drawing as a whole, as to an appearance of
// its own: drawn as a group, the parts of an icon or a line's ends do not show through
// each other.
int WriteDrawnMarkup(const MarkupToDraw& drawn, const OutputFonts& outputFonts, velmora::pdf::OutputDocument& target,
                     SourceCopies& copies, velmora::pdf::NumberedStandIns& written, std::u32string& missing)
{
    DrawnForm form(target, written);
    const DrawnMarkup markup =
        DrawMarkup(drawn.annotation, drawn.llx, drawn.lly, drawn.urx, drawn.ury, outputFonts(), form.namer());
    AddMissing(missing, markup.missing);
    const std::vector<double> box{drawn.box.llx, drawn.box.lly, drawn.box.urx, drawn.box.ury};
    if (!markup.multiply && markup.opacity >= 1) return form.write(copies, box, markup.operators);
    QPDFObjectHandle state = QPDFObjectHandle::newDictionary();
    if (markup.multiply) state.replaceKey("/BM", QPDFObjectHandle::newName("/Multiply"));
    if (markup.opacity < 1) {
        state.replaceKey("/CA", QPDFObjectHandle::newReal(velmora::pdf::FormatNumber(markup.opacity)));
        state.replaceKey("/ca", QPDFObjectHandle::newReal(velmora::pdf::FormatNumber(markup.opacity)));
    }
    QPDFObjectHandle states = QPDFObjectHandle::newDictionary();
    states.replaceKey("/GS1", state);
    if (markup.opacity >= 1) {
        form.resources().replaceKey("/ExtGState", states);
        return form.write(copies, box, "/GS1 gs\n" + markup.operators);
    }
    QPDFObjectHandle group = QPDFObjectHandle::newDictionary();
    group.replaceKey("/S", QPDFObjectHandle::newName("/Transparency"));
    const int drawing = form.write(copies, box, markup.operators, group);
    DrawnForm outer(target, written);
    QPDFObjectHandle forms = QPDFObjectHandle::newDictionary();
    forms.replaceKey("/Fm1", written.of(drawing));
    outer.resources().replaceKey("/XObject", forms);
    outer.resources().replaceKey("/ExtGState", states);
    return outer.write(copies, box, "/GS1 gs /Fm1 Do\n");
}

// The form that draws the page form `pageForm` and over it the printed annotations'
// appearances, clipped to the visible area `box` as the page form is.
int WriteAnnotatedForm(int pageForm, const PrintedAnnotations& printed, const QPDFObjectHandle::Rectangle& box,
                       const OutputFonts& fonts, velmora::pdf::OutputDocument& target, SourceCopies& copies,
                       std::u32string& missing)
{
    velmora::pdf::NumberedStandIns written;
    QPDFObjectHandle forms = QPDFObjectHandle::newDictionary();
    forms.replaceKey("/Page", written.of(pageForm));
    for (std::size_t i = 0; i < printed.appearances.size(); ++i) {
        const PrintedAppearance& appearance = printed.appearances[i];
        forms.replaceKey(PrintedAnnotations::nameOf(i),
                         appearance.field ? written.of(WriteDrawnField(*appearance.field, fonts, target, copies, written, missing))
                         : appearance.markup
                             ? written.of(WriteDrawnMarkup(*appearance.markup, fonts, target, copies, written, missing))
                             : appearance.form);
    }
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", forms);
    QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/BBox", velmora::pdf::NumberArray({box.llx, box.lly, box.urx, box.ury}));
    dict.replaceKey("/Resources", resources);
    const int number = copies.writer().reserve();
    copies.writer().writeStream(number, dict, "/Page Do\n" + printed.operators, written.references(copies.references()),
                                copies.numberedObjects());
    copies.writeQueued();
    return number;
}

}  // namespace

std::string ImportedPage::drawOperators(const std::string& resourceName) const
{
    return "q " + geometry.toNatural.unparse() + " cm /" + resourceName + " Do Q\n";
}

ImportedPage importPage(const SourceDocument& source, int pageNumber, velmora::pdf::OutputDocument& target,
                        bool readLinks, const OutputFonts& fonts)
{
    if (source.infoMode())
        throw PdfLibError(kPageOfInfoDocument, "The PDF file '" + source.path() +
                                                   "' was opened for its information only; its pages cannot be imported");
    ImportedPage imported;
    // The objects of the annotations the page lists: each parsed into many of the
    // source's objects.
    std::vector<int> annotations;
    // The file itself failed (it changed while it was read, or a read failed): no later
    // page of it can be trusted either. qpdf may have taken the failure for damage.
    auto fileFailed = [&](const SourceFileError& e) {
        return PdfLibError(kSourceNoLongerReadable, "The PDF file '" + source.path() + "' could not be read from page " +
                                               std::to_string(pageNumber) + " on: " + e.reason());
    };
    auto throwIfFileFailed = [&] {
        try {
            source.throwIfReadFailed();
        } catch (const SourceFileError& e) {
            throw fileFailed(e);
        }
    };
    auto unreadablePage = [&](const std::exception& e) {
        return PdfLibError(kUnreadablePage, "Page " + std::to_string(pageNumber) + " of the PDF file '" +
                                                source.path() + "' cannot be read: " + e.what());
    };
    try {
        // Reading the source again (after its parsed objects were let go) may fail too.
        source.withFileOpen([&] {
            std::vector<ReadLink> links;
            {
                SourcePage page = source.page(pageNumber);
                imported.geometry = PageGeometry::of(page);
                imported.pageObject = page.page.getObjectHandle().getObjGen();
                QPDFObjectHandle annots = page.page.getObjectHandle().getKey("/Annots");
                for (int i = 0, n = annots.isArray() ? annots.getArrayNItems() : 0; i < n; ++i)
                    if (const int number = annots.getArrayItem(i).getObjectID()) annotations.push_back(number);
                SourceCopies& copies = source.copiesFor(target.writer());
                // Layers first: their groups are named in the output before the page's
                // content reaches them.
                if (copies.firstLayersCarry())
                    CarrySourceLayers(page.page.getObjectHandle().getQPDF(), copies, target);
                int form = WriteForm(page, imported.geometry.box, copies);
                const PrintedAnnotations printed =
                    ReadPrintedAnnotations(page, imported.geometry.rotate, static_cast<bool>(fonts),
                                           [&] { return source.formDefaults(); });
                imported.leftOutAnnotations.assign(printed.leftOutKinds.begin(), printed.leftOutKinds.end());
                for (const PrintedAppearance& appearance : printed.appearances)
                    if (appearance.field) source.keepParse();
                if (!printed.appearances.empty())
                    form = WriteAnnotatedForm(form, printed, imported.geometry.box, fonts, target, copies,
                                              imported.missingCharacters);
                if (readLinks) links = ReadPageLinks(page);
                imported.form = target.standIn(form);
            }
            // Nothing of the page is held now: reading the named destinations may let go
            // of the parse.
            if (readLinks)
                imported.links = WithNamedTargets(std::move(links), [&]() -> const NamedDestinations& {
                    return source.namedDestinations();
                });
            source.throwIfReadFailed();
        });
    } catch (const SourceFileError& e) {
        throw fileFailed(e);
    } catch (const PdfLibError& e) {
        if (e.number() == velmora::pdf::kCannotWriteOutput || e.number() == kNoSuchPage) throw;
        throwIfFileFailed();
        throw unreadablePage(e);
    } catch (const std::exception& e) {
        throwIfFileFailed();
        throw unreadablePage(e);
    }
    source.pageImported(annotations);
    return imported;
}

}  // namespace velmora::pdi
