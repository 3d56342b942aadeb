#include "mainwindow/FolderIcons.h"

#include "desktop/IconThemeCaches.h"
#include "platform/KeptImage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kCacheName = "cadenzo-folder-icons"_L1;

// Qt's theme lookup goes through the platform theme's icon engine. Qt's own
// platform themes use its icon loader, which trusts the GTK caches as
// IconThemeCaches does; a platform theme plugin may bring an engine of its own.
bool platformThemePluginsInstalled()
{
    for (const QString& path : QCoreApplication::libraryPaths())
        if (!QDir(path + "/platformthemes"_L1).isEmpty(QDir::Files | QDir::NoDotAndDotDot))
            return true;
    return false;
}

// The icon theme's icon `name`, or a null icon. Asking Qt reads the whole
// index of each theme on the way (hicolor's alone takes milliseconds), so the
// themes' caches answer first where they can tell that none has the icon.
QIcon themeIcon(const QString& name, IconThemeCaches& caches)
{
    static const bool pluginThemes = platformThemePluginsInstalled();
    if (!pluginThemes && caches.lack(name))
        return {};
    return QIcon::hasThemeIcon(name) ? QIcon::fromTheme(name) : QIcon();
}

// Kept as a child of the style, so it goes with it.
class FolderIcons : public QObject {
public:
    FolderIcons(QStyle& style, const QWidget& list)
        : QObject(&style)
        , theme(QIcon::themeName())
    {
        setObjectName(kCacheName);
        IconThemeCaches caches({theme, QIcon::fallbackThemeName(), QIcon::themeSearchPaths(),
                                QIcon::fallbackSearchPaths()});
        open = make(style, list, true, caches);
        closed = make(style, list, false, caches);
    }

    const QString theme;
    QIcon open;
    QIcon closed;

private:
    static QIcon make(const QStyle& style, const QWidget& list, bool open, IconThemeCaches& caches)
    {
        if (QIcon themed = themeIcon(open ? u"folder-open"_s : u"folder"_s, caches);
            !themed.isNull())
            return themed;
        if (QIcon common = fusionIcon(style, open); !common.isNull())
            return common;
        return style.standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon, nullptr,
                                  &list);
    }

    // Fusion's folder icon is Qt's own PNG file, which it reads without naming
    // a format: the reader then loads every image plugin to ask each whether
    // the file is its, a good part of the program's start-up. Read as the PNG
    // it is, it is the same icon; kept as its pixels, a later start does not
    // even look for the image plugins.
    static QIcon fusionIcon(const QStyle& style, bool open)
    {
        if (style.name().compare("fusion"_L1, Qt::CaseInsensitive) != 0)
            return {};
        QFile file(open ? u":/qt-project.org/styles/commonstyle/images/diropen-16.png"_s
                        : u":/qt-project.org/styles/commonstyle/images/dirclosed-16.png"_s);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray png = file.readAll();
        const QByteArray key = "png 1\n" + keptimage::drawer() + '\n' + png;
        // Kept as the pixmap holds it: a palette image becomes one of colours there.
        if (const QImage kept = keptimage::read(key); !kept.isNull())
            return QIcon(QPixmap::fromImage(kept));
        QBuffer bytes;
        bytes.setData(png);
        QImageReader reader(&bytes, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        const QPixmap pixmap = QPixmap::fromImage(image);
        keptimage::keep(key, pixmap.toImage());
        return QIcon(pixmap);
    }
};

} // namespace

const QIcon& folderIcon(const QWidget& list, bool open)
{
    QStyle* style = list.style();
    auto* icons = static_cast<FolderIcons*>(
        style->findChild<QObject*>(kCacheName, Qt::FindDirectChildrenOnly));
    if (icons && icons->theme != QIcon::themeName()) {
        delete icons;
        icons = nullptr;
    }
    if (!icons)
        icons = new FolderIcons(*style, list);
    return open ? icons->open : icons->closed;
}
