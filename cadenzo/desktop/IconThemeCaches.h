#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class GtkIconCache;

// Where Qt's theme lookup (QIcon::fromTheme, QIcon::hasThemeIcon) looks for an icon.
struct IconThemeSetup {
    QString theme;             // QIcon::themeName()
    QString fallbackTheme;     // QIcon::fallbackThemeName()
    QStringList searchPaths;   // QIcon::themeSearchPaths()
    QStringList fallbackPaths; // QIcon::fallbackSearchPaths()
};

// Tells from the icon themes' GTK caches (icon-theme.cache, kept up to date by
// the distribution and trusted by Qt itself) that Qt's theme lookup would find
// no icon of a name, without reading the themes' large index files as Qt does.
// It says so only where it is sure: every folder of every theme the lookup may
// reach holds a cache that Qt trusts too and that lacks the name, and every
// shorter name the lookup falls back to at its dashes; no fallback folder holds
// a file of that name. Wherever it cannot tell, the caller asks Qt.
class IconThemeCaches {
public:
    explicit IconThemeCaches(IconThemeSetup setup);
    ~IconThemeCaches();
    IconThemeCaches(const IconThemeCaches&) = delete;
    IconThemeCaches& operator=(const IconThemeCaches&) = delete;

    // True only when the lookup of `name` is sure to find nothing.
    bool lack(const QString& name);

    // The themes an index file (index.theme) names after "Inherits", from every
    // line of that key in any section: more than Qt reads, which only adds
    // themes to look at. nullopt where an escape, a quotation or a continued
    // line could hide a theme from this reading.
    static std::optional<QStringList> inheritedThemes(QByteArrayView index);

private:
    bool themesLack(const QStringList& names);
    bool fallbackFoldersLack(const QStringList& names) const;
    // The themes the lookup may reach, or nullopt when an index file cannot be read for sure.
    const std::optional<QStringList>& themes();
    // The cache of one theme folder, or null when it cannot be trusted.
    const GtkIconCache* cacheOf(const QString& themeFolder);

    IconThemeSetup m_setup;
    std::optional<std::optional<QStringList>> m_themes;
    QHash<QString, std::shared_ptr<const GtkIconCache>> m_caches;
};
