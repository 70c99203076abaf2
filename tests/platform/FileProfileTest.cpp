/*
 * Tests FileProfile, a store of sections and named entries kept in one text file. Each test writes
 * through one instance, calls Flush and opens a fresh instance on the same path to see what
 * reached disk. A section name written with backslashes reads back with either separator and is
 * stored as a slash-separated group. Flush is checked for file permissions, for clearing up after
 * a killed write, for damaged and unreadable files, and for merging. In a merge only what an
 * instance changed since it read the file replaces what another process wrote in the meantime.
 */
#include "platform/FileProfile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora {
namespace {

using test::TempDir;
using namespace std::string_literals;

// Reads the file as raw bytes, so NUL and non-UTF-8 bytes come back intact for exact comparisons.
std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes the bytes exactly and replaces any existing file; the unnamed stream closes at the end of
// the statement.
void Spit(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// FileProfile takes wxString paths; converting from UTF-8 keeps the temporary folder's path byte
// for byte.
wxString PathText(const std::filesystem::path& path)
{
    return wxString::FromUTF8(path.string());
}

TEST(FileProfileTest, EveryValueKindSurvivesARestart)
{
    TempDir dir;
    const wxString file = PathText(dir / "Brenholt Software" / "Velmora.conf");
    // Holds the lowest and the highest byte value and a zero byte, which a text-based encoding of
    // binary values must survive.
    const std::vector<std::uint8_t> blob{0x00, 0x01, 0x7F, 0xFF};
    // Each value tests something an INI-style line could mangle: outer spaces, quotes, '=', ';',
    // '#', '$', newline, tab, backslash, non-ASCII text, an empty value, '/' and '%' in an entry
    // name, and a section with an empty name.
    const struct { const char* section; const char* entry; const char* value; } texts[] = {
        {"Main Frame", "Position_ptMinPosition.x", "-1"},
        {"Address Bar", "MRU List0", "/home/me/$HOME/a=b;c#d"},
        {"Address Bar", "MRU List", " padded \"quoted\" "},
        {"Settings\\PDFPageHeader&Footer", "Header/Footer_Text", "line one\nline two\ttab \\ back"},
        {"Settings\\DocumentInfo", "Title [1]", "Tïtle ünïcode"},
        {"PDFTools\\General", "100%_done", ""},
        {"", "AtTheTop", "root value"},
    };
    {
        FileProfile profile(file);
        // A file that does not exist yet is not a load problem.
        EXPECT_TRUE(profile.LoadProblem().empty());
        for (const auto& t : texts)
            profile.WriteProfileString(t.section, wxString::FromUTF8(t.entry), wxString::FromUTF8(t.value));
        profile.WriteProfileInt("Settings\\GeneralSettings", "General_BuildMode", INT_MIN);
        profile.WriteProfileDouble("Settings\\PDFPageOptions", "PageOptions_Width", 210.5);
        profile.WriteProfileBinary("PDFBuildToolBarState", "ToolbarStateInfo", blob);
        wxString error;
        ASSERT_TRUE(profile.Flush(&error)) << error;
    }
    struct stat info {};
    ASSERT_EQ(stat((dir / "Brenholt Software" / "Velmora.conf").c_str(), &info), 0);
    // Only the owner may read or write the settings file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    FileProfile again(file);
    EXPECT_TRUE(again.LoadProblem().empty());
    for (const auto& t : texts)
        EXPECT_EQ(again.GetProfileString(t.section, wxString::FromUTF8(t.entry), "missing"),
                  wxString::FromUTF8(t.value)) << t.entry;
    EXPECT_EQ(again.GetProfileInt("Settings\\GeneralSettings", "General_BuildMode", 0), INT_MIN);
    // Written with a backslash and read here with a slash: both separators name the same group.
    EXPECT_DOUBLE_EQ(again.GetProfileDouble("Settings/PDFPageOptions", "PageOptions_Width", 0), 210.5);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(again.GetProfileBinary("PDFBuildToolBarState", "ToolbarStateInfo", &bytes));
    EXPECT_EQ(bytes, blob);
    // "/" in an entry name made no group of its own.
    EXPECT_EQ(again.Subsections("Settings\\PDFPageHeader&Footer"), std::vector<wxString>{});
    EXPECT_EQ(again.Entries("Settings\\PDFPageHeader&Footer"), std::vector<wxString>{"Header/Footer_Text"});
    // An entry that was never written returns the caller's default.
    EXPECT_EQ(again.GetProfileInt("Main Frame", "Position_showCmd", 1), 1);
    // The file reads as a person would expect to find it.
    EXPECT_NE(Slurp(dir / "Brenholt Software" / "Velmora.conf").find("[Settings/GeneralSettings]"), std::string::npos);
}

TEST(FileProfileTest, SectionsListAndDeleteWithTheirSubsections)
{
    TempDir dir;
    const wxString file = PathText(dir / "p.conf");
    {
        FileProfile profile(file);
        profile.WriteProfileInt("Settings\\GeneralSettings", "A", 1);
        profile.WriteProfileInt("Settings\\Watermarks", "B", 2);
        profile.WriteProfileInt("Main Frame", "C", 3);
        // Subsections gives only the names below the given section, not their full paths.
        EXPECT_EQ(profile.Subsections("Settings"), (std::vector<wxString>{"GeneralSettings", "Watermarks"}));
        // Deleting a section removes every subsection under it, while an unrelated top-level
        // section stays.
        profile.DeleteSection("Settings");
        // An empty section name lists the top-level sections.
        EXPECT_EQ(profile.Subsections(""), std::vector<wxString>{"Main Frame"});
        EXPECT_TRUE(profile.Entries("Nowhere").empty());
        ASSERT_TRUE(profile.Flush());
    }
    FileProfile again(file);
    EXPECT_FALSE(again.HasEntry("Settings\\GeneralSettings", "A"));
    EXPECT_EQ(again.GetProfileInt("Main Frame", "C", 0), 3);
}

TEST(FileProfileTest, DeletedEntryStaysDeletedAfterARestart)
{
    TempDir dir;
    const wxString file = PathText(dir / "p.conf");
    {
        FileProfile profile(file);
        profile.WriteProfileString("Settings\\Watermarks", "List0", "a");
        profile.WriteProfileString("Settings\\Watermarks", "List1", "b");
        ASSERT_TRUE(profile.Flush());
    }
    {
        FileProfile profile(file);
        profile.DeleteEntry("Settings\\Watermarks", "List1");
        // Deleting an entry that does not exist is allowed and changes nothing.
        profile.DeleteEntry("Settings\\Watermarks", "Missing");
        EXPECT_FALSE(profile.HasEntry("Settings\\Watermarks", "List1"));
        ASSERT_TRUE(profile.Flush());
    }
    FileProfile again(file);
    // The deletion reached disk, so after a reload only List0 remains.
    EXPECT_EQ(again.Entries("Settings\\Watermarks"), std::vector<wxString>{"List0"});
}

TEST(FileProfileTest, MissingFileGivesDefaultsAndIsWrittenOnlyWhenSomethingChanged)
{
    TempDir dir;
    const wxString file = PathText(dir / "sub" / "p.conf");
    FileProfile profile(file);
    EXPECT_TRUE(profile.LoadProblem().empty());
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "Position_showCmd", 1), 1);
    // Nothing has changed, so Flush succeeds without creating the file or its folder.
    EXPECT_TRUE(profile.Flush());
    EXPECT_FALSE(std::filesystem::exists(dir / "sub" / "p.conf"));
    profile.WriteProfileInt("Main Frame", "Position_showCmd", 3);
    EXPECT_TRUE(profile.Flush());
    // The first change creates both the missing folder and the file.
    EXPECT_TRUE(std::filesystem::exists(dir / "sub" / "p.conf"));
    // Nothing but the profile is left in its folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "sub"), {}), 1);
}

