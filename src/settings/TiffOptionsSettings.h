// Which pages of a multi-page TIFF source a build converts (a from-to range, a preset
// or a page-number list) and whether One to One builds make one PDF per TIFF page.
#pragma once
#include "settings/PageRangeList.h"
#include "settings/TablePage.h"

namespace velmora {

struct TiffOptionsValues {
    int rangeOption = 1;  // 0 from-to range, 1 preset, 2 page-number list
    int fromPage = 1;
    int toPage = 1;
    int presetIndex = 1;  // all, first, last, odd, even
    wxString pageNumberList;
    int convertMode = 1;  // 0 one PDF per TIFF page, 1 all pages in one PDF
    bool operator==(const TiffOptionsValues&) const = default;
};

class TiffOptionsSettings : public TablePage<TiffOptionsValues> {
public:
    static constexpr int kPageListOption = 2;
    static constexpr int kMinPage = 1;
    static constexpr int kMaxPage = 65535;
    static constexpr int kPresetCount = 5;

    int GetTIFFConvertRangeOptions() const { return committed_.rangeOption; }
    int GetTIFFImageConvertPageFromStartPage() const { return committed_.fromPage; }
    int GetTIFFImageConvertPageFromEndPage() const { return committed_.toPage; }
    int GetTIFFImageConvertPageRangeIndex() const { return committed_.presetIndex; }
    wxString GetTIFFImageConvertPageNumber() const { return committed_.pageNumberList; }
    int GetTIFFConvertModeOptions() const { return committed_.convertMode; }
    // The ranges of the committed list; valid until the next load or commit.
    const ParsedPageTable* GetParsedPageTable() const { return &table_; }
    int GetParsedPageCount() const { return table_.count; }

protected:
    const std::vector<Field<TiffOptionsValues>>& Fields() const override;
    void ReadValues(const Profile& profile) override;
    CheckResult CheckDialogValues() override;

private:
    ParsedPageTable table_;
};

}  // namespace velmora
