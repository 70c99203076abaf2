// Project files as registry hives, checked against readers and writers that are not
// the program's own: hivex's shell and Python binding, and reged from chntpw.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <set>
#include <vector>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeSecretBox.h"
#include "SettingsValuesFixture.h"
#include "WxStringPrinter.h"
#include "platform/FileProfile.h"
#include "settings/EmptyHive.h"
#include "settings/FontEmbedSettings.h"
#include "settings/HiveValues.h"
#include "ProjectTestFiles.h"
#include "settings/ProjectFile.h"
#include "settings/SettingsPages.h"
#include "support/TempDir.h"

using namespace velmora;
using velmora::test::FakeSecretBox;
using velmora::test::RunCommand;
using velmora::test::ShellQuote;
using velmora::test::Dump;
using velmora::test::Path;
using velmora::test::ReadAll;
using velmora::test::WriteAll;

namespace {

std::uint32_t U32(const std::string& bytes, size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return v;
}

// Writes `v` as 4 little-endian bytes at `at`, the inverse of U32; the damage cases use it to
// plant bad offsets, counts and sizes.
void SetU32(std::string& bytes, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The base block's checksum made right again, so that a damage behind it is what a
// reader meets.
std::string WithChecksum(std::string bytes)
{
    // XORs the 127 32-bit words from offset 0 to 0x1F8 and stores the result at 0x1FC, so a base
    // block edited by a case is valid again.
    std::uint32_t sum = 0;
    for (size_t at = 0; at < 0x1FC; at += 4)
        sum ^= U32(bytes, at);
    SetU32(bytes, 0x1FC, sum);
    return bytes;
}

// File offset of the root key's node ("nk"), after its cell size.
size_t RootNode(const std::string& hive)
{
    // The number at 0x24 counts from 0x1000, where the first bin begins after the base block; a
    // stored 0x20 gives 0x1024.
    return 0x1000 + U32(hive, 0x24) + 4;
}

// File offset of the value record ("vk") named `name`.
size_t ValueRecord(const std::string& hive, const std::string& name)
{
    // Searches for 'vk', the name's length as one byte, and a zero byte. A match counts only when
    // the name stands 0x14 bytes on; otherwise the search resumes one byte later. Returns npos
    // when no record matches.
    size_t at = hive.find("vk" + std::string(1, static_cast<char>(name.size())) + '\0');
    while (at != std::string::npos && hive.compare(at + 0x14, name.size(), name) != 0)
        at = hive.find("vk" + std::string(1, static_cast<char>(name.size())) + '\0', at + 1);
    return at;
}

// "name" -> what follows "=" in a .reg export, for every value of every key; keys by
// their path below the exported one.
using RegExport = std::map<std::string, std::map<std::string, std::string>>;

// Keys are named by their path below `prefix`, without the separating backslash. With the prefix
// HKEY_CURRENT_USER\Settings, the header [HKEY_CURRENT_USER\Settings\DocumentInfo] gives
// DocumentInfo, and with an empty prefix [\DocumentInfo] gives the same. The exported key itself
// becomes the empty name.
RegExport ParseRegExport(const std::string& text, const std::string& prefix)
{
    RegExport keys;
    std::string key;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Exports may end lines with CRLF; the '\r' would otherwise end up in names and data.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A long value goes on in the next lines, each line but the last ending in "\".
        std::string more;
        while (!line.empty() && line.back() == '\\' && std::getline(in, more)) {
            if (!more.empty() && more.back() == '\r')
                more.pop_back();
            line.pop_back();
            // Continuation lines are indented, and their leading blanks are dropped before
            // joining. An all-blank line adds nothing, since std::min turns npos into the line's
            // size.
            line += more.substr(std::min(more.find_first_not_of(' '), more.size()));
        }
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            key = line.substr(1, line.size() - 2);
            key = key.size() > prefix.size() ? key.substr(prefix.size() + 1) : "";
        } else if (line.size() > 1 && line.front() == '"') {
            // The name ends at the first '"=' after its opening quote; lines without one are
            // skipped, and the data after '=' is kept in the reader's own spelling.
            size_t end = line.find("\"=");
            if (end != std::string::npos)
                keys[key][line.substr(1, end - 1)] = line.substr(end + 2);
        }
    }
    return keys;
}

// A hive with the root key "Settings", filled by `script` through hivex's Python
// binding (the system's Python, which has it) with `args` after the file's path.
std::string HiveFilledByHivex(const std::filesystem::path& dir, const std::string& script,
                              const std::vector<std::string>& args = {})
{
    // Starts from the program's own empty hive with the root Settings, so only the values come
    // from hivex. The wrapper opens the hive for writing before `script` and commits after it, and
    // `args` arrive as sys.argv[2] onward.
    const auto file = dir / "by-hivex.upr";
    const auto scriptFile = dir / "fill.py";
    WriteAll(file, EmptyHive("Settings", FileTimeNow()));
    WriteAll(scriptFile, "import sys, hivex\nh = hivex.Hivex(sys.argv[1], write=True)\n" + script + "\nh.commit(None)\n");
    std::string command = "/usr/bin/python3 " + ShellQuote(scriptFile.string()) + " " + ShellQuote(file.string());
    for (const std::string& arg : args)
        command += " " + ShellQuote(arg);
    int status = -1;
    // stderr joins stdout so a failing script's traceback shows in the message. The bytes are
    // returned even then, with the failure recorded by EXPECT_EQ rather than ending the test.
    const std::string output = RunCommand(command + " 2>&1", &status);
    EXPECT_EQ(status, 0) << output;
    return ReadAll(file);
}

