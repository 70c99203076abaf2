// Project files as registry hives, checked against readers and writers that are not
// the program's own: hivex's shell and Python binding, and reged from chntpw.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "FakeSecretBox.h"
#include "SettingsValuesFixture.h"
#include "WxStringPrinter.h"
#include "settings/EmptyHive.h"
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

void SetU32(std::string& bytes, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// The base block's checksum made right again, so that a damage behind it is what a
// reader meets.
std::string WithChecksum(std::string bytes)
{
    std::uint32_t sum = 0;
    for (size_t at = 0; at < 0x1FC; at += 4)
        sum ^= U32(bytes, at);
    SetU32(bytes, 0x1FC, sum);
    return bytes;
}

// File offset of the root key's node ("nk"), after its cell size.
size_t RootNode(const std::string& hive)
{
    return 0x1000 + U32(hive, 0x24) + 4;
}

// File offset of the value record ("vk") named `name`.
size_t ValueRecord(const std::string& hive, const std::string& name)
{
    size_t at = hive.find("vk" + std::string(1, static_cast<char>(name.size())) + '\0');
    while (at != std::string::npos && hive.compare(at + 0x14, name.size(), name) != 0)
        at = hive.find("vk" + std::string(1, static_cast<char>(name.size())) + '\0', at + 1);
    return at;
}

// "name" -> what follows "=" in a .reg export, for every value of every key; keys by
// their path below the exported one.
using RegExport = std::map<std::string, std::map<std::string, std::string>>;

RegExport ParseRegExport(const std::string& text, const std::string& prefix)
{
    RegExport keys;
    std::string key;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A long value goes on in the next lines, each line but the last ending in "\".
        std::string more;
        while (!line.empty() && line.back() == '\\' && std::getline(in, more)) {
            if (!more.empty() && more.back() == '\r')
                more.pop_back();
            line.pop_back();
            line += more.substr(std::min(more.find_first_not_of(' '), more.size()));
        }
        if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
            key = line.substr(1, line.size() - 2);
            key = key.size() > prefix.size() ? key.substr(prefix.size() + 1) : "";
        } else if (line.size() > 1 && line.front() == '"') {
            size_t end = line.find("\"=");
            if (end != std::string::npos)
                keys[key][line.substr(1, end - 1)] = line.substr(end + 2);
        }
    }
    return keys;
}