// A settings write killed half-way (here by the file size limit's signal, which ends
// the process as `kill -9` does) leaves its temporary file; the next write in that
// folder removes it and nothing else. The temporary name is short: a profile named at
// the file system's limit is written too.
TEST(FileProfileTest, AWriteKilledHalfWayLeavesAFileTheNextWriteRemovesAndNothingElse)
{
    TempDir dir;
    const wxString file = PathText(dir / "p.conf");
    // The write runs in a child process, so its death by signal leaves the test process running.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Core dumps are turned off and files are capped at 4096 bytes. Growing a file past the
        // cap raises SIGXFSZ, whose default action ends the child.
        rlimit none{0, 0}, small{4096, 4096};
        setrlimit(RLIMIT_CORE, &none);
        setrlimit(RLIMIT_FSIZE, &small);
        FileProfile profile(file);
        // A 20000-byte value cannot fit under the 4096-byte cap, so the flush is killed part-way
        // through its write.
        profile.WriteProfileString("Settings", "Big", std::string(20000, 'v'));
        profile.Flush();
        // Reached only if the flush was not killed, in which case the assertion below fails.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The child must have been ended by SIGXFSZ rather than by exiting.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        left.push_back(entry.path().filename().string());
    // Only the temporary file is left; the profile itself never appeared because the write never
    // finished.
    ASSERT_EQ(left.size(), 1u);
    // At least 4096 bytes, which shows the write reached the cap before it was killed.
    EXPECT_GE(std::filesystem::file_size(dir / left[0]), 4096u);

    // These names resemble a temporary or backup copy of p.conf but belong to the user, so the
    // cleanup must recognise its own temporary file exactly.
    const char* const others[] = {"p.conf.Ab12Cd", "p.conf.bak", ".p.conf.Ab12Cd", ".velmora-tmp-Ab12C"};
    for (const char* name : others)
        Spit(dir / name, "the user's");
    FileProfile profile(file);
    profile.WriteProfileInt("Settings", "Small", 1);
    ASSERT_TRUE(profile.Flush());
    // The killed write's leftover is gone after this flush.
    EXPECT_FALSE(std::filesystem::exists(dir / left[0])) << left[0];
    for (const char* name : others)
        EXPECT_EQ(Slurp(dir / name), "the user's") << name;

    // 255 bytes is the usual file-name limit of Linux file systems, so no name longer than the
    // profile's own fits beside it.
    const std::string longest(255, 'p');
    FileProfile named(PathText(dir / longest));
    named.WriteProfileInt("Settings", "Small", 2);
    wxString error;
    EXPECT_TRUE(named.Flush(&error)) << error;
    EXPECT_EQ(FileProfile(PathText(dir / longest)).GetProfileInt("Settings", "Small", 0), 2);
}