// The profile file's text outside the Settings group: the root's lines and every
// other group with its lines.
std::string OutsideSettings(const std::string& profileText)
{
    std::string out;
    // The flag starts false, so lines before any group count as outside Settings, and it changes
    // only on a group line, so values follow their header's verdict.
    bool inSettings = false;
    std::istringstream in(profileText);
    for (std::string line; std::getline(in, line);) {
        // Settings and every group below it, written as [Settings/...] in the profile text, are
        // left out; a group such as [SettingsX] is kept.
        if (!line.empty() && line.front() == '[')
            inSettings = line == "[Settings]" || line.rfind("[Settings/", 0) == 0;
        if (!inSettings)
            out += line + "\n";
    }
    return out;
}

// Gives two lowercase hex digits per byte, joined by commas as .reg files write binary data: 'ab'
// gives '61,62', and an empty string gives ''.
std::string HexList(const std::string& bytes)
{
    std::string out;
    // Holds two digits and the terminating zero.
    char hex[4];
    for (unsigned char c : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", c);
        out += (out.empty() ? "" : ",") + std::string(hex);
    }
    return out;
}

}  // namespace

TEST(ProjectHive, AHiveFilledByAnotherToolLoadsWithEveryValueType)
{
    velmora::test::TempDir dir;
    const auto file = dir / "from-windows.upr";
    // The empty hive from EmptyHive is first checked by two readers that are not the program's
    // own.
    WriteAll(file, EmptyHive("Settings", FileTimeNow()));

    // The empty hive is one that independent readers accept.
    int status = -1;
    // hivexsh reads its commands from stdin, and its status after 'ls' on the root shows it opened
    // the file.
    RunCommand("echo ls | hivexsh " + ShellQuote(file.string()) + " >/dev/null 2>&1", &status);
    ASSERT_EQ(status, 0) << "hivexsh refuses the empty hive";
    const auto exported = dir / "empty.reg";
    // reged exports the hive to a .reg file under the prefix given; the status and the root's
    // header line show that it read the hive.
    RunCommand("reged -x " + ShellQuote(file.string()) + " 'HKEY_CURRENT_USER\\Settings' '\\' " +
                   ShellQuote(exported.string()) + " >/dev/null 2>&1",
               &status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(ReadAll(exported).find("[HKEY_CURRENT_USER\\Settings]"), std::string::npos) << ReadAll(exported);

    // Filled through hivex's Python binding: each value built there, not by our code.
    FakeSecretBox box;
    // The values cover types 4 (REG_DWORD), 1 (REG_SZ) and 3 (REG_BINARY), plus 0xDC04, which the
    // checks below expect to load as the default. dword() masks with 0xffffffff, so -1 is stored
    // as FF FF FF FF.
    const std::string script = R"(
import sys, hivex
h = hivex.Hivex(sys.argv[1], write=True)
def key(name, *values):
    h.node_set_values(h.node_add_child(h.root(), name), list(values))
def dword(name, v): return {"key": name, "t": 4, "value": (v & 0xffffffff).to_bytes(4, "little")}
def sz(name, text): return {"key": name, "t": 1, "value": text.encode("utf-16le") + b"\0\0"}
def binary(name, data): return {"key": name, "t": 3, "value": data}
key("GeneralSettings", dword("GeneralSettings_BuildMode", 1), dword("GeneralSettings_SkipUnsupportedFile", 0),
    sz("GeneralSettings_DestinationPDFFileNameString", "report"),
    {"key": "GeneralSettings_OpenPDFFileAutomatically", "t": 0xDC04, "value": b"\1\0\0\0"})
key("DocumentInfo", sz("DocumentInfo_Title", "Σχέδιο 設計 ✓ \U0001F600"), sz("DocumentInfo_Author", "Ana"))
key("PDFPageOptions", sz("PDFPageOptions_PageSizeCustomWidth", "210.500"), dword("PDFPageOptions_PageSizeOptions", 1))
key("PDFSecurity", dword("PDFSecurity_SecurityLevel", 99), dword("PDFSecurity_UserPasswordEnabled", 1),
    binary("PDFSecurity_UserPassword", sys.argv[2].encode()),
    binary("PDFSecurity_OwnerPassword", bytes.fromhex("01c1f6b28d843ebe6b8ad1914dcca2753d05d6905b7e2bf1")),
    sz("PDFSecurity_OwnerPasswordConfirm", "plain text"))
key("Watermarks", dword("Watermarks_TextWatermarkFontIndex", -1), dword("Watermarks_TextWatermarkColor_R", 200),
    dword("Watermarks_TextWatermarkColor_G", 300))
h.commit(None)
)";
    const auto scriptFile = dir / "fill.py";
    // The script's third argument is box.Seal("user pw"), so the user password arrives sealed the
    // way this program stores it.
    WriteAll(scriptFile, script);
    // The system's Python, which has the binding (another one may come first on PATH).
    RunCommand("/usr/bin/python3 " + ShellQuote(scriptFile.string()) + " " + ShellQuote(file.string()) + " " +
                   ShellQuote(box.Seal("user pw").utf8_string()),
               &status);
    ASSERT_EQ(status, 0);

    MemoryProfile profile;
    SettingsPages pages(profile, box);
    // Pages are loaded before the project so the load starts from committed defaults; the second
    // LoadAllSettings reads the replaced profile into the pages for the getters below.
    pages.LoadAllSettings();
    wxString error;
    ASSERT_EQ(pages.LoadSettingsFromProjectFile(Path(file), &error), 1) << error;
    pages.LoadAllSettings();

    EXPECT_EQ(pages.GetGeneralPage()->GetBuildMode(), 1);                                  // REG_DWORD
    EXPECT_EQ(pages.GetGeneralPage()->GetSkipUnsupportedFile(), 0);
    EXPECT_EQ(pages.GetGeneralPage()->GetDestinationPDFFileNameString(), "report");       // REG_SZ
    EXPECT_EQ(pages.GetGeneralPage()->GetOpenPDFFileAutomatically(), 0) << "a type no registry has: the default";
    EXPECT_EQ(pages.GetDocumentInfoPage()->GetTitle(), wxString::FromUTF8("Σχέδιο 設計 ✓ \U0001F600"));
    EXPECT_FLOAT_EQ(pages.GetPageOptionsPage()->GetPageSizeCustomWidth(), 210.5f);        // a decimal as REG_SZ
    EXPECT_EQ(pages.GetPageOptionsPage()->GetPageSizeOptions(), 1);
    EXPECT_EQ(pages.GetSecurityPage()->GetSecurityLevel(), 0) << "out of range: the default";
    EXPECT_EQ(pages.GetSecurityPage()->GetUserPassword(), "user pw") << "sealed by this program: opens";
    EXPECT_EQ(pages.GetSecurityPage()->GetOwnerPassword(), "") << "protected by Windows: reads as empty";
    EXPECT_EQ(pages.GetSecurityPage()->GetOwnerPasswordConfirm(), "plain text") << "a plain REG_SZ password";
    EXPECT_TRUE(profile.GetProfileString("Settings\\PDFSecurity", "PDFSecurity_OwnerPasswordConfirm").StartsWith("sealed:"))
        << "and it is kept sealed";
    EXPECT_EQ(pages.GetWatermarksPage()->GetTextWatermarkFontIndex(), -1) << "a negative REG_DWORD";
    EXPECT_EQ(pages.GetWatermarksPage()->GetTextWatermarkColorR(), 200);
    EXPECT_EQ(pages.GetWatermarksPage()->GetTextWatermarkColorG(), 0) << "out of range: the default";
    // Sections the file lacks read as their defaults: the whole group was replaced.
    EXPECT_FALSE(profile.HasEntry("Settings\\ImageLayout", "ImageLayout_ImageLayoutMode"));
}

