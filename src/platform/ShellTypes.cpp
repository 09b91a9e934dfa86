// Type and display names of files from their names, with the MIME database behind a cache.
#include "detail/ShellTypes.h"
#include "detail/IconRegistry.h"
#include "detail/MimeGlobs.h"

#include <QMimeDatabase>
#include <QMimeType>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace platform::detail {

namespace {

// Windows names files of a type nobody registered after their extension ("XYZ File").
std::string UnknownTypeName(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot + 1 == name.size())
        return "File";
    std::string ext(name.substr(dot + 1));
    for (char& c : ext)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return ext + " File";
}

// Shortcut files have no MIME type of their own on Linux desktops.
const FileTypeInfo* ShortcutType(std::string_view name)
{
    static const FileTypeInfo kLink{"Shortcut", IconFile};
    static const FileTypeInfo kPif{"Shortcut to MS-DOS Program", IconFile};
    static const FileTypeInfo kUrl{"Internet Shortcut", IconFile};
    if (name.size() < 4 || name[name.size() - 4] != '.')
        return nullptr;
    const std::string_view ext = name.substr(name.size() - 4);
    if (EqualsNoCaseAscii(ext, ".lnk"))
        return &kLink;
    if (EqualsNoCaseAscii(ext, ".pif"))
        return &kPif;
    if (EqualsNoCaseAscii(ext, ".url"))
        return &kUrl;
    return nullptr;
}

bool IsExecutableType(const QMimeType& type)
{
    static const char* const kinds[] = {"application/x-executable", "application/x-ms-dos-executable",
                                        "application/x-msdownload", "application/x-msi",
                                        "application/x-ms-ne-executable"};
    for (const char* kind : kinds)
        if (type.inherits(QLatin1String(kind)))
            return true;
    return false;
}

// Held around every use of the MIME database. The database locks itself as well, but it keeps
// that lock out of sight of the race checker; taking this one too costs nothing more, since a
// query waits for the helper that loads the database either way.
std::mutex& DatabaseMutex()
{
    static std::mutex mutex;
    return mutex;
}

class TypeCache {
public:
    const FileTypeInfo& forName(std::string_view name)
    {
        // Shortcuts first: MIME packages name them differently ("Windows link"), and a
        // pattern such as "README*" would claim "readme.lnk" before its extension is seen.
        if (const FileTypeInfo* shortcut = ShortcutType(name))
            return *shortcut;
        static const FileTypeInfo kPlainFile{"File", IconFile};
        std::lock_guard lock(m_mutex);
        ensureGlobs();
        if (m_globs.SpecialMatches(name, &m_signature)) {
            // "README1.txt" and "README2.txt" match the same patterns and end alike: one query.
            m_signature.push_back('|');
            m_signature.append(TypeKey(name));
            if (const auto it = m_bySignature.find(m_signature); it != m_bySignature.end())
                return it->second;
            return m_bySignature.emplace(m_signature, fromDatabase(name, name)).first->second;
        }
        const std::string_view key = TypeKey(name);
        if (key.empty())
            return kPlainFile;
        if (const auto it = m_bySuffix.find(key); it != m_bySuffix.end())
            return it->second;
        // A neutral stem: the type then depends on the suffix alone, valid for every name
        // that ends with it and matches no special pattern.
        const std::string keyText(key);
        return m_bySuffix.emplace(keyText, fromDatabase("x" + keyText, key)).first->second;
    }

    void loadPatterns()
    {
        std::lock_guard lock(m_mutex);
        ensureGlobs();
        m_patternsLoaded.store(true, std::memory_order_release);
    }

    bool patternsLoaded() const { return m_patternsLoaded.load(std::memory_order_acquire); }

private:
    void ensureGlobs()
    {
        if (!m_globsLoaded) {
            m_globs = LoadMimeGlobs();
            m_globsLoaded = true;
        }
    }