TEST(FileProfileTest, DamagedFileKeepsWhatCanBeReadAndTheOriginalBesideIt)
{
    TempDir dir;
    // The file is damaged in several ways: a line without '=', a section header without ']', a
    // name with malformed bytes, and an embedded NUL that the s suffix keeps inside the string.
    const std::string damaged =
        "[Main Frame]\n"
        "Position_showCmd=3\n"
        "this line has no equals sign\n"
        "[Settings/GeneralSettings\n"
        "Bad\xff\xfeUtf8=1\n"
        "Nul=\0x\n"
        "[Address Bar]\n"
        "MRU List0=/home/me\n"s;
    Spit(dir / "p.conf", damaged);
    const wxString file = PathText(dir / "p.conf");

    FileProfile profile(file);
    // The problem is reported and names the file, yet the readable sections before and after the
    // damage still load.
    EXPECT_FALSE(profile.LoadProblem().empty());
    EXPECT_NE(profile.LoadProblem().find(file), wxNOT_FOUND);
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "Position_showCmd", 1), 3);
    EXPECT_EQ(profile.GetProfileString("Address Bar", "MRU List0"), "/home/me");

    profile.WriteProfileInt("Main Frame", "Position_showCmd", 2);
    ASSERT_TRUE(profile.Flush());
    // The first flush after loading a damaged file keeps the original bytes, unchanged, as
    // p.conf.damaged beside it.
    EXPECT_EQ(Slurp(dir / "p.conf.damaged"), damaged);
    FileProfile again(file);
    // The rewritten file loads without a problem and holds both the new value and what was
    // salvaged.
    EXPECT_TRUE(again.LoadProblem().empty());
    EXPECT_EQ(again.GetProfileInt("Main Frame", "Position_showCmd", 1), 2);
    EXPECT_EQ(again.GetProfileString("Address Bar", "MRU List0"), "/home/me");
}

TEST(FileProfileTest, UnreadableFileIsNeverOverwritten)
{
    TempDir dir;
    // A folder where the file should be: it exists and cannot be read as a file.
    std::filesystem::create_directory(dir / "p.conf");
    FileProfile profile(PathText(dir / "p.conf"));
    // A folder cannot be read as the file, so a problem is reported and defaults are used.
    EXPECT_FALSE(profile.LoadProblem().empty());
    EXPECT_EQ(profile.GetProfileInt("Main Frame", "Position_showCmd", 1), 1);
    profile.WriteProfileInt("Main Frame", "Position_showCmd", 3);
    wxString error;
    // Because the load failed, Flush refuses to write and reports the path, and the folder is left
    // in place.
    EXPECT_FALSE(profile.Flush(&error));
    EXPECT_NE(error.find("p.conf"), wxNOT_FOUND);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "p.conf"));
}

