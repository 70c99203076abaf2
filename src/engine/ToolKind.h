// The PDF page tools by one name each. The engine's policies, and the tools sheet's
// pages, windows and texts, are chosen by it from tables of exactly kToolKindCount rows.
// Adding a tool: docs/ARCHITECTURE.md, "Adding a PDF tool".
#pragma once
#include <cstddef>

namespace velmora {

enum class ToolKind { kMerger, kSplitter, kExtractor, kRemover, kCount };

constexpr std::size_t kToolKindCount = static_cast<std::size_t>(ToolKind::kCount);

constexpr std::size_t ToolIndex(ToolKind kind) { return static_cast<std::size_t>(kind); }

}  // namespace velmora
