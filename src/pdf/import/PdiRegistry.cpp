/*
 * Open source documents and imported pages live in two tables of optional slots, and a handle is a
 * slot's index. Closing empties a slot, which the next open fills again, lowest first. Each page
 * records the document handle it came from, so closing that document empties its pages too. Each
 * open or share draws a new number from a counter shared by the process, and every page imported
 * through that opening carries it.
 */
#include "pdf/import/PdiRegistry.h"

#include "pdf/import/ImportErrors.h"
#include "pdf/pdf.h"

#include <algorithm>
#include <atomic>

namespace velmora::pdi {

namespace {

// The lowest free slot, or a new one at the end.
template <typename T>
int placeInFreeSlot(std::vector<std::optional<T>>& slots, T&& value)
{
    // For slots {A, empty, B} this picks index 1; for {A, B} none is free, so an empty slot is
    // appended and 2 is returned.
    auto free = std::find_if(slots.begin(), slots.end(), [](const auto& slot) { return !slot; });
    if (free == slots.end())
        free = slots.insert(slots.end(), std::nullopt);
    *free = std::move(value);
    return static_cast<int>(free - slots.begin());
}

template <typename T>
bool isOpen(const std::vector<std::optional<T>>& slots, int handle)
{
    // A handle is open only when it is not negative, lies inside the table, and its slot is
    // filled; a closed handle therefore throws like one never given out.
    return handle >= 0 && static_cast<size_t>(handle) < slots.size() && slots[static_cast<size_t>(handle)];
}

// Shared by every registry in the process, so two openings never get the same number, even from
// different registries.
std::atomic<unsigned long long> openings{0};

[[noreturn]] void throwBadHandle(const char* what, int handle)
{
    throw PdfLibError(kBadHandle, std::string("No open imported ") + what + " has the handle " + std::to_string(handle));
}

}  // namespace

int PdiRegistry::openDocument(const std::string& path, const SourceOptions& options)
{
    // Sources opened one after another for the pages of one document make a merge.
    SourceOptions merged = options;
    // The source is told how many bytes earlier imports here opened, and only sources not opened
    // in info mode add their size to that total.
    merged.bytesOpenedBefore = bytesOpenedForImport_;
    auto source = std::make_shared<SourceDocument>(path, merged);
    if (!options.infoMode) bytesOpenedForImport_ += source->fileSize();
    return placeInFreeSlot(documents_, OpenDocument{std::move(source), ++openings});
}

int PdiRegistry::shareDocument(const PdiRegistry& other, int doc)
{
    return placeInFreeSlot(documents_, OpenDocument{other.openDocumentAt(doc).source, ++openings});
}

PdiRegistry::OpenDocument& PdiRegistry::openDocumentAt(int doc)
{
    if (!isOpen(documents_, doc))
        throwBadHandle("PDF document", doc);
    return *documents_[static_cast<size_t>(doc)];
}

const PdiRegistry::OpenDocument& PdiRegistry::openDocumentAt(int doc) const
{
    return const_cast<PdiRegistry*>(this)->openDocumentAt(doc);
}

void PdiRegistry::closeDocument(int doc)
{
    // Called only for its check: a bad handle throws before any page slot is touched.
    openDocumentAt(doc);
    for (auto& slot : pages_) {
        if (slot && slot->doc == doc)
            slot.reset();
    }
    documents_[static_cast<size_t>(doc)].reset();
}

const SourceDocument& PdiRegistry::document(int doc) const
{
    return *openDocumentAt(doc).source;
}

int PdiRegistry::openPage(int doc, int pageNumber, velmora::pdf::OutputDocument& target, bool readLinks,
                          const OutputFonts& fonts)
{
    OpenDocument& open = openDocumentAt(doc);
    ImportedPage imported = importPage(*open.source, pageNumber, target, readLinks, fonts);
    // Tags the page with this opening's number, not the handle, because a handle is reused once it
    // is closed.
    imported.source = open.opening;
    return placeInFreeSlot(pages_, OpenPage{doc, std::move(imported)});
}

const ImportedPage& PdiRegistry::page(int page) const
{
    if (!isOpen(pages_, page))
        throwBadHandle("PDF page", page);
    return pages_[static_cast<size_t>(page)]->imported;
}

void PdiRegistry::closePage(int page)
{
    if (!isOpen(pages_, page))
        throwBadHandle("PDF page", page);
    pages_[static_cast<size_t>(page)].reset();
}

size_t PdiRegistry::openDocumentCount() const
{
    return static_cast<size_t>(std::count_if(documents_.begin(), documents_.end(), [](const auto& s) { return s.has_value(); }));
}

}  // namespace velmora::pdi