    // The part of the name its type depends on: the longest multi-dot suffix glob it ends
    // with, else its last suffix. Keying on every dot would make "v1.2.txt" and "v1.3.txt"
    // two cache entries and send each such name to the database.
    std::string_view TypeKey(std::string_view name) const
    {
        // The name's last dots, found in one pass from its end (no MIME glob has more than a
        // handful); the part from each of them on, the longest first.
        std::array<std::size_t, 16> dots;
        const std::size_t most = std::clamp<std::size_t>(static_cast<std::size_t>(m_globs.maxSuffixDots), 1,
                                                         dots.size());
        std::size_t found = 0;
        for (std::size_t i = name.size(); i-- > 0 && found < most;)
            if (name[i] == '.')
                dots[found++] = i;
        if (found == 0)
            return {};
        for (std::size_t k = found; k > 1; --k) {
            const std::string_view key = name.substr(dots[k - 1]);
            if (m_globs.multiDotSuffixes.count(FoldedName(key).view()))
                return key;
        }
        return name.substr(dots[0]);
    }

    FileTypeInfo fromDatabase(std::string_view queryName, std::string_view shownName)
    {
        const std::lock_guard database(DatabaseMutex());
        const QMimeType type = m_db.mimeTypeForFile(QString::fromUtf8(queryName.data(),
                                                                      static_cast<qsizetype>(queryName.size())),
                                                    QMimeDatabase::MatchExtension);
        if (type.isDefault() || !type.isValid())
            return FileTypeInfo{UnknownTypeName(shownName), IconFile};
        const std::string mimeName = type.name().toStdString();
        if (const auto it = m_byMime.find(mimeName); it != m_byMime.end())
            return it->second;
        QString description = type.comment();
        if (!description.isEmpty())
            description[0] = description[0].toUpper();
        const FallbackShape shape = IsExecutableType(type) ? FallbackShape::Executable : FallbackShape::File;
        const int icon = IconIndexFor(type.iconName().toStdString(), type.genericIconName().toStdString(), shape);
        FileTypeInfo info{description.isEmpty() ? UnknownTypeName(shownName) : description.toStdString(), icon};
        m_byMime.emplace(mimeName, info);
        return info;
    }

    std::mutex m_mutex;
    QMimeDatabase m_db;
    MimeGlobs m_globs;
    bool m_globsLoaded = false;
    std::atomic<bool> m_patternsLoaded{false};
    // Searched with the name's own text; the nodes, and so the answers handed out, never move.
    std::unordered_map<std::string, FileTypeInfo, TextHash, std::equal_to<>> m_bySuffix;
    std::unordered_map<std::string, FileTypeInfo> m_bySignature; // names special patterns match
    std::string m_signature;
    std::unordered_map<std::string, FileTypeInfo> m_byMime;
};

TypeCache& TheTypeCache()
{
    static TypeCache cache;
    return cache;
}

} // namespace

const FileTypeInfo& FileTypeForName(std::string_view name) { return TheTypeCache().forName(name); }

void LoadTypePatterns() { TheTypeCache().loadPatterns(); }

namespace {
std::atomic<bool> TypeDatabaseLoaded{false};
}

void LoadTypeDatabase()
{
    if (TypeDatabaseLoaded.load(std::memory_order_acquire))
        return;
    const std::lock_guard database(DatabaseMutex());
    // Outside the cache's lock, so the name patterns load meanwhile: the first query reads the
    // database's files, a type's first description its XML file, and the first name no suffix
    // matches makes the database compile its other patterns.
    const QMimeDatabase db;
    (void)db.mimeTypeForFile(QStringLiteral("x.txt"), QMimeDatabase::MatchExtension).comment();
    (void)db.mimeTypeForFile(QStringLiteral("x.\x01"), QMimeDatabase::MatchExtension);
    TypeDatabaseLoaded.store(true, std::memory_order_release);
}

bool FileTypesLoaded() { return TheTypeCache().patternsLoaded() && TypeDatabaseLoaded.load(std::memory_order_acquire); }

std::string_view DisplayName(std::string_view name, bool isFolder)
{
    if (!isFolder && name.size() > 4 && ShortcutType(name))
        name.remove_suffix(4);
    return name;
}

std::string_view LastComponent(std::string_view path)
{
    while (path.size() > 1 && path.back() == '\\')
        path.remove_suffix(1);
    // memrchr: the listing asks this of every entry's whole path.
    const void* slash = path.empty() ? nullptr : ::memrchr(path.data(), '\\', path.size());
    return slash ? path.substr(static_cast<std::size_t>(static_cast<const char*>(slash) - path.data()) + 1) : path;
}

} // namespace platform::detail
