#include "settings/HiveProject.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <hivex.h>

#include "platform/AnonymousFile.h"
#include "platform/PrivateFile.h"
#include "settings/EmptyHive.h"
#include "settings/HiveStandardFormat.h"
#include "settings/HiveValues.h"
#include "settings/ProjectFile.h"

namespace velmora {
namespace {

struct HiveCloser {
    void operator()(hive_h* hive) const { hivex_close(hive); }
};
using Hive = std::unique_ptr<hive_h, HiveCloser>;

struct Freer {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Freer>;

wxString ErrnoText()
{
    return wxString::FromUTF8(std::strerror(errno));
}

// Walks a hive from its root, refusing the whole file at the first key or value hivex
// cannot read and at anything beyond the project limits. Only the values of the root's
// subkeys that are settings sections reach the staging profile; every other key is
// still read through, so that a damaged one refuses the file all the same.
class HiveReader {
public:
    HiveReader(hive_h* hive, const StoredKinds& kinds, MemoryProfile* staged)
        : hive_(hive), kinds_(kinds), staged_(staged)
    {
    }

    bool Read(hive_node_h node, const wxString& section, int depth, bool applied)
    {
        // Each key is reached once: a subkey list that leads back to a key already read
        // is a loop, which a registry never holds.
        if (!seen_.insert(node).second)
            return Fail("a key is listed twice or inside itself");
        if (depth > kMaxProjectGroupDepth || ++keys_ > kMaxProjectGroups + 1)
            return Fail("more keys than a project holds");
        return ReadValues(node, section, applied) && ReadSubkeys(node, section, depth);
    }

    const wxString& Problem() const { return problem_; }

private:
    bool Fail(const wxString& problem)
    {
        problem_ = problem;
        return false;
    }

    bool ReadValues(hive_node_h node, const wxString& section, bool applied)
    {
        Owned<hive_value_h> values(hivex_node_values(hive_, node));
        if (!values)
            return Fail(ErrnoText());
        for (hive_value_h* value = values.get(); *value; ++value) {
            if (++values_ > kMaxProjectValues)
                return Fail("more values than a project holds");
            Owned<char> key(hivex_value_key(hive_, *value));
            if (!key)
                return Fail(ErrnoText());
            hive_type type{};
            size_t length = 0;
            Owned<char> data(hivex_value_value(hive_, *value, &type, &length));
            if (!data)
                return Fail(ErrnoText());
            // hivex hands over the file's type number as it stands, which may be none
            // of the enumeration's values: read it as the number it is.
            std::uint32_t typeNumber = 0;
            static_assert(sizeof typeNumber == sizeof type);
            std::memcpy(&typeNumber, &type, sizeof typeNumber);
            const wxString name = wxString::FromUTF8(key.get());
            if (!applied || !IsPlainProjectName(name))
                continue;  // also a key's default value (no name): the program stores none
            auto text = FromRegistryValue(typeNumber, std::string(data.get(), length), kinds_.Of(section, name));
            if (text)
                staged_->WriteText(section, name, *text);
        }
        return true;
    }

    bool ReadSubkeys(hive_node_h node, const wxString& section, int depth)
    {
        Owned<hive_node_h> children(hivex_node_children(hive_, node));
        if (!children)
            return Fail(ErrnoText());
        for (hive_node_h* child = children.get(); *child; ++child) {
            Owned<char> key(hivex_node_name(hive_, *child));
            if (!key)
                return Fail(ErrnoText());
            const wxString name = wxString::FromUTF8(key.get());
            const bool applied = depth == 1 && IsPlainProjectName(name) && kinds_.HasSection(section + "\\" + name);
            if (!Read(*child, section + "\\" + name, depth + 1, applied))
                return false;
        }
        return true;
    }