TEST(ProjectHive, SavedHiveIsReadBackByOtherReadersWithEveryValueAndType)
{
    velmora::test::TempDir dir;
    FakeSecretBox box;
    MemoryProfile profile;
    SettingsPages pages(profile, box);
    test::SaveEveryValue(pages);
    // A title outside ASCII is used to check how the readers print REG_SZ text.
    profile.WriteProfileString("Settings\\DocumentInfo", "DocumentInfo_Title", wxString::FromUTF8("Σχέδιο 設計"));
    const auto file = dir / "saved.upr";
    wxString error;
    ASSERT_EQ(pages.SaveSettingsToProjectFile(Path(file), &error), 1) << error;
    // 'regf' at offset 0 marks a hive, not the text format.
    ASSERT_EQ(ReadAll(file).substr(0, 4), "regf");

    const auto exported = dir / "saved.reg";
    int status = -1;
    RunCommand("reged -x " + ShellQuote(file.string()) + " 'HKEY_CURRENT_USER\\Settings' '\\' " +
                   ShellQuote(exported.string()) + " >/dev/null 2>&1",
               &status);
    ASSERT_EQ(status, 0);
    // The export's keys are the page keys, each named by the part of its section after
    // 'Settings\'.
    const RegExport keys = ParseRegExport(ReadAll(exported), "HKEY_CURRENT_USER\\Settings");

    // StoredValueKinds tells whether each section's entry is stored as a Number, Secret or Text;
    // the switch checks the .reg spelling each kind gets.
    const StoredKinds kinds = pages.StoredValueKinds();
    int sections = 0, values = 0;
    for (const SettingsPageInfo& info : kSettingsPageInfos) {
        const wxString section = info.section;
        const std::string key = section.AfterFirst('\\').utf8_string();
        ASSERT_TRUE(keys.count(key)) << key;
        ++sections;
        // The key holds exactly the profile's values, with nothing added and nothing lost.
        EXPECT_EQ(keys.at(key).size(), profile.Entries(section).size()) << key;
        for (const wxString& entry : profile.Entries(section)) {
            const std::string name = entry.utf8_string();
            const wxString text = profile.GetProfileString(section, entry);
            ASSERT_TRUE(keys.at(key).count(name)) << key << "\\" << name;
            const std::string& stored = keys.at(key).at(name);
            ++values;
            switch (kinds.Of(section, entry)) {
            case StoredKind::Number: {
                char expected[32];
                // A number is a DWORD holding its 32-bit two's complement: '-1' gives
                // dword:ffffffff and '200' gives dword:000000c8.
                std::snprintf(expected, sizeof expected, "dword:%08x", static_cast<unsigned>(std::atoi(text.utf8_str())));
                EXPECT_EQ(stored, expected) << name;
                break;
            }
            case StoredKind::Secret:
                EXPECT_TRUE(text.StartsWith("sealed:")) << name;
                // The file holds the sealed text, not the password: its UTF-8 bytes as
                // comma-separated hex, the .reg spelling of REG_BINARY.
                EXPECT_EQ(stored, "hex:" + HexList(text.utf8_string())) << name << ": sealed, as REG_BINARY";
                break;
            case StoredKind::Text: {
                std::string quoted = text.utf8_string();
                EXPECT_EQ(stored.substr(0, 1), "\"") << name << ": a REG_SZ";
                if (quoted.find_first_of("\\\"") == std::string::npos)  // reged quotes those its own way
                    EXPECT_EQ(stored, "\"" + quoted + "\"") << name;
                break;
            }
            }
        }
    }
    // All 11 page keys are present, and more than 100 values show that SaveEveryValue filled them.
    EXPECT_EQ(sections, 11);
    EXPECT_GT(values, 100);

    // hivexsh: each key and the types of a few values.
    const std::string listing = RunCommand(
        "printf 'ls\\ncd \\\\GeneralSettings\\nlsval\\ncd \\\\PDFSecurity\\nlsval\\ncd \\\\DocumentInfo\\nlsval\\n' | "
        "hivexsh " + ShellQuote(file.string()) + " 2>&1",
        &status);
    // One hivexsh session ran 'ls' on the root, then 'cd' and 'lsval' for three keys; the doubled
    // backslashes in the printf text reach hivexsh as one.
    ASSERT_EQ(status, 0) << listing;
    // Each page key is sought as a whole line, so a name that is only part of a longer one does
    // not match.
    for (const SettingsPageInfo& info : kSettingsPageInfos)
        EXPECT_NE(("\n" + listing).find("\n" + wxString(info.section).AfterFirst('\\').utf8_string() + "\n"), std::string::npos)
            << info.section << " in:\n" << listing;
    EXPECT_NE(listing.find("\"GeneralSettings_BuildMode\"=dword:00000001"), std::string::npos) << listing;
    // hivexsh prints REG_BINARY as hex(3): followed by the bytes.
    EXPECT_NE(listing.find("\"PDFSecurity_UserPassword\"=hex(3):" + HexList(box.Seal("user pw").utf8_string())),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("\"DocumentInfo_Title\"=\"Σχέδιο 設計\""), std::string::npos) << listing;

    // As the other program saves it: the subkey list is an "lf" list whose entries carry
    // the first four characters of their key's name, and the base block's checksum is
    // that of the block as it was finally written.
    const std::string bytes = ReadAll(file);
    // Recomputing the checksum over the file as read must leave the stored value unchanged.
    EXPECT_EQ(U32(bytes, 0x1FC), U32(WithChecksum(bytes), 0x1FC));
    // Offset 0x1C of the root node holds the subkey list's offset. Like every cell offset here it
    // counts from 0x1000, and +4 skips the list's cell size.
    const size_t list = 0x1000 + U32(bytes, RootNode(bytes) + 0x1C) + 4;
    EXPECT_EQ(bytes.substr(list, 2), "lf");
    // The count is the 16-bit number after 'lf'; 11 page keys give 11 entries.
    const size_t count = U32(bytes, list + 2) & 0xFFFF;
    EXPECT_EQ(count, 11u);
    for (size_t i = 0; i < count; ++i) {
        // Each entry is 8 bytes: a cell offset, then four characters of the key's name.
        const size_t node = 0x1000 + U32(bytes, list + 4 + 8 * i) + 4;
        // The name's length is the low 16 bits at node + 0x48, and the name starts at node + 0x4C,
        // so 'GeneralSettings' must be listed with 'Gene'.
        const std::string name = bytes.substr(node + 0x4C, U32(bytes, node + 0x48) & 0xFFFF);
        EXPECT_EQ(bytes.substr(list + 8 + 8 * i, 4), name.substr(0, 4)) << name;
    }
}

