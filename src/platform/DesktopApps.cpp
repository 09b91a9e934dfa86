/*
 * Finds the applications that can open a file, using the desktop entries and mimeapps.list files
 * of the Linux desktop. A file or an extension gives a MIME type, the type is widened to its
 * ancestors, and association lists and type caches give application ids for them. Each id is then
 * resolved to an entry, and those that are missing or unusable are dropped. Folder order matters
 * throughout: the first folder holding an id decides what it means. Nothing is kept between calls,
 * so changes on disk show at once, at the price of reading the files again.
 */
#include "DesktopApps.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace platform {

namespace {

// The groups of a desktop entry or mimeapps.list file: group name -> key -> value. Localised
// keys ("Name[de]") are kept under their full name; a key given twice keeps its first value.
using KeyFile = std::map<std::string, std::map<std::string, std::string>>;

// A file that cannot be opened gives an empty result, the same as a file without groups, so
// callers can pass paths that may not exist.
KeyFile ReadKeyFile(const std::string& path)
{
    KeyFile groups;
    std::ifstream in(path);
    // Null means that the current lines belong to no group and are skipped, as before the first
    // header. The pointer stays valid while groups are added, because std::map does not move its
    // elements.
    std::map<std::string, std::string>* group = nullptr;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (line[0] == '[') {
            const std::size_t end = line.find(']');
            // A header without "]" clears the group, so the keys after it are not credited to the
            // previous one. A group named twice continues the first.
            group = end == std::string::npos ? nullptr : &groups[line.substr(1, end - 1)];
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!group || equals == std::string::npos)
            continue;
        // Spaces around the equals sign are dropped but those at the end of the value stay: "Name
        // = A" gives "Name" and "A".
        std::string key = line.substr(0, equals);
        while (!key.empty() && key.back() == ' ')
            key.pop_back();
        std::size_t start = equals + 1;
        while (start < line.size() && line[start] == ' ')
            ++start;
        group->emplace(key, line.substr(start));
    }
    return groups;
}

// A string value with \s, \n, \t, \r and \\ undone.
std::string Unescape(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A lone backslash at the end is kept as it is, and the test also keeps the read of the
        // next character in range.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        const char next = value[++i];
        // Any other escaped character stands for itself, which covers the doubled backslash and
        // turns "\;" into ";".
        out += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return out;
}

// The entries of a list value ("a;b;"), empty ones left out.
std::vector<std::string> ListValue(const std::string& value)
{
    std::vector<std::string> items;
    std::istringstream list(value);
    for (std::string item; std::getline(list, item, ';');)
        if (!item.empty())
            items.push_back(item);
    return items;
}

// A missing group, a missing key and an empty value all give an empty string, so callers cannot
// tell them apart and treat each as not set.
std::string Value(const KeyFile& file, const std::string& group, const std::string& key)
{
    const auto g = file.find(group);
    if (g == file.end())
        return {};
    const auto v = g->second.find(key);
    return v == g->second.end() ? std::string() : v->second;
}

std::vector<std::string> ApplicationFolders()
{
    std::vector<std::string> folders;
    // Qt lists the user's own folder before the system's, which lets a user's entry win. The added
    // slash lets callers append a name directly and lets EntriesOf cut the folder off by its
    // length.
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        folders.push_back(folder.toStdString() + "/");
    return folders;
}