    hive_h* hive_;
    const StoredKinds& kinds_;
    MemoryProfile* staged_;
    std::set<hive_node_h> seen_;
    int keys_ = 0;
    int values_ = 0;
    wxString problem_;
};

// Adds the values of `section` to `node`, then a subkey for each subsection; counts
// the values in `*count` and stops past the project limit.
bool WriteKey(hive_h* hive, hive_node_h node, const Profile& profile, const wxString& section,
              const StoredKinds& kinds, int* count, wxString* problem)
{
    std::vector<std::string> names;
    std::vector<RegistryValue> data;
    for (const wxString& entry : profile.Entries(section)) {
        wxString text;
        if (!profile.ReadText(section, entry, &text))
            continue;
        if (auto value = ToRegistryValue(text, kinds.Of(section, entry))) {
            names.push_back(entry.utf8_string());
            data.push_back(std::move(*value));
        }
    }
    *count += static_cast<int>(names.size());
    if (*count > kMaxProjectValues) {
        *problem = wxString::Format("more than %d values, which a project file cannot hold", kMaxProjectValues);
        return false;
    }
    std::vector<hive_set_value> values;
    for (size_t i = 0; i < names.size(); ++i)
        values.push_back({names[i].data(), static_cast<hive_type>(data[i].type), data[i].data.size(),
                          data[i].data.data()});
    if (!values.empty() && hivex_node_set_values(hive, node, values.size(), values.data(), 0) != 0) {
        *problem = ErrnoText();
        return false;
    }
    for (const wxString& child : profile.Subsections(section)) {
        hive_node_h childNode = hivex_node_add_child(hive, node, child.utf8_str());
        if (childNode == 0 || !WriteKey(hive, childNode, profile, section + "\\" + child, kinds, count, problem)) {
            if (problem->empty())
                *problem = ErrnoText();
            return false;
        }
    }
    return true;
}

}  // namespace

bool LooksLikeHive(const std::string& bytes)
{
    return bytes.compare(0, 4, "regf") == 0;
}

bool ReadHiveProject(const std::string& bytes, const wxString& path, const wxString& group,
                     const StoredKinds& kinds, MemoryProfile* staged, wxString* error)
{
    auto refuse = [&](const wxString& why) {
        *error = wxString::Format("\"%s\" is not a project file or is damaged (%s).", path, why);
        return false;
    };
    // The base block says how many bytes of bins follow it; fewer means a cut file.
    constexpr size_t kBaseBlock = 0x1000;
    if (bytes.size() < 2 * kBaseBlock || bytes.size() - kBaseBlock < HiveU32At(bytes, 0x28))
        return refuse("the file is cut short");
    try {
        AnonymousFile file(bytes);
        Hive hive(hivex_open(file.Path().c_str(), 0));
        if (!hive)
            return refuse(ErrnoText());
        hive_node_h root = hivex_root(hive.get());
        if (root == 0)
            return refuse(ErrnoText());
        HiveReader reader(hive.get(), kinds, staged);
        if (!reader.Read(root, group, 1, false))
            return refuse(reader.Problem());
        return true;
    } catch (const PrivateFileError& failure) {
        *error = wxString::Format("Can't read \"%s\": %s", path, wxString::FromUTF8(failure.what()));
        return false;
    }
}

bool MakeHiveProject(const Profile& profile, const wxString& group, const StoredKinds& kinds, std::string* bytes,
                     wxString* error)
{
    try {
        AnonymousFile file(EmptyHive(group.utf8_string(), FileTimeNow()));
        Hive hive(hivex_open(file.Path().c_str(), HIVEX_OPEN_WRITE));
        if (!hive) {
            *error = "Can't make a hive: " + ErrnoText();
            return false;
        }
        wxString problem;
        int count = 0;
        if (!WriteKey(hive.get(), hivex_root(hive.get()), profile, group, kinds, &count, &problem)) {
            *error = "Can't make a hive: " + problem;
            return false;
        }
        if (hivex_commit(hive.get(), nullptr, 0) != 0) {
            *error = "Can't make a hive: " + ErrnoText();
            return false;
        }
        hive.reset();
        *bytes = file.ReadAll();
        UseStandardFormat(bytes);
        if (bytes->size() > kMaxProjectFileBytes) {
            *error = "the settings are larger than a project file can hold";
            return false;
        }
        return true;
    } catch (const PrivateFileError& failure) {
        *error = wxString::FromUTF8(failure.what());
        return false;
    } catch (const std::out_of_range& failure) {
        *error = "Can't make a hive: " + wxString::FromUTF8(failure.what());
        return false;
    }
}

}  // namespace velmora