TEST(FileProfileTest, TwoProgramsOnOneFileKeepEachOthersChanges)
{
    TempDir dir;
    const wxString file = PathText(dir / "p.conf");
    {
        FileProfile seed(file);
        for (const char* entry : {"Kept", "TakenByB", "TakenByA", "DeletedByB", "DeletedByA"})
            seed.WriteProfileString("Main Frame", entry, "old");
        seed.WriteProfileString("Settings\\DocumentInfo", "Title", "old");
        seed.WriteProfileString("Settings\\DocumentInfo", "Author", "old");
        ASSERT_TRUE(seed.Flush());
    }
    // A reads the seeded file here, before B changes it, so every entry A holds is old.
    FileProfile a(file);  // the main window, open all along
    {
        FileProfile b(file);  // the file manager's "PDF settings", confirmed with OK
        b.WriteProfileString("Main Frame", "TakenByB", "from B");
        b.WriteProfileString("Main Frame", "AddedByB", "from B");
        b.DeleteEntry("Main Frame", "DeletedByB");
        b.WriteProfileString("Settings\\DocumentInfo", "Author", "from B");
        ASSERT_TRUE(b.Flush());
    }
    // At its exit A writes back everything it holds; only what it changed counts.
    for (const char* entry : {"Kept", "TakenByB", "DeletedByB", "DeletedByA"})
        a.WriteProfileString("Main Frame", entry, "old");
    a.WriteProfileString("Main Frame", "TakenByA", "from A");
    a.DeleteEntry("Main Frame", "DeletedByA");
    // Values A never held: its defaults fill gaps only.
    a.WriteProfileString("Main Frame", "AddedByB", "A's default");
    a.WriteProfileString("Main Frame", "FilledByA", "A's default");
    wxString error;
    ASSERT_TRUE(a.Flush(&error)) << error;

    FileProfile after(file);
    // A null expected value means the entry must be absent. TakenByB and DeletedByB keep B's
    // result because A only wrote back old, the value it had read. AddedByB keeps B's value
    // because A never held it. TakenByA, DeletedByA and FilledByA are real changes by A, so they
    // win.
    const struct { const char* entry; const char* expected; } cases[] = {
        {"Kept", "old"},         {"TakenByB", "from B"},     {"AddedByB", "from B"},
        {"DeletedByB", nullptr}, {"TakenByA", "from A"},     {"DeletedByA", nullptr},
        {"FilledByA", "A's default"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(after.GetProfileString("Main Frame", c.entry, "(none)"), c.expected ? c.expected : "(none)")
            << c.entry;
    // A never touched this entry, so B's change survives A's flush.
    EXPECT_EQ(after.GetProfileString("Settings\\DocumentInfo", "Author"), "from B");

    // A section replaced as a whole (a project file loaded in A) is A's entirely, even
    // where B changed it after A had read it.
    a.DeleteSection("Settings");
    a.WriteProfileString("Settings\\DocumentInfo", "Title", "old");
    ASSERT_TRUE(a.Flush(&error)) << error;
    FileProfile replaced(file);
    EXPECT_EQ(replaced.GetProfileString("Settings\\DocumentInfo", "Title"), "old");
    EXPECT_FALSE(replaced.HasEntry("Settings\\DocumentInfo", "Author"));
    // Outside the replaced section, B's change still stands.
    EXPECT_EQ(replaced.GetProfileString("Main Frame", "TakenByB"), "from B");
}

// First use, no file yet: A (the file manager's "PDF settings") reads every value as
// its default; B (a build from the file manager) ends and saves every default; then
// the user changes values in A and confirms. What the user changed reaches the file
// (a number, a text, one written first as it was read and then changed); what A only
// wrote back as it read it leaves B's value alone.
TEST(FileProfileTest, AChangeToAValueReadAsItsDefaultReplacesWhatAnotherProgramFilledIn)
{
    TempDir dir;
    const wxString file = PathText(dir / "p.conf");
    const wxString section = "Settings\\GeneralSettings";
    // No file exists yet, so every read below returns its default, and that default is what A
    // counts as having read.
    FileProfile a(file);
    for (const char* entry : {"Ticked", "KeptByB", "ChangedLater"})
        EXPECT_EQ(a.GetProfileInt(section, entry, 0), 0);
    EXPECT_EQ(a.GetProfileString(section, "Name"), "");
    EXPECT_EQ(a.GetProfileDouble(section, "Size", 1.5), 1.5);
    {
        FileProfile b(file);
        for (const char* entry : {"Ticked", "ChangedLater"})
            b.WriteProfileInt(section, entry, 0);
        b.WriteProfileInt(section, "KeptByB", 7);
        b.WriteProfileString(section, "Name", "");
        b.WriteProfileDouble(section, "Size", 2.5);
        ASSERT_TRUE(b.Flush());
    }
    // This write equals what A read, and a later write changes the value to 1, so the entry counts
    // as changed and reaches the file.
    a.WriteProfileInt(section, "ChangedLater", 0);
    a.WriteProfileInt(section, "Ticked", 1);
    // This equals the default A read, so it is no change, and B's 7 stays.
    a.WriteProfileInt(section, "KeptByB", 0);
    a.WriteProfileString(section, "Name", "typed");
    // 1.5 is the value A read, so B's 2.5 stays.
    a.WriteProfileDouble(section, "Size", 1.5);
    a.WriteProfileInt(section, "ChangedLater", 1);
    wxString error;
    ASSERT_TRUE(a.Flush(&error)) << error;

    FileProfile after(file);
    EXPECT_EQ(after.GetProfileInt(section, "Ticked", -1), 1);
    EXPECT_EQ(after.GetProfileInt(section, "ChangedLater", -1), 1);
    EXPECT_EQ(after.GetProfileString(section, "Name"), "typed");
    EXPECT_EQ(after.GetProfileInt(section, "KeptByB", -1), 7);
    EXPECT_EQ(after.GetProfileDouble(section, "Size", -1), 2.5);
}

// A flush that fails says why, naming the file, and remembers it until one succeeds.
TEST(FileProfileTest, AFailedFlushIsRememberedUntilOneSucceeds)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "settings");
    const wxString file = PathText(dir / "settings" / "p.conf");
    FileProfile profile(file);
    profile.WriteProfileInt("Main Frame", "Value", 1);
    // The folder's place taken by a file: nothing can be written there, root or not.
    std::filesystem::rename(dir / "settings", dir / "moved");
    Spit(dir / "settings", "a file");
    wxString error;
    ASSERT_FALSE(profile.Flush(&error));
    // The error names the path of the file that blocks the folder.
    EXPECT_NE(error.Find(PathText(dir / "settings")), wxNOT_FOUND) << error;
    // The failure text is kept and returned by LastFlushFailure.
    EXPECT_EQ(profile.LastFlushFailure(), error);
    std::filesystem::remove(dir / "settings");
    std::filesystem::rename(dir / "moved", dir / "settings");
    // The pending change survived the failed flush, so once the folder is back the same profile
    // writes it.
    ASSERT_TRUE(profile.Flush(&error)) << error;
    // A successful flush clears the remembered failure.
    EXPECT_TRUE(profile.LastFlushFailure().empty());
}