// The desktop file ids of one applications folder with their files, subfolders included.
std::vector<std::pair<std::string, std::string>> EntriesOf(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> entries;
    QDirIterator it(QString::fromStdString(folder), {QStringLiteral("*.desktop")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const std::string file = it.next().toStdString();
        // The path below the folder becomes the id with dashes for slashes: "sub/x.desktop" gives
        // "sub-x.desktop".
        std::string id = file.substr(folder.size());
        std::replace(id.begin(), id.end(), '/', '-');
        entries.emplace_back(id, file);
    }
    // Directory iteration has no fixed order, so sorting keeps results the same from run to run.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Gives nothing for an entry that is not an application, is marked Hidden, has no usable Exec line
// or names a TryExec program that is not there. NoDisplay only clears the shown flag, so such an
// application can still be found for a type but is left out of AllApplications.
std::optional<DesktopApplication> ReadApplication(const std::string& id, const std::string& file)
{
    const KeyFile entry = ReadKeyFile(file);
    const std::string group = "Desktop Entry";
    if (Value(entry, group, "Type") != "Application" || Value(entry, group, "Hidden") == "true")
        return std::nullopt;
    DesktopApplication application;
    application.id = id;
    application.file = file;
    application.name = Unescape(Value(entry, group, "Name"));
    application.exec = Unescape(Value(entry, group, "Exec"));
    application.shown = Value(entry, group, "NoDisplay") != "true";
    // Expanding the line without files is a trial run: no command at all means the entry could not
    // be launched.
    if (application.exec.empty() || ExecArgumentVectors(application.exec, {}).empty())
        return std::nullopt;
    const std::string tryExec = Unescape(Value(entry, group, "TryExec"));
    // The search covers a bare program name on the PATH; the second test accepts a value that is
    // itself the path of an executable.
    if (!tryExec.empty() && QStandardPaths::findExecutable(QString::fromStdString(tryExec)).isEmpty() &&
        !QFileInfo(QString::fromStdString(tryExec)).isExecutable())
        return std::nullopt;
    // The 8 is the length of ".desktop", which ids have at their end on both ways into this
    // function, so "edit.desktop" is shown as "edit".
    if (application.name.empty())
        application.name = id.substr(0, id.size() - 8);
    return application;
}

std::vector<std::string> ConfigFolders()
{
    std::vector<std::string> folders;
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        folders.push_back(folder.toStdString() + "/");
    return folders;
}

// The mimeapps.list files of one folder: the current desktops' own ones before the common one.
std::vector<std::string> MimeAppsListsIn(const std::string& folder)
{
    std::vector<std::string> lists;
    // The variable is a colon-separated list in order of preference: "One:Two" puts
    // "one-mimeapps.list" before "two-mimeapps.list", and both before the common file.
    if (const char* current = std::getenv("XDG_CURRENT_DESKTOP")) {
        std::istringstream names(current);
        for (std::string name; std::getline(names, name, ':');) {
            // The unsigned char parameter matters, because std::tolower is undefined for negative
            // values other than EOF.
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            if (!name.empty())
                lists.push_back(folder + name + "-mimeapps.list");
        }
    }
    lists.push_back(folder + "mimeapps.list");
    return lists;
}

// All mimeapps.list files in their order of precedence: the configuration folders', then the
// applications folders'.
std::vector<std::string> MimeAppsLists()
{
    std::vector<std::string> lists;
    for (const std::vector<std::string>& folders : {ConfigFolders(), ApplicationFolders()})
        for (const std::string& folder : folders)
            for (std::string& list : MimeAppsListsIn(folder))
                lists.push_back(std::move(list));
    return lists;
}

// The type and the types it is a kind of, nearest first.
std::vector<std::string> TypeAndParents(const std::string& mimeType)
{
    // The name as asked for comes first, so an association written under an alias is still found.
    // A type the database does not know gives just itself. For "text/x-csrc" the list goes on to
    // "text/plain".
    std::vector<std::string> types{mimeType};
    const QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromStdString(mimeType));
    if (type.isValid()) {
        if (type.name().toStdString() != mimeType)
            types.push_back(type.name().toStdString()); // an alias's own name
        for (const QString& parent : type.allAncestors())
            types.push_back(parent.toStdString());
    }
    return types;
}

// The ids a folder registers for a type: its type cache, or its entries' MimeType lists when
// it has no cache.
std::vector<std::string> CachedIds(const std::string& folder, const std::string& mimeType)
{
    // An existing cache settles the answer even when it does not list the type. Only a folder
    // without one has its entries read one by one, which is much slower.
    const std::string cache = folder + "mimeinfo.cache";
    if (QFileInfo::exists(QString::fromStdString(cache)))
        return ListValue(Value(ReadKeyFile(cache), "MIME Cache", mimeType));
    std::vector<std::string> ids;
    for (const auto& [id, file] : EntriesOf(folder)) {
        const std::vector<std::string> types = ListValue(Value(ReadKeyFile(file), "Desktop Entry", "MimeType"));
        if (std::find(types.begin(), types.end(), mimeType) != types.end())
            ids.push_back(id);
    }
    return ids;
}

// The registered ids of exactly this type, in order, with the removed associations applied.
std::vector<std::string> RegisteredIds(const std::string& mimeType)
{
    std::vector<std::string> ids;
    std::set<std::string> removed;
    // Keeps the first position of an id and skips those removed so far, so earlier sources decide
    // both order and presence.
    auto take = [&](const std::vector<std::string>& found) {
        for (const std::string& id : found)
            if (!removed.count(id) && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
    };
    // Additions are taken before the same list's removals are recorded. A removal therefore
    // affects only later sources: a user's list can drop an id found in a system cache, but not
    // one that an earlier list has already added.
    auto level = [&](const std::string& list) {
        const KeyFile file = ReadKeyFile(list);
        take(ListValue(Value(file, "Added Associations", mimeType)));
        for (const std::string& id : ListValue(Value(file, "Removed Associations", mimeType)))
            removed.insert(id);
    };
    for (const std::string& folder : ConfigFolders())
        for (const std::string& list : MimeAppsListsIn(folder))
            level(list);
    // A folder's lists come before its cache, so their removals already apply to the ids cached in
    // that same folder.
    for (const std::string& folder : ApplicationFolders()) {
        for (const std::string& list : MimeAppsListsIn(folder))
            level(list);
        take(CachedIds(folder, mimeType));
    }
    return ids;
}

} // namespace

std::optional<DesktopApplication> FindDesktopApplication(const std::string& id)
{
    // Ids hold no slash, since EntriesOf turns slashes into dashes; one with a slash would be read
    // below as a path relative to the folder.
    if (!id.ends_with(".desktop") || id.find('/') != std::string::npos)
        return std::nullopt;
    for (const std::string& folder : ApplicationFolders()) {
        // Most ids are plain file names; a prefixed one may sit in a subfolder.
        const std::string direct = folder + id;
        // The first folder holding the file decides, even when the entry turns out to be unusable.
        // A user's copy with Hidden=true thus hides the system's entry of the same id.
        if (QFileInfo(QString::fromStdString(direct)).isFile())
            return ReadApplication(id, direct);
        for (const auto& [entryId, file] : EntriesOf(folder))
            if (entryId == id)
                return ReadApplication(id, file);
    }
    return std::nullopt;
}

// Takes the first command of the Exec line, expanded without files; empty when there is none.
// Type, Hidden and TryExec are not looked at, unlike in ReadApplication.
std::vector<std::string> DesktopEntryCommand(const std::string& file)
{
    const std::vector<std::vector<std::string>> programs =
        ExecArgumentVectors(Unescape(Value(ReadKeyFile(file), "Desktop Entry", "Exec")), {});
    return programs.empty() ? std::vector<std::string>() : programs.front();
}

std::string MimeTypeOfFile(const std::string& hostPath)
{
    const QFileInfo info(QString::fromStdString(hostPath));
    // The empty type is passed on by ApplicationsForFile, and both lookups answer it with no
    // application.
    if (!info.exists())
        return {};
    return QMimeDatabase().mimeTypeForFile(info).name().toStdString();
}

std::string MimeTypeOfExtension(const std::string& extension)
{
    if (extension.size() < 2 || extension[0] != '.')
        return {};
    // Matching by extension looks at the name alone, so the made-up file "x.txt" need not exist.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString("x" + extension),
                                                           QMimeDatabase::MatchExtension);
    // The database's default type only says that nothing matched, so it is reported as an empty
    // string.
    return type.isDefault() ? std::string() : type.name().toStdString();
}

