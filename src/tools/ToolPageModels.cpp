#include "tools/ToolPageModels.h"

#include <algorithm>
#include <cstdlib>


namespace velmora {

CheckResult ToolPageModel::BeginStart(const std::vector<SourceItem>& chosen, const Shell* shell, DiskChecks* toRead)
{
    if (CheckResult failure = CheckSourceCount(kind_, static_cast<int>(chosen.size())))
        return failure;
    if (CheckResult failure = CheckDestination(kind_, &name, &location, NameRequired()))
        return failure;
    destinationPath_ = MakeDestinationPath(location, name);
    *toRead = DiskChecks{kind_, location, destinationPath_, chosen, shell};
    return std::nullopt;
}

CheckResult ToolPageModel::FinishStart(CheckResult diskAnswer)
{
    if (diskAnswer)
        return diskAnswer;
    return CheckToolValues();
}

int SplitterPageModel::GetPagesPerPart() const
{
    const int pages = options_.rangeMode == 0 ? pageCount_ : std::abs(options_.toPage - options_.fromPage) + 1;
    if (options_.splitMode == 1)
        return std::max(1, std::min(pages, options_.pagesPerPart));
    const int parts = std::max(1, options_.partCount);
    return std::max(1, pages / parts + (pages % parts != 0 ? 1 : 0));
}

void PageSelectionPageModel::TakeOptions(int rangeMode, int presetIndex, int fromPage, int toPage,
                                         const wxString& pageList)
{
    rangeMode_ = rangeMode;
    presetIndex_ = presetIndex;
    fromPage_ = fromPage;
    toPage_ = toPage;
    pageList_ = pageList;
}

CheckResult PageSelectionPageModel::CheckToolValues()
{
    if (rangeMode_ != 2)
        return std::nullopt;
    table_ = ParsedPageTable{};
    if (ParsePageNumberList(pageList_, &table_) > 0)
        return std::nullopt;
    const ToolTexts& texts = GetToolTexts(GetKind());
    return ValidationFailure{texts.invalidPageList, texts.checkCaption, MessageIcon::Exclamation, 0};
}

void ExtractorPageModel::TakeOptions(const ExtractorOptions& committed)
{
    PageSelectionPageModel::TakeOptions(committed.rangeMode, committed.presetIndex, committed.fromPage,
                                        committed.toPage, committed.pageList);
    extractMode_ = committed.extractMode;
}

void RemoverPageModel::TakeOptions(const RemoverOptions& committed)
{
    PageSelectionPageModel::TakeOptions(committed.rangeMode, committed.presetIndex, committed.fromPage,
                                        committed.toPage, committed.pageList);
}

}  // namespace velmora
