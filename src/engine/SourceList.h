// The accepted sources of a run, read by index: copies of the list's items for an
// ordinary list, or items made one at a time from a sequence too long to copy (a file
// manager's request of millions of names).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include <wx/string.h>

#include "engine/SourceItem.h"

namespace velmora {

// Sources that are read once, in one pass with bounded memory, and then made on
// demand. Once Read has returned true, the counts and ItemAt may be called from any
// thread.
class SourceSequence {
public:
    // How far the reading is (`done` of `total`, in the sequence's own units) and how
    // many entries it has listed so far; returns false to stop the reading.
    using Progress = std::function<bool(std::uint64_t done, std::uint64_t total, std::size_t listed)>;

    virtual ~SourceSequence() = default;
    // Reads the entries, keeping as sources those whose extension key is in
    // `acceptedExtensions` (".jpg .pdf ..."); false when the progress stopped it.
    virtual bool Read(const wxString& acceptedExtensions, const Progress& progress) = 0;
    // Every listed entry, and the sources among them.
    virtual std::size_t ListedCount() const = 0;
    virtual std::size_t Count() const = 0;
    virtual SourceItem ItemAt(std::size_t i) const = 0;
    // Why the entries can no longer be trusted (the sequence's file changed after Read),
    // as a message for the person; empty while they can. Once set it stays set.
    virtual wxString Fault() const { return {}; }
};

class SourceList {
public:
    void Clear();
    void Add(SourceItem item);
    // The items come from `sequence` (already read) from now on; it outlives the run.
    void Use(const SourceSequence* sequence);

    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }
    // A copy: a sequence makes the item when asked.
    SourceItem At(std::size_t i) const;
    SourceItem At(int i) const { return At(static_cast<std::size_t>(i)); }
    // The sequence's fault; empty for copied items.
    wxString Fault() const { return sequence_ ? sequence_->Fault() : wxString(); }

private:
    std::vector<SourceItem> items_;
    const SourceSequence* sequence_ = nullptr;
};

}  // namespace velmora
