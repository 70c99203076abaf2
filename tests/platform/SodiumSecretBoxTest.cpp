/*
 * Checks that seal and open round-trip a password through a key file that persists across boxes,
 * and that a box reading the same file later opens what an earlier one sealed. A different key or
 * a missing key file opens a sealed value to empty. Values without the "sealed:" prefix pass
 * through unchanged, while broken or tampered sealed values open to empty. OpenProblem explains
 * why a sealed value cannot be opened, and a key file of the wrong size is kept aside and
 * replaced. Each test makes its boxes either from a key file path inside its own TempDir or from a
 * fixed in-memory key.
 */
#include "platform/SodiumSecretBox.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace velmora {
namespace {

using test::TempDir;

TEST(SodiumSecretBoxTest, SealedPasswordOpensAfterRestartButNotWithAnotherKey)
{
    TempDir dir;
    const wxString keyFile = wxString::FromUTF8((dir / "cfg" / "app.key").string());
    const wxString password = wxString::FromUTF8("pässwörd 1");
    wxString sealed;
    {
        SodiumSecretBox box(keyFile);
        // Neither the key file nor its "cfg" folder exists yet, so the first Seal has to create
        // the parent folder too.
        EXPECT_FALSE(std::filesystem::exists(dir / "cfg" / "app.key"));  // made on first use
        sealed = box.Seal(password);
        EXPECT_TRUE(sealed.StartsWith("sealed:"));
        EXPECT_EQ(sealed.Find(password), wxNOT_FOUND);
        EXPECT_NE(box.Seal(password), sealed);  // a fresh nonce every time
    }
    // Taken after the box is gone, so this checks what stays on disk: owner-only permissions and
    // exactly 32 bytes of raw key.
    struct stat info {};
    ASSERT_EQ(stat((dir / "cfg" / "app.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 32);

    // A fresh box reading the same file opens the value, which shows the key came from disk and
    // was not held in memory.
    EXPECT_EQ(SodiumSecretBox(keyFile).Open(sealed), password);
    SodiumSecretBox::Key otherKey{};
    otherKey.fill(7);
    // A wrong key gives an empty result rather than an exception.
    EXPECT_EQ(SodiumSecretBox(otherKey).Open(sealed), "");
    EXPECT_EQ(SodiumSecretBox(wxString::FromUTF8((dir / "none.key").string())).Open(sealed), "");
}

TEST(SodiumSecretBoxTest, PlainLegacyAndDamagedValues)
{
    SodiumSecretBox::Key key{};
    key.fill(1);
    SodiumSecretBox box(key);
    const wxString sealed = box.Seal("secret");
    // Open treats only text starting with "sealed:" as sealed. Every other stored value is
    // returned as it is, so older plain values still load.
    const struct { wxString stored; wxString expected; } cases[] = {
        {"", ""},
        {"legacy plain", "legacy plain"},
        {"sealed:", ""},
        {"sealed:!!!not base64", ""},
        {"sealed:AAAA", ""},                           // shorter than nonce + tag
        {sealed.Left(sealed.length() - 4) + "AAAA", ""},  // tampered
        {sealed, "secret"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box.Open(c.stored), c.expected) << c.stored;
    // An empty password seals to empty, so an unset password stays unset when saved.
    EXPECT_EQ(box.Seal(""), "");
}

TEST(SodiumSecretBoxTest, ASealedValueThatCannotBeOpenedSaysWhy)
{
    TempDir dir;
    const wxString keyFile = wxString::FromUTF8((dir / "app.key").string());
    const wxString sealed = SodiumSecretBox(keyFile).Seal("secret");
    // Empty means no problem: the value opens, or it is plain and needs no key.
    EXPECT_EQ(SodiumSecretBox(keyFile).OpenProblem(sealed), "");
    EXPECT_EQ(SodiumSecretBox(keyFile).OpenProblem("plain"), "");

    // Renaming the key away makes the key file missing. The directory made next puts something at
    // the path that cannot be read as a key.
    std::filesystem::rename(dir / "app.key", dir / "aside.key");
    const wxString missing = SodiumSecretBox(keyFile).OpenProblem(sealed);
    std::filesystem::create_directory(dir / "app.key");  // there, but not readable as a key
    const wxString unreadable = SodiumSecretBox(keyFile).OpenProblem(sealed);
    // Both reasons name the key file's path, so the message points at what to look at.
    for (const wxString& problem : {missing, unreadable})
        EXPECT_TRUE(problem.Contains(keyFile)) << problem;
    SodiumSecretBox::Key otherKey{};
    otherKey.fill(7);
    // A wrong key and a value too short to open each give a non-empty reason.
    EXPECT_FALSE(SodiumSecretBox(otherKey).OpenProblem(sealed).empty());
    EXPECT_FALSE(SodiumSecretBox(otherKey).OpenProblem("sealed:AAAA").empty());
}

TEST(SodiumSecretBoxTest, DamagedKeyFileIsKeptAsideAndReplaced)
{
    TempDir dir;
    // A 5-byte file, not the 32 bytes a key needs.
    std::ofstream(dir / "app.key") << "short";
    const wxString keyFile = wxString::FromUTF8((dir / "app.key").string());
    SodiumSecretBox box(keyFile);
    // The damaged key opens nothing.
    EXPECT_EQ(box.Open("sealed:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), "");
    // By the time Seal has run, a new 32-byte key is in place and the old 5 bytes are kept beside
    // it as ".damaged".
    wxString sealed = box.Seal("x");
    EXPECT_EQ(SodiumSecretBox(keyFile).Open(sealed), "x");
    EXPECT_EQ(std::filesystem::file_size(dir / "app.key"), 32u);
    EXPECT_EQ(std::filesystem::file_size(dir / "app.key.damaged"), 5u);
}

}  // namespace
}  // namespace velmora