TEST(ProjectHive, DamagedHivesAreRefusedAndChangeNothing)
{
    velmora::test::TempDir dir;
    FakeSecretBox box;
    MemoryProfile source;
    SettingsPages sourcePages(source, box);
    test::SaveEveryValue(sourcePages);
    const auto good = dir / "good.upr";
    ASSERT_EQ(sourcePages.SaveSettingsToProjectFile(Path(good)), 1);
    const std::string hive = ReadAll(good);
    // The first bin starts at 0x1000. With over 0x3000 bytes, cutting the last 0x1000 still leaves
    // the file longer than its base block and first bin.
    ASSERT_GT(hive.size(), 0x3000u) << "more than one bin, to cut one off";

    // Returns a copy of the good hive changed by `change`, so each case carries one damage and
    // nothing else.
    auto damaged = [&](auto change) {
        std::string bytes = hive;
        change(bytes);
        return bytes;
    };
    // Offsets found in the good hive hold in its damaged copies, since those change bytes but not
    // their positions.
    const size_t root = RootNode(hive);
    const size_t title = ValueRecord(hive, "DocumentInfo_Title");
    ASSERT_NE(title, std::string::npos);

    // Hives beyond any project: built through the program's own writer.
    auto hiveOf = [&](const MemoryProfile& profile) {
        std::string bytes;
        wxString error;
        const auto path = dir / "built.upr";
        // The program's writer saves whatever its profile holds, so it can build hives with more
        // or deeper keys than the pages have, here with an empty StoredKinds.
        EXPECT_TRUE(SaveProjectFile(profile, kSettingsGroup, StoredKinds(), Path(path), &error)) << error;
        return ReadAll(path);
    };
    MemoryProfile manyKeys, deepKeys;
    for (int i = 0; i < 100; ++i)
        manyKeys.WriteProfileInt("Settings\\k" + std::to_string(i), "v", 1);
    deepKeys.WriteProfileInt("Settings\\a\\b\\c\\d\\e\\f", "v", 1);
    // More values than the program saves: written by hivex.
    const std::string manyValues = HiveFilledByHivex(dir.path(), R"(
n = h.node_add_child(h.root(), "Watermarks")
h.node_set_values(n, [{"key": "v%d" % i, "t": 4, "value": b"\1\0\0\0"} for i in range(int(sys.argv[2]))]))",
                                                     {std::to_string(kMaxProjectValues + 1)});

    // When a case damages the base block, WithChecksum follows so that a reader meets the damage
    // behind it. Edits to the root node or the title's record lie past the base block and leave
    // the checksum alone. 'wrong checksum' flips one bit at 0x40 and nothing else. The root node's
    // value count sits at +0x24, and a value record's data size and data offset sit at +4 and +8.
    const std::pair<const char*, std::string> cases[] = {
        {"only the signature", "regf"},
        {"base block alone", hive.substr(0, 0x1000)},
        {"cut in the middle", hive.substr(0, hive.size() / 2)},
        {"last bin cut off", hive.substr(0, hive.size() - 0x1000)},
        {"wrong checksum", damaged([](std::string& b) { b[0x40] ^= 0x01; })},
        {"bin signature broken", damaged([](std::string& b) { b.replace(0x1000, 4, "hbim"); b = WithChecksum(b); })},
        {"root outside the file", damaged([](std::string& b) { SetU32(b, 0x24, 0x7FFFFF00); b = WithChecksum(b); })},
        {"root is no key", damaged([](std::string& b) { SetU32(b, 0x24, U32(b, 0x24) + 8); b = WithChecksum(b); })},
        {"subkey list leads back to the root", damaged([&](std::string& b) {
             const size_t list = 0x1000 + U32(b, root + 0x1C) + 4;  // "lh"/"lf": count, then offset + hash pairs
             // The list's first entry gets the root's own offset, so a reader following subkeys
             // would come back to the root.
             SetU32(b, list + 4, U32(b, 0x24));
         })},
        {"absurd count of values", damaged([&](std::string& b) { SetU32(b, root + 0x24, 0x10000000); })},
        {"absurd value size", damaged([&](std::string& b) { SetU32(b, title + 4, 0x7FFFFFF0); })},
        {"value data outside the file", damaged([&](std::string& b) { SetU32(b, title + 8, 0x7FFFFF00); })},
        {"100 keys", hiveOf(manyKeys)},
        {"keys nested 7 deep", hiveOf(deepKeys)},
        {"more values than a project holds", manyValues},
    };

    MemoryProfile live;
    SettingsPages pages(live, box);
    pages.LoadAllSettings();
    pages.SaveAllSettings();
    // The baseline is taken after defaults were loaded and saved, so a refused load can be
    // compared with it.
    const std::string before = Dump(live);
    test::ExpectEachRefusedAndNothingChanged(pages, live, dir.path(), cases);
    // The damage is what refused them: the good hive loads.
    ASSERT_EQ(pages.LoadSettingsFromProjectFile(Path(good)), 1);
    // A changed dump shows that the good hive really replaces the defaults, so the unchanged dumps
    // above did not come from a load that changes nothing.
    EXPECT_NE(Dump(live), before);
}

