#include "pdf/font/DocumentFonts.h"

#include "pdf/font/EmbeddedFont.h"
#include "pdf/font/FontCatalog.h"
#include "pdf/font/FontError.h"
#include "pdf/font/SimpleFont.h"
#include "pdf/font/StandardFonts.h"

namespace velmora::pdf {

namespace {

std::unique_ptr<PdfFont> MakeStandardFont(const StandardFont& standard, bool embed, bool subset)
{
    const std::string family(standard.metricFamily);
    const auto file = standard.symbolic ? FindAnyFace(family, standard.bold, standard.italic)
                                        : FindTrueTypeFace(family, standard.bold, standard.italic);
    if (!file)
        throw PdfLibError(kFontNotFound, "Font '" + std::string(standard.name) + "' needs the installed font '" +
                                             family + "' for its metrics, which is not installed.");
    auto face = std::make_unique<FontFace>(*file);
    if (embed && !standard.symbolic)
        return std::make_unique<EmbeddedFont>(std::move(face), subset);
    return std::make_unique<SimpleFont>(standard, std::move(face));
}

}  // namespace

std::unique_ptr<PdfFont> MakeFont(std::string_view name, bool embed, bool subset)
{
    if (const StandardFont* standard = FindStandardFont(name))
        return MakeStandardFont(*standard, embed, subset);
    const FontRequest request = ParseFontName(name);
    const auto file = request.family.empty() ? std::nullopt
                                             : FindTrueTypeFace(request.family, request.bold, request.italic);
    if (!file)
        throw PdfLibError(kFontNotFound, "Font '" + std::string(name) + "' is not installed.");
    auto face = std::make_unique<FontFace>(*file);
    if (embed)
        return std::make_unique<EmbeddedFont>(std::move(face), subset);
    return std::make_unique<SimpleFont>(std::move(face));
}

DocumentFonts::DocumentFonts(QPDF& pdf) : pdf_(pdf) {}

int DocumentFonts::load(std::string_view name, bool embed, bool subset)
{
    if (auto known = handles_.find(name); known != handles_.end())
        return known->second;
    Entry entry{MakeFont(name, embed, subset), pdf_.makeIndirectObject(QPDFObjectHandle::newDictionary())};
    const int handle = static_cast<int>(entries_.size());
    entries_.push_back(std::move(entry));
    handles_.emplace(std::string(name), handle);
    return handle;
}

const DocumentFonts::Entry& DocumentFonts::entry(int handle) const
{
    if (handle < 0 || handle >= static_cast<int>(entries_.size()))
        throw PdfLibError(kTextOptionInvalid, "Font handle " + std::to_string(handle) + " is not a loaded font.");
    return entries_[static_cast<size_t>(handle)];
}

PdfFont& DocumentFonts::font(int handle)
{
    return *entry(handle).font;
}

QPDFObjectHandle DocumentFonts::object(int handle)
{
    return entry(handle).object;
}

std::string DocumentFonts::resourceName(int handle) const
{
    entry(handle);
    return std::string("F").append(std::to_string(handle));
}

void DocumentFonts::finish()
{
    if (finished_)
        return;
    finished_ = true;
    for (auto& e : entries_)
        e.font->write(pdf_, e.object);
}

}  // namespace velmora::pdf
