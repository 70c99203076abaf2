/*
 * Implements the start checks and run inputs of the tool page models. BeginStart checks the source
 * count and the destination fields, keeps the destination path and fills the disk-check request.
 * FinishStart passes on the disk answer, or else runs the tool's own check. RunInputs packs the
 * fields and then, through the AddToolInputs override, the options copied in by TakeOptions. The
 * page-selection models parse their page list during the check, so the parsed table reaches the
 * run.
 */
#include "tools/ToolPageModels.h"

namespace velmora {

CheckResult ToolPageModel::BeginStart(const std::vector<SourceItem>& chosen, const Shell* shell, DiskChecks* toRead)
{
    // The source count is checked before any field is touched.
    if (CheckResult failure = CheckSourceCount(kind_, static_cast<int>(chosen.size())))
        return failure;
    // The name is required for the merger and for prefix mode; CheckDestination may rewrite name
    // and location through the pointers.
    if (CheckResult failure = CheckDestination(kind_, &name, &location, NameRequired()))
        return failure;
    // Set only when both checks pass, so a failed start keeps the previous path for RunInputs and
    // the getter.
    destinationPath_ = MakeDestinationPath(location, name);
    *toRead = DiskChecks{kind_, location, destinationPath_, chosen, shell};
    return std::nullopt;
}

CheckResult ToolPageModel::FinishStart(CheckResult diskAnswer)
{
    // A disk failure wins; the tool's own check runs only when the disk answer is empty.
    if (diskAnswer)
        return diskAnswer;
    return CheckToolValues();
}

ToolRunInputs ToolPageModel::RunInputs() const
{
    ToolRunInputs inputs;
    inputs.destinationPath = destinationPath_;
    inputs.naming = ToolNaming{location, name, ToolNameModeOf(nameMode)};
    // The virtual call adds the tool's own part; the base version adds nothing.
    AddToolInputs(inputs);
    return inputs;
}

void SplitterPageModel::AddToolInputs(ToolRunInputs& inputs) const
{
    inputs.split = SplitInputs{SplitRangeOf(options_.rangeMode), options_.fromPage,  options_.toPage,
                               SplitPartsOf(options_.splitMode), options_.partCount, options_.pagesPerPart};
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

void PageSelectionPageModel::AddToolInputs(ToolRunInputs& inputs) const
{
    inputs.selection = PageSelectionInputs{rangeMode_, fromPage_, toPage_, presetIndex_, pageList_, table_};
}

CheckResult PageSelectionPageModel::CheckToolValues()
{
    // Only page-list mode needs parsing; the other modes pass and leave table_ as it was.
    if (rangeMode_ != 2)
        return std::nullopt;
    // Reset before parsing so entries from an earlier list cannot remain.
    table_ = ParsedPageTable{};
    // Only a positive result passes; a list that yields no pages fails like a malformed one.
    if (ParsePageNumberList(pageList_, &table_) > 0)
        return std::nullopt;
    const ToolTexts& texts = GetToolTexts(GetKind());
    // Both the extractor and the remover rows carry an invalidPageList text.
    return ValidationFailure{texts.invalidPageList, texts.checkCaption, MessageIcon::Exclamation, 0};
}

void ExtractorPageModel::TakeOptions(const ExtractorOptions& committed)
{
    PageSelectionPageModel::TakeOptions(committed.rangeMode, committed.presetIndex, committed.fromPage,
                                        committed.toPage, committed.pageList);
    extractMode_ = committed.extractMode;
}

void ExtractorPageModel::AddToolInputs(ToolRunInputs& inputs) const
{
    PageSelectionPageModel::AddToolInputs(inputs);
    // The extract mode is added after the shared page selection.
    inputs.extractOutput = ExtractOutputOf(extractMode_);
}

void RemoverPageModel::TakeOptions(const RemoverOptions& committed)
{
    PageSelectionPageModel::TakeOptions(committed.rangeMode, committed.presetIndex, committed.fromPage,
                                        committed.toPage, committed.pageList);
}

}  // namespace velmora