TEST(FileProfileTest, ProgramsFlushingAtOnceLoseNoChange)
{
    TempDir dir;
    const wxString file = PathText(dir / "p.conf");
    // Six processes each flush fifteen times into a section of their own; a flush that replaced
    // the file without merging would drop the other processes' sections.
    constexpr int kPrograms = 6;
    constexpr int kFlushes = 15;
    // Each program is a process of its own, as the instances on a desktop are.
    std::vector<pid_t> programs;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t program = fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            FileProfile profile(file);
            wxString error;
            for (int n = 0; n < kFlushes; ++n) {
                profile.WriteProfileInt("Program " + wxString::Format("%d", p), wxString::Format("Value%d", n), n);
                // _exit skips the atexit handlers and static destructors the child inherited, and
                // the nonzero code tells the parent that a flush failed.
                if (!profile.Flush(&error))
                    _exit(1);
            }
            _exit(0);
        }
        programs.push_back(program);
    }
    for (const pid_t program : programs) {
        int status = -1;
        ASSERT_EQ(waitpid(program, &status, 0), program);
        // Any child that exited with an error or died by a signal fails the test.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a program could not flush: " << status;
    }
    FileProfile after(file);
    for (int p = 0; p < kPrograms; ++p)
        EXPECT_EQ(after.Entries("Program " + wxString::Format("%d", p)).size(), size_t(kFlushes)) << p;
}

TEST(FileProfileTest, EntryNamesEncodeSlashAndPercentReversibly)
{
    // "%2F" and "%25/%" already look like escapes, so '%' itself must be escaped, or decoding
    // would turn them into other names.
    for (const char* name : {"a/b", "%2F", "100%", "%25/%", "plain"}) {
        wxString stored = EncodeProfileEntryName(name);
        // A '/' left in a stored name would read as a group separator.
        EXPECT_EQ(stored.Find('/'), wxNOT_FOUND) << name;
        EXPECT_EQ(DecodeProfileEntryName(stored), name);
    }
}

}  // namespace
}  // namespace velmora