std::string HexList(const std::string& bytes)
{
    std::string out;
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
    WriteAll(file, EmptyHive("Settings", FileTimeNow()));

    // The empty hive is one that independent readers accept.
    int status = -1;
    RunCommand("echo ls | hivexsh " + ShellQuote(file.string()) + " >/dev/null 2>&1", &status);
    ASSERT_EQ(status, 0) << "hivexsh refuses the empty hive";
    const auto exported = dir / "empty.reg";
    RunCommand("reged -x " + ShellQuote(file.string()) + " 'HKEY_CURRENT_USER\\Settings' '\\' " +
                   ShellQuote(exported.string()) + " >/dev/null 2>&1",
               &status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(ReadAll(exported).find("[HKEY_CURRENT_USER\\Settings]"), std::string::npos) << ReadAll(exported);

    // Filled through hivex's Python binding: each value built there, not by our code.
    FakeSecretBox box;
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
    binary("PDFSecurity_OwnerPassword", bytes.fromhex("01000000d08c9ddf0115d1118c7a00c04fc297eb01000000")),
    sz("PDFSecurity_OwnerPasswordConfirm", "plain text"))
key("Watermarks", dword("Watermarks_TextWatermarkFontIndex", -1), dword("Watermarks_TextWatermarkColor_R", 200),
    dword("Watermarks_TextWatermarkColor_G", 300))
h.commit(None)
)";
    const auto scriptFile = dir / "fill.py";
    WriteAll(scriptFile, script);
    // The system's Python, which has the binding (another one may come first on PATH).
    RunCommand("/usr/bin/python3 " + ShellQuote(scriptFile.string()) + " " + ShellQuote(file.string()) + " " +
                   ShellQuote(box.Seal("user pw").utf8_string()),
               &status);
    ASSERT_EQ(status, 0);

    MemoryProfile profile;
    SettingsPages pages(profile, box);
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
    profile.WriteProfileString("Settings\\DocumentInfo", "DocumentInfo_Title", wxString::FromUTF8("Σχέδιο 設計"));
    const auto file = dir / "saved.upr";
    wxString error;
    ASSERT_EQ(pages.SaveSettingsToProjectFile(Path(file), &error), 1) << error;
    ASSERT_EQ(ReadAll(file).substr(0, 4), "regf");

    const auto exported = dir / "saved.reg";
    int status = -1;
    RunCommand("reged -x " + ShellQuote(file.string()) + " 'HKEY_CURRENT_USER\\Settings' '\\' " +
                   ShellQuote(exported.string()) + " >/dev/null 2>&1",
               &status);
    ASSERT_EQ(status, 0);
    const RegExport keys = ParseRegExport(ReadAll(exported), "HKEY_CURRENT_USER\\Settings");

    const StoredKinds kinds = pages.StoredValueKinds();
    int sections = 0, values = 0;
    for (const SettingsPageInfo& info : kSettingsPageInfos) {
        const wxString section = info.section;
        const std::string key = section.AfterFirst('\\').utf8_string();
        ASSERT_TRUE(keys.count(key)) << key;
        ++sections;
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
                std::snprintf(expected, sizeof expected, "dword:%08x", static_cast<unsigned>(std::atoi(text.utf8_str())));
                EXPECT_EQ(stored, expected) << name;
                break;
            }
            case StoredKind::Secret:
                EXPECT_TRUE(text.StartsWith("sealed:")) << name;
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
    EXPECT_EQ(sections, 11);
    EXPECT_GT(values, 100);

    // hivexsh: each key and the types of a few values.
    const std::string listing = RunCommand(
        "printf 'ls\\ncd \\\\GeneralSettings\\nlsval\\ncd \\\\PDFSecurity\\nlsval\\ncd \\\\DocumentInfo\\nlsval\\n' | "
        "hivexsh " + ShellQuote(file.string()) + " 2>&1",
        &status);
    ASSERT_EQ(status, 0) << listing;
    for (const SettingsPageInfo& info : kSettingsPageInfos)
        EXPECT_NE(("\n" + listing).find("\n" + wxString(info.section).AfterFirst('\\').utf8_string() + "\n"), std::string::npos)
            << info.section << " in:\n" << listing;
    EXPECT_NE(listing.find("\"GeneralSettings_BuildMode\"=dword:00000001"), std::string::npos) << listing;
    EXPECT_NE(listing.find("\"PDFSecurity_UserPassword\"=hex(3):" + HexList(box.Seal("user pw").utf8_string())),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find("\"DocumentInfo_Title\"=\"Σχέδιο 設計\""), std::string::npos) << listing;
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
    ASSERT_GT(hive.size(), 0x3000u) << "more than one bin, to cut one off";

    auto damaged = [&](auto change) {
        std::string bytes = hive;
        change(bytes);
        return bytes;
    };
    const size_t root = RootNode(hive);
    const size_t title = ValueRecord(hive, "DocumentInfo_Title");
    ASSERT_NE(title, std::string::npos);

    // Hives beyond any project: built through the program's own writer.
    auto hiveOf = [&](const MemoryProfile& profile) {
        std::string bytes;
        wxString error;
        const auto path = dir / "built.upr";
        EXPECT_TRUE(SaveProjectFile(profile, kSettingsGroup, StoredKinds(), Path(path), &error)) << error;
        return ReadAll(path);
    };
    MemoryProfile manyKeys, deepKeys, manyValues;
    for (int i = 0; i < 100; ++i)
        manyKeys.WriteProfileInt("Settings\\k" + std::to_string(i), "v", 1);
    deepKeys.WriteProfileInt("Settings\\a\\b\\c\\d\\e\\f", "v", 1);
    for (int i = 0; i < 3000; ++i)
        manyValues.WriteProfileInt("Settings\\Watermarks", "v" + std::to_string(i), 1);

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
             SetU32(b, list + 4, U32(b, 0x24));
         })},
        {"absurd count of values", damaged([&](std::string& b) { SetU32(b, root + 0x24, 0x10000000); })},
        {"absurd value size", damaged([&](std::string& b) { SetU32(b, title + 4, 0x7FFFFFF0); })},
        {"value data outside the file", damaged([&](std::string& b) { SetU32(b, title + 8, 0x7FFFFF00); })},
        {"100 keys", hiveOf(manyKeys)},
        {"keys nested 7 deep", hiveOf(deepKeys)},
        {"3000 values", hiveOf(manyValues)},
    };

    MemoryProfile live;
    SettingsPages pages(live, box);
    pages.LoadAllSettings();
    pages.SaveAllSettings();
    const std::string before = Dump(live);
    test::ExpectEachRefusedAndNothingChanged(pages, live, dir.path(), cases);
    // The damage is what refused them: the good hive loads.
    ASSERT_EQ(pages.LoadSettingsFromProjectFile(Path(good)), 1);
    EXPECT_NE(Dump(live), before);
}

TEST(ProjectHive, APipeInPlaceOfTheFileIsRefusedWithoutWaiting)
{
    velmora::test::TempDir dir;
    const auto fifo = dir / "pipe.upr";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    FakeSecretBox box;
    MemoryProfile live;
    SettingsPages pages(live, box);
    pages.LoadAllSettings();
    pages.SaveAllSettings();
    const std::string before = Dump(live);

    wxString error;
    auto load = std::async(std::launch::async, [&] { return pages.LoadSettingsFromProjectFile(Path(fifo), &error); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        int unblock = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);  // lets the blocked open return
        load.wait();
        ::close(unblock);
        FAIL() << "loading waited on the pipe";
    }
    EXPECT_EQ(load.get(), 0);
    EXPECT_TRUE(error.Contains("pipe.upr")) << error;
    EXPECT_EQ(Dump(live), before);
}
