#include "desktop/IconThemeCaches.h"

#include "desktop/GtkIconCache.h"
#include "files/FileRead.h"
#include "files/PathConversion.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The name and every shorter name the lookup tries at its dashes: "folder-open", "folder".
QStringList dashFallbacks(const QString& name)
{
    QStringList names{name};
    for (qsizetype dash = name.lastIndexOf(u'-'); dash > 0; dash = names.last().lastIndexOf(u'-'))
        names.append(name.left(dash));
    return names;
}

// The blanks that trimming a key leaves out.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Adds the themes that one line of an index file names after "Inherits";
// false where an escape, a quotation or a continued line could hide one.
bool readInherited(QByteArrayView line, QStringList& parents)
{
    line = line.trimmed();
    if (line.endsWith('\\'))
        return false;
    const qsizetype equals = line.indexOf('=');
    const QByteArrayView key = line.first(equals < 0 ? line.size() : equals).trimmed();
    if (key.contains('%'))
        return false;
    if (equals < 0 || line.startsWith('[') || line.startsWith(';'))
        return true;
    const QByteArrayView name = key.sliced(key.lastIndexOf('/') + 1);
    if (name.compare("Inherits", Qt::CaseInsensitive) != 0)
        return true;
    const QByteArrayView value = line.sliced(equals + 1);
    if (value.contains('"') || value.contains('\\'))
        return false;
    for (const QString& parent : QString::fromUtf8(value).split(u','))
        if (const QString theme = parent.trimmed(); !theme.isEmpty())
            parents.append(theme);
    return true;
}

} // namespace

std::optional<QStringList> IconThemeCaches::inheritedThemes(QByteArrayView index)
{
    QStringList parents;
    // Without a '%' or a '\\' no line can hide a theme, and only a line whose
    // first '=' ends a key in "s" can name one: the others are passed over
    // from one '=' to the next, without even a look for where their lines
    // start, which spares most of the thousands of lines of a large theme's index.
    if (!index.contains('%') && !index.contains('\\')) {
        for (qsizetype equals = index.indexOf('='); equals >= 0;
             equals = index.indexOf('=', equals + 1)) {
            qsizetype last = equals - 1;
            while (last >= 0 && index[last] != '\n' && isBlank(index[last]))
                --last;
            if (last < 0 || (index[last] != 's' && index[last] != 'S'))
                continue;
            const qsizetype start = index.lastIndexOf('\n', last) + 1;
            qsizetype end = index.indexOf('\n', equals);
            end = end < 0 ? index.size() : end;
            const QByteArrayView line = index.sliced(start, end - start);
            if (start + line.indexOf('=') == equals && !readInherited(line, parents))
                return std::nullopt;
        }
        return parents;
    }
    while (!index.isEmpty()) {
        const qsizetype end = index.indexOf('\n');
        const QByteArrayView line = index.first(end < 0 ? index.size() : end);
        index = end < 0 ? QByteArrayView() : index.sliced(end + 1);
        if (!readInherited(line, parents))
            return std::nullopt;
    }
    return parents;
}

IconThemeCaches::IconThemeCaches(IconThemeSetup setup)
    : m_setup(std::move(setup))
{
}

IconThemeCaches::~IconThemeCaches() = default;

bool IconThemeCaches::lack(const QString& name)
{
    // A name that a dash starts would leave an empty one to look for.
    if (name.isEmpty() || name.startsWith(u'-'))
        return false;
    const QStringList names = dashFallbacks(name);
    return fallbackFoldersLack(names) && themesLack(names);
}

bool IconThemeCaches::fallbackFoldersLack(const QStringList& names) const
{
    for (const QString& folder : m_setup.fallbackPaths) {
        const QDir dir(folder);
        for (const QString& name : names)
            for (const auto suffix : {".png"_L1, ".xpm"_L1, ".svg"_L1})
                if (QFileInfo::exists(dir.filePath(name + suffix)))
                    return false;
    }
    return true;
}

bool IconThemeCaches::themesLack(const QStringList& names)
{
    const std::optional<QStringList>& chain = themes();
    if (!chain)
        return false;
    for (const QString& theme : *chain) {
        for (const QString& path : m_setup.searchPaths) {
            const QString folder = QDir(path).path() + u'/' + theme;
            if (!QFileInfo(folder).isDir())
                continue;
            // Resources keep no GTK cache, nor their times.
            const GtkIconCache* cache = folder.startsWith(u':') ? nullptr : cacheOf(folder);
            if (!cache)
                return false;
            for (const QString& name : names)
                if (cache->holds(name.toUtf8()) != GtkIconCache::Holds::No)
                    return false;
        }
    }
    return true;
}

const std::optional<QStringList>& IconThemeCaches::themes()
{
    if (m_themes)
        return *m_themes;
    QStringList chain;
    for (const QString& theme : {m_setup.theme, m_setup.fallbackTheme, u"hicolor"_s})
        if (!theme.isEmpty() && !chain.contains(theme))
            chain.append(theme);
    // Every index file of every theme reached, whichever of them Qt reads.
    for (qsizetype i = 0; i < chain.size(); ++i) {
        for (const QString& path : m_setup.searchPaths) {
            const QString index = QDir(path).path() + u'/' + chain[i] + "/index.theme"_L1;
            if (!QFileInfo::exists(index))
                continue;
            QByteArray content;
            const auto parents =
                readWholeFile(pathBytes(index), content) ? inheritedThemes(content) : std::nullopt;
            if (!parents)
                return m_themes.emplace(std::nullopt);
            for (const QString& parent : *parents)
                if (!chain.contains(parent))
                    chain.append(parent);
        }
    }
    return m_themes.emplace(chain);
}

const GtkIconCache* IconThemeCaches::cacheOf(const QString& themeFolder)
{
    auto found = m_caches.constFind(themeFolder);
    if (found == m_caches.constEnd())
        found = m_caches.insert(themeFolder, GtkIconCache::open(pathBytes(themeFolder)));
    return found->get();
}
