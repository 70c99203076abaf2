/*
 * Lists and launches desktop applications for a file or folder through GIO. A content type is
 * taken from the folder flag or guessed from the file name alone. The default application and all
 * registered ones are then gathered into AppChoice entries, with duplicate desktop ids dropped.
 * Launching looks the id up again among all installed applications, so an id from an earlier menu
 * fails with a message if that application has gone. DesktopOpenWithApps hands out one
 * function-local static instance.
 */
#include "browser/OpenWithApps.h"

#include <gio/gio.h>

#include <filesystem>
#include <string>

namespace velmora {
namespace {

std::string Native(const wxString& path)
{
    // fn_str gives the path in the file-name encoding that GIO's path functions take.
    return std::string(path.fn_str());
}

wxString Utf8(const char* text)
{
    return text ? wxString::FromUTF8(text) : wxString();
}

// By the kind the pane knows and the name, as the lists judge types: no file is read
// to open a menu. The caller frees the text.
char* ContentTypeOf(const wxString& path, bool isFolder)
{
    if (isFolder)
        return g_strdup("inode/directory");
    const std::string name = std::filesystem::path(Native(path)).filename().string();
    // Only the name is passed, with no data, so the guess never reads the file.
    return g_content_type_guess(name.c_str(), nullptr, 0, nullptr);
}

class GioOpenWithApps : public OpenWithApps {
public:
    std::vector<AppChoice> ApplicationsFor(const wxString& path, bool isFolder) const override
    {
        std::vector<AppChoice> apps;
        g_autofree char* type = ContentTypeOf(path, isFolder);
        if (!type)
            return apps;
        auto add = [&apps](GAppInfo* app) {
            // Hidden entries and ones without an id are skipped, and the linear scan keeps the
            // first occurrence, so the default, added first, stays in front.
            if (!app || !g_app_info_should_show(app) || !g_app_info_get_id(app))
                return;
            const wxString id = Utf8(g_app_info_get_id(app));
            for (const AppChoice& known : apps) {
                if (known.id == id)
                    return;
            }
            apps.push_back({id, Utf8(g_app_info_get_name(app))});
        };
        g_autoptr(GAppInfo) defaultApp = g_app_info_get_default_for_type(type, FALSE);
        add(defaultApp);
        GList* all = g_app_info_get_all_for_type(type);
        for (GList* entry = all; entry; entry = entry->next)
            add(G_APP_INFO(entry->data));
        // The list holds a reference to each entry, and add keeps only copied strings, so all of
        // them can be released here.
        g_list_free_full(all, g_object_unref);
        return apps;
    }

    bool OpenWith(const wxString& appId, const wxString& path, wxString* error) override
    {
        g_autoptr(GAppInfo) app = nullptr;
        GList* all = g_app_info_get_all();
        for (GList* entry = all; entry && !app; entry = entry->next) {
            const char* id = g_app_info_get_id(G_APP_INFO(entry->data));
            if (id && Utf8(id) == appId)
                app = G_APP_INFO(g_object_ref(entry->data));
        }
        g_list_free_full(all, g_object_unref);
        if (!app) {
            if (error)
                *error = wxString::Format("\"%s\" cannot be opened: the application %s is not installed.", path, appId);
            return false;
        }
        g_autoptr(GFile) file = g_file_new_for_path(Native(path).c_str());
        // A one-file list built on the stack, so nothing extra needs freeing after the launch.
        GList files = {file, nullptr, nullptr};
        g_autoptr(GError) failure = nullptr;
        if (g_app_info_launch(app, &files, nullptr, &failure))
            return true;
        if (error)
            *error = wxString::Format("\"%s\" cannot be opened: %s", path, Utf8(failure ? failure->message : ""));
        return false;
    }
};

}  // namespace

OpenWithApps& DesktopOpenWithApps()
{
    static GioOpenWithApps apps;
    return apps;
}

}  // namespace velmora