std::optional<DesktopApplication> DefaultApplicationFor(const std::string& mimeType)
{
    if (mimeType.empty())
        return std::nullopt;
    const std::vector<std::string> lists = MimeAppsLists();
    // Types form the outer loop, so a default for the exact type in the last list beats one for a
    // parent type in the first. Ids that no longer resolve are passed over and the next one is
    // tried.
    for (const std::string& type : TypeAndParents(mimeType))
        for (const std::string& list : lists)
            for (const std::string& id : ListValue(Value(ReadKeyFile(list), "Default Applications", type)))
                if (auto application = FindDesktopApplication(id))
                    return application;
    return std::nullopt;
}

std::vector<DesktopApplication> ApplicationsFor(const std::string& mimeType)
{
    std::vector<DesktopApplication> applications;
    if (mimeType.empty())
        return applications;
    // An id is marked as seen before it is looked up, so an unusable one is not searched for again
    // under a parent type. Applications for the nearest type come first.
    std::set<std::string> seen;
    for (const std::string& type : TypeAndParents(mimeType))
        for (const std::string& id : RegisteredIds(type))
            if (seen.insert(id).second)
                if (auto application = FindDesktopApplication(id))
                    applications.push_back(std::move(*application));
    return applications;
}

std::vector<DesktopApplication> ApplicationsForFile(const std::string& hostPath)
{
    const std::string type = MimeTypeOfFile(hostPath);
    std::vector<DesktopApplication> applications;
    if (auto first = DefaultApplicationFor(type))
        applications.push_back(std::move(*first));
    // ApplicationsFor usually finds the default application too, so it is skipped here. Without a
    // default the first one found takes the front, and the comparison then drops nothing, as the
    // ids are already distinct.
    for (DesktopApplication& application : ApplicationsFor(type))
        if (applications.empty() || application.id != applications.front().id)
            applications.push_back(std::move(application));
    return applications;
}

std::vector<DesktopApplication> AllApplications()
{
    std::vector<DesktopApplication> applications;
    // Marked before the entry is read, so an unusable or undisplayed entry in an earlier folder
    // also hides later ones with its id, in line with FindDesktopApplication.
    std::set<std::string> seen;
    for (const std::string& folder : ApplicationFolders())
        for (const auto& [id, file] : EntriesOf(folder))
            if (seen.insert(id).second)
                if (auto application = ReadApplication(id, file); application && application->shown)
                    applications.push_back(std::move(*application));
    // Names are compared as QString so that letters outside ASCII fold their case too, and the
    // stable sort leaves equal names in folder order.
    std::stable_sort(applications.begin(), applications.end(),
                     [](const DesktopApplication& a, const DesktopApplication& b) {
                         return QString::fromStdString(a.name).compare(QString::fromStdString(b.name),
                                                                       Qt::CaseInsensitive) < 0;
                     });
    return applications;
}

} // namespace platform