TEST(ProjectHive, APipeInPlaceOfTheFileIsRefusedWithoutWaiting)
{
    velmora::test::TempDir dir;
    const auto fifo = dir / "pipe.upr";
    // A FIFO stands at the project's path, and opening it for reading waits until a writer opens
    // it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FakeSecretBox box;
    MemoryProfile live;
    SettingsPages pages(live, box);
    pages.LoadAllSettings();
    pages.SaveAllSettings();
    const std::string before = Dump(live);

    wxString error;
    // The load runs on another thread so the test can give up on it after 10 seconds.
    auto load = std::async(std::launch::async, [&] { return pages.LoadSettingsFromProjectFile(Path(fifo), &error); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        int unblock = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets the blocked open return
        // The load refers to `pages` and `error`, so it must finish before the test returns.
        load.wait();
        ::close(unblock);
        FAIL() << "loading waited on the pipe";
    }
    // The load is refused with 0, the file is named in the error, and the profile is unchanged.
    EXPECT_EQ(load.get(), 0);
    EXPECT_TRUE(error.Contains("pipe.upr")) << error;
    EXPECT_EQ(Dump(live), before);
}

TEST(ProjectHive, HostileKeyAndValueNamesNeverReachBeyondTheSettingsPages)
{
    velmora::test::TempDir dir;
    FakeSecretBox box;
    const auto profilePath = dir / "profile.ini";
    {
        // A profile on disk with groups outside Settings, whose lines must survive every hostile
        // load unchanged.
        FileProfile live(Path(profilePath));
        live.WriteProfileString("Main Frame", "ViewMode", "2");
        live.WriteProfileString("Address Bar", "Url1", "/home");
        SettingsPages pages(live, box);
        pages.LoadAllSettings();
        // The page values are stored, and the scope's end closes the profile before its text
        // outside Settings is taken.
        ASSERT_TRUE(pages.StoreAllSettings());
    }
    const std::string outsideBefore = OutsideSettings(ReadAll(profilePath));
    ASSERT_NE(outsideBefore.find("ViewMode=2"), std::string::npos) << outsideBefore;

    // Each file: a hostile key path with a value in it, or a hostile value name in a
    // page's key; every file also holds one good value, which loads.
    const std::string script = R"(
node = h.root()
*keys, value = sys.argv[2:]
for k in keys:
    node = h.node_add_child(node, k)
h.node_set_values(node, [{"key": value, "t": 1, "value": "7".encode("utf-16le") + b"\0\0"}])
good = h.node_add_child(h.root(), "DocumentInfo")
h.node_set_values(good, [{"key": "DocumentInfo_Title", "t": 1, "value": "loaded".encode("utf-16le") + b"\0\0"}])
)";
    // The script reads each case from sys.argv[2:]: every name but the last is a key added below
    // the previous one, starting at the root Settings, and the last names a REG_SZ value '7' in
    // the deepest key. The cases climb with '..' or '.', and they name keys with '/', '\', line
    // breaks, a group header, control characters or the empty name. They also use the root's name,
    // another group's name, a key below a page key, a value of the root itself, and hostile value
    // names inside a page key.
    const std::vector<std::vector<std::string>> cases = {
        {"..", "Main Frame", "ViewMode"},
        {"..", "..", "Main Frame", "ViewMode"},
        {".", "..", "Main Frame", "ViewMode"},
        {"GeneralSettings", "..", "Main Frame", "ViewMode"},
        {"..", "ViewMode"},
        {".", "ViewMode"},
        {"/", "ViewMode"},
        {"\\", "ViewMode"},
        {"../Main Frame", "ViewMode"},
        {"..\\Main Frame", "ViewMode"},
        {"GeneralSettings/../../Main Frame", "ViewMode"},
        {"Watermarks\n[Main Frame]", "ViewMode"},
        {"\x01", "ViewMode"},
        {"Settings", "ViewMode"},
        {"Main Frame", "ViewMode"},
        {"GeneralSettings", "Extra", "ViewMode"},
        {"", "ViewMode"},
        {"ViewMode"},  // a value of the root key itself
        {"GeneralSettings", "../../Main Frame/ViewMode"},
        {"GeneralSettings", "..\\..\\Main Frame\\ViewMode"},
        {"GeneralSettings", "x\n[Main Frame]\nViewMode"},
        {"GeneralSettings", "\x7f"},
        {"GeneralSettings", ".."},
        {"GeneralSettings", "."},
        {"GeneralSettings", "a\tb"},
    };
    // The page keys are each section's part after 'Settings\'.
    const std::set<std::string> pageKeys = [] {
        std::set<std::string> keys;
        for (const SettingsPageInfo& info : kSettingsPageInfos)
            keys.insert(wxString(info.section).AfterFirst('\\').utf8_string());
        return keys;
    }();
    for (const auto& names : cases) {
        std::string what;
        for (const std::string& name : names)
            what += "[" + name + "]";
        const auto file = dir / "hostile.upr";
        // hivex names no key "": the key is named "\x02" and its name's length set to 0
        // (the length, that of the class name, then the name end a key node).
        std::vector<std::string> given = names;
        std::replace(given.begin(), given.end(), std::string(), std::string("\x02"));
        std::string hive = HiveFilledByHivex(dir.path(), script, given);
        // The hive is patched only when a name was swapped; the first occurrence of those five
        // bytes is taken to be the swapped key's.
        if (given != names) {
            const size_t at = hive.find(std::string("\x01\0\0\0\x02", 5));
            ASSERT_NE(at, std::string::npos);
            hive[at] = 0;
        }
        WriteAll(file, hive);
        {
            FileProfile live(Path(profilePath));
            SettingsPages pages(live, box);
            wxString error;
            // The hostile part is dropped rather than the file refused: the load succeeds and the
            // good title arrives.
            ASSERT_EQ(pages.LoadSettingsFromProjectFile(Path(file), &error), 1) << what << ": " << error;
            pages.LoadAllSettings();
            EXPECT_EQ(pages.GetDocumentInfoPage()->GetTitle(), "loaded") << what;
            // The pages save back and the profile is flushed, so the checks read what a hostile
            // name could have written to disk.
            pages.SaveAllSettings();
            ASSERT_TRUE(live.Flush()) << what;
        }
        // The text outside Settings must equal its first state, with the Main Frame and Address
        // Bar groups included.
        EXPECT_EQ(OutsideSettings(ReadAll(profilePath)), outsideBefore) << what;
        FileProfile reread(Path(profilePath));
        // Inside Settings there may be only page keys without subkeys, each holding entries
        // prefixed with its own name as the pages' names are, and no value on Settings itself.
        for (const wxString& key : reread.Subsections("Settings")) {
            EXPECT_TRUE(pageKeys.count(key.utf8_string())) << what << ": key " << key;
            EXPECT_TRUE(reread.Subsections("Settings\\" + key).empty()) << what << ": below " << key;
            for (const wxString& entry : reread.Entries("Settings\\" + key))
                EXPECT_TRUE(entry.StartsWith(key)) << what << ": " << key << "\\" << entry;
        }
        EXPECT_TRUE(reread.Entries("Settings").empty()) << what;
    }
}

