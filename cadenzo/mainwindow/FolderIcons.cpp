#include "mainwindow/FolderIcons.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kCacheName = "cadenzo-folder-icons"_L1;

// Kept as a child of the style, so it goes with it.
class FolderIcons : public QObject {
public:
    FolderIcons(QStyle& style, const QWidget& list)
        : QObject(&style)
        , theme(QIcon::themeName())
        , open(make(style, list, true))
        , closed(make(style, list, false))
    {
        setObjectName(kCacheName);
    }

    const QString theme;
    const QIcon open;
    const QIcon closed;

private:
    static QIcon make(const QStyle& style, const QWidget& list, bool open)
    {
        const QString name = open ? u"folder-open"_s : u"folder"_s;
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
        if (QIcon common = fusionIcon(style, open); !common.isNull())
            return common;
        return style.standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon, nullptr,
                                  &list);
    }

    // Fusion's folder icon is Qt's own PNG file, which it reads without naming
    // a format: the reader then loads every image plugin to ask each whether
    // the file is its, a good part of the program's start-up. Read as the PNG
    // it is, it is the same icon.
    static QIcon fusionIcon(const QStyle& style, bool open)
    {
        if (style.name().compare("fusion"_L1, Qt::CaseInsensitive) != 0)
            return {};
        const QString file = open
                                 ? u":/qt-project.org/styles/commonstyle/images/diropen-16.png"_s
                                 : u":/qt-project.org/styles/commonstyle/images/dirclosed-16.png"_s;
        if (!QFile::exists(file))
            return {};
        QImageReader reader(file, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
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
