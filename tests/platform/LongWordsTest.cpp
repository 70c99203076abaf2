/*
 * Tests BreakLongWords at 60 columns. Text whose words already fit is left unchanged, and long
 * runs are cut into pieces, with path words broken just after a slash. Every case must give back
 * the original text once the newlines are removed, and every space-separated word must fit within
 * 60 columns.
 */
#include "platform/LongWords.h"

#include <gtest/gtest.h>

#include <wx/tokenzr.h>

namespace velmora {
namespace {

TEST(LongWordsTest, LongWordsAreBrokenIntoLinesThatFitAndNothingElseChanges)
{
    wxString japanese;
    for (int i = 0; i < 83; ++i)
        japanese += wxString::FromUTF8("\xe6\x96\x87");
    const wxString folders = "/home/user/" + wxString('a', 40) + "/" + wxString('b', 40) + "/" + wxString('c', 40);
    struct Case {
        wxString text;
        wxString expected;  // empty: only the rules below are checked
    };
    const Case cases[] = {
        {"Couldn't write /tmp/x.pdf.\nEnsure your free disk space is enough!",
         "Couldn't write /tmp/x.pdf.\nEnsure your free disk space is enough!"},
        {wxString('X', 130), wxString('X', 60) + "\n" + wxString('X', 60) + "\n" + wxString('X', 10)},
        {"Couldn't write " + folders + ".\nNext line",
         "Couldn't write /home/user/" + wxString('a', 40) + "/\n" + wxString('b', 40) + "/\n" + wxString('c', 40) +
             ".\nNext line"},
        {"Couldn't write /tmp/" + japanese + ".pdf.", ""},
    };
    for (const Case& c : cases) {
        const wxString broken = BreakLongWords(c.text, 60);
        if (!c.expected.empty())
            EXPECT_EQ(broken, c.expected);
        wxString joined = broken, original = c.text;
        joined.Replace("\n", "");
        original.Replace("\n", "");
        // Breaking may only insert newlines, so removing them must give back the original text
        // exactly.
        EXPECT_EQ(joined, original);
        for (const wxString& line : wxSplit(broken, '\n', 0))
            for (const wxString& word : wxSplit(line, ' ', 0)) {
                size_t columns = 0;
                for (wxUniChar ch : word)
                    columns += ch.GetValue() >= 0x2E80 ? 2 : 1;
                EXPECT_LE(columns, 60u) << word;
            }
    }
}

}  // namespace
}  // namespace velmora