TEST(ProjectHive, ASavedFileWithTheMostValuesThePagesKeepLoadsAndOneBeyondTheLimitIsNotSaved)
{
    velmora::test::TempDir dir;
    FakeSecretBox box;
    MemoryProfile profile;
    SettingsPages pages(profile, box);
    pages.LoadAllSettings();
    std::vector<wxString> fonts;
    // kMaxSelectedFonts long font names, the most the font page keeps, to show that such a file
    // saves and loads.
    for (int i = 0; i < FontEmbedSettings::kMaxSelectedFonts; ++i)
        fonts.push_back(wxString::Format("Font Family %04d Condensed Bold", i));
    pages.GetFontOptionsPage()->AddSelectedFonts(fonts);
    // The fonts are committed and saved into the profile before the project is written from it.
    pages.GetFontOptionsPage()->CommitDialogValues();
    pages.SaveAllSettings();
    const auto file = dir / "fonts.upr";
    wxString error;
    ASSERT_EQ(pages.SaveSettingsToProjectFile(Path(file), &error), 1) << error;

    MemoryProfile other;
    SettingsPages loaded(other, box);
    ASSERT_EQ(loaded.LoadSettingsFromProjectFile(Path(file), &error), 1) << error;
    loaded.LoadAllSettings();
    EXPECT_EQ(loaded.GetFontOptionsPage()->GetSelectedFontList(), fonts);
    // The whole loaded profile must equal the saved one, not only the font list.
    EXPECT_EQ(Dump(other), Dump(profile));

    // Up to the limit a file is written and loads; one value past it, the file is not
    // written at all, rather than written and refused.
    const std::string saved = Dump(profile);
    // The dump's lines are counted as the values saved.
    const int values = static_cast<int>(std::count(saved.begin(), saved.end(), '\n'));
    ASSERT_LT(values, kMaxProjectValues);
    // Extra values written straight into the profile fill it to exactly kMaxProjectValues; the
    // save writes them together with the page values.
    for (int i = values; i < kMaxProjectValues; ++i)
        profile.WriteProfileString("Settings\\PDFFontEmbedOptions", wxString::Format("Extra%d", i), "x");
    const auto atTheLimit = dir / "at-the-limit.upr";
    ASSERT_EQ(pages.SaveSettingsToProjectFile(Path(atTheLimit), &error), 1) << error;
    MemoryProfile full;
    SettingsPages fullPages(full, box);
    EXPECT_EQ(fullPages.LoadSettingsFromProjectFile(Path(atTheLimit), &error), 1) << error;
    // One value past the limit, SaveSettingsToProjectFile returns 0 with an error and creates no
    // file at that name.
    profile.WriteProfileString("Settings\\PDFFontEmbedOptions", "OneTooMany", "x");
    const auto tooMany = dir / "too-many.upr";
    EXPECT_EQ(pages.SaveSettingsToProjectFile(Path(tooMany), &error), 0);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(tooMany));
}

namespace {

// The value `name` of the key `key` as each independent reader gives it (the text of a
// REG_SZ, or its bytes in hex where the reader prints them so), and how many values
// the reader found in the whole file.
struct ReaderView {
    // The value's text or hex as the reader prints it; it stays empty when the reader did not show
    // the value.
    std::string value;
    // Counts the value lines the reader printed across all keys, so a reader that stops early or
    // sees extra values shows up.
    int values = 0;
};

// Runs six readers over `file` and parses each one's own output format into a ReaderView keyed by
// the reader's name. A reader that exits with a nonzero status fails the test through EXPECT_EQ,
// but its view is still filled from what it printed.
std::map<std::string, ReaderView> ReadByEveryReader(const std::filesystem::path& file, const std::string& key,
                                                    const std::string& name)
{
    std::map<std::string, ReaderView> views;
    const std::string path = ShellQuote(file.string());
    auto run = [&](const std::string& reader, const std::string& command) {
        int status = -1;
        const std::string output = RunCommand(command, &status);
        // Output is cut to 2000 characters in the message, since a long title would otherwise
        // flood it.
        EXPECT_EQ(status, 0) << reader << ":\n" << output.substr(0, 2000);
        return output;
    };
    auto lines = [](const std::string& text, auto each) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            each(line);
    };

    {  // libregf's Python binding: every value's bytes.
        // The script prints 'path|name=hex' for each value. The root's path is empty, each key
        // below it adds a backslash and its name, and data of None prints as empty.
        const std::string script =
            "import sys, pyregf\n"
            "f = pyregf.file(); f.open(sys.argv[1])\n"
            "def walk(k, path):\n"
            "    for v in k.values: print(path + '|' + v.name + '=' + (v.data or b'').hex())\n"
            "    for s in k.sub_keys: walk(s, path + '\\\\' + s.name)\n"
            "walk(f.get_root_key(), '')\n";
        const auto scriptFile = file.parent_path() / "pyregf-dump.py";
        WriteAll(scriptFile, script);
        ReaderView& view = views["python3-libregf"];
        lines(run("python3-libregf", "/usr/bin/python3 " + ShellQuote(scriptFile.string()) + " " + path + " 2>&1"),
              [&](const std::string& line) {
                  // Every output line is counted as a value.
                  ++view.values;
                  if (line.rfind("\\" + key + "|" + name + "=", 0) == 0)
                      view.value = line.substr(line.find('=') + 1);
              });
    }
    {  // libregf's regfexport: "Value: <n> <name>", then "Data: <text>".
        ReaderView& view = views["regfexport"];
        bool inKey = false, inValue = false;
        lines(run("regfexport", "regfexport " + path + " 2>&1"), [&](const std::string& line) {
            // A key's path line decides whether the values that follow belong to the wanted key.
            if (line.rfind("Key path: ", 0) == 0)
                inKey = line == "Key path: Settings\\" + key;
            if (line.rfind("Value: ", 0) == 0) {
                ++view.values;
                // Skips 'Value: ' and the number after it to get the name.
                inValue = inKey && line.substr(line.find(' ', 7) + 1) == name;
            }
            // The first 'Data: ' line after the wanted value is its text, and inValue is cleared
            // so that later lines do not overwrite it.
            if (inValue && line.rfind("Data: ", 0) == 0)
                view.value = line.substr(6), inValue = false;
        });
    }
    {  // hivex's .reg export: REG_SZ as hex(1) bytes.
        ReaderView& view = views["hivexregedit"];
        // The export starts at the root key, given as a single backslash, and with an empty
        // prefix, so keys read as their bare names.
        const RegExport keys = ParseRegExport(run("hivexregedit", "hivexregedit --export " + path + " '\\' 2>&1"), "");
        for (const auto& [k, values] : keys)
            view.values += static_cast<int>(values.size());
        if (keys.count(key) && keys.at(key).count(name))
            view.value = keys.at(key).at(name);
    }
    {  // chntpw's reged: a .reg export with quoted texts.
        ReaderView& view = views["reged"];
        const auto exported = file.parent_path() / "reged.reg";
        // reged writes its export to a file and its own output is discarded.
        run("reged", "reged -x " + path + " 'HKEY_CURRENT_USER\\Settings' '\\' " + ShellQuote(exported.string()) +
                         " >/dev/null 2>&1");
        const RegExport keys = ParseRegExport(ReadAll(exported), "HKEY_CURRENT_USER\\Settings");
        for (const auto& [k, values] : keys)
            view.values += static_cast<int>(values.size());
        if (keys.count(key) && keys.at(key).count(name))
            view.value = keys.at(key).at(name);
    }
    {  // Samba's regtree: "<indent><name> = REG_SZ : <text>".
        ReaderView& view = views["regtree"];
        // stderr is discarded so only tree lines are parsed. Each ' = REG_' line counts as a
        // value, and the name alone, after two blanks, picks the wanted line.
        lines(run("regtree", "regtree -F " + path + " 2>/dev/null"), [&](const std::string& line) {
            const size_t type = line.find(" = REG_");
            if (type == std::string::npos)
                return;
            ++view.values;
            if (line.substr(0, type) == "  " + name && line.find(" : ", type) != std::string::npos)
                view.value = line.substr(line.find(" : ", type) + 3);
        });
    }
    {  // reglookup: "<path>,<type>,<value>,<time>" lines.
        ReaderView& view = views["reglookup"];
        lines(run("reglookup", "reglookup -H " + path + " 2>&1"), [&](const std::string& line) {
            const size_t first = line.find(',');
            // Lines without a comma, and key lines, are not values.
            if (first == std::string::npos || line.compare(first, 5, ",KEY,") == 0)
                return;
            ++view.values;
            // The value lies between '/DocumentInfo/DocumentInfo_Title,SZ,' and the last comma,
            // before the time; a title made of letters holds no comma that could mislead this.
            const std::string prefix = "/" + key + "/" + name + ",SZ,";
            if (line.rfind(prefix, 0) == 0)
                view.value = line.substr(prefix.size(), line.rfind(',') - prefix.size());
        });
    }
    return views;
}

}  // namespace

TEST(ProjectHive, LongTextsAreReadBackWholeByEveryIndependentReader)
{
    velmora::test::TempDir dir;
    FakeSecretBox box;
    MemoryProfile profile;
    SettingsPages pages(profile, box);
    test::SaveEveryValue(pages);
    // Counts the values of all page sections, every one of which each reader must report.
    const int valueCount = [&] {
        int n = 0;
        for (const SettingsPageInfo& info : kSettingsPageInfos)
            n += static_cast<int>(profile.Entries(info.section).size());
        return n;
    }();

    // Characters of the title; with its terminating zero a REG_SZ takes 2 bytes each
    // more. 16,344 bytes is the largest data cell of later hive versions, the size of
    // their data segments too.
    const int sizes[] = {8170, 8171, 8172, 8176, 16343, 16344, 24516, 100000};
    // 8170 characters take (8170 + 1) x 2 = 16342 bytes, 8171 take 16344, the largest cell, and
    // 8172 take 16346, one step over. 16343 characters take 32688 bytes, and 100000 take 200002.
    for (int characters : sizes) {
        wxString title;
        // Letters vary with position: i = 0, 1, 2 give A, H, O, and i / 26 shifts the cycle every
        // 26 characters, so a piece read from a wrong offset would not match.
        for (int i = 0; i < characters; ++i)
            title += wxUniChar('A' + (i * 7 + i / 26) % 26);
        const std::string bytes = EncodeUtf16Le(title);
        profile.WriteProfileString("Settings\\DocumentInfo", "DocumentInfo_Title", title);
        const auto file = dir / "long.upr";
        wxString error;
        ASSERT_EQ(pages.SaveSettingsToProjectFile(Path(file), &error), 1) << error;

        const auto views = ReadByEveryReader(file, "DocumentInfo", "DocumentInfo_Title");
        for (const auto& [reader, view] : views) {
            // Each reader must find every value of the file, the long one included.
            EXPECT_EQ(view.values, valueCount) << reader << ", " << bytes.size() << " bytes";
            std::string expected = title.utf8_string();
            // Each reader has its own expected spelling: python3-libregf prints bare hex,
            // hivexregedit prints 'hex(1):' and comma-separated bytes, and reged prints quoted
            // text. The others print the text itself.
            if (reader == "python3-libregf")
                expected = HexList(bytes), expected.erase(std::remove(expected.begin(), expected.end(), ','), expected.end());
            else if (reader == "hivexregedit")
                expected = "hex(1):" + HexList(bytes);
            else if (reader == "reged")
                expected = "\"" + expected + "\"";
            // Compared with == rather than EXPECT_EQ, so a mismatch of up to 200000 characters
            // prints only its size and first 40 characters.
            EXPECT_TRUE(view.value == expected) << reader << ", " << bytes.size() << " bytes: read "
                                                << view.value.size() << " characters, "
                                                << view.value.substr(0, 40) << "...";
        }

        MemoryProfile loaded;
        // The program's own reader, given the kinds, brings back a profile equal to the one saved.
        ASSERT_TRUE(ReadProjectFile(Path(file), kSettingsGroup, pages.StoredValueKinds(), &loaded, &error)) << error;
        EXPECT_EQ(Dump(loaded), Dump(profile)) << bytes.size() << " bytes";
    }
}
