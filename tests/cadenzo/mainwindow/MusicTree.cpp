/*
 * Writes a small tree of one-byte files, folders and links under a given root, and lists the paths
 * that a scan of its music folder should give. That list is written by hand, so a file added to
 * the tree may need a place in it.
 */
#include "MusicTree.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

using namespace Qt::StringLiterals;

MusicTree::MusicTree(const QString& root)
    : m_root(root)
{
    for (const QString& folder : {u"music/Disc2/Sub"_s, u"music/Disc1"_s, u"music/.Hidden"_s})
        QDir().mkpath(m_root + u'/' + folder);
    for (const QString& file :
         {u"loose1.mp3"_s, u"loose2.mp3"_s, u"notes.txt"_s, u"music/b.mp3"_s, u"music/a.MP3"_s,
          u"music/cover.jpg"_s, u"music/.hidden.mp3"_s, u"music/Disc2/z.mp3"_s,
          u"music/Disc2/Sub/deep.mp3"_s, u"music/Disc1/y.mp3"_s, u"music/.Hidden/h.mp3"_s})
        writeFile(m_root + u'/' + file, "x");
    // A link to a file is that file; a link to a folder is never followed.
    ::symlink("Disc1/y.mp3", path(u"music/link.mp3"_s).constData());
    ::symlink("Disc2", path(u"music/Elsewhere"_s).constData());
}

void MusicTree::addLineBreakNames() const
{
    // The folder must exist before t.mp3 is written into it; music and Disc1 come from the
    // constructor.
    QDir().mkpath(m_root + u"/music/Two\nLines"_s);
    for (const QString& file : {u"loose\nname.mp3"_s, u"music/new\nline.mp3"_s,
                                u"music/Disc1/carriage\rreturn.mp3"_s, u"music/Two\nLines/t.mp3"_s})
        writeFile(m_root + u'/' + file, "x");
}

QByteArray MusicTree::path(const QString& relative) const
{
    return QFile::encodeName(m_root + u'/' + relative);
}

QList<QByteArray> MusicTree::musicInScanOrder() const
{
    // A folder's own files precede those of its subfolders, so link.mp3 comes before Disc1/y.mp3,
    // the file it points to.
    QList<QByteArray> paths;
    for (const QString& file : {u"a.MP3"_s, u"b.mp3"_s, u"link.mp3"_s, u"Disc1/y.mp3"_s,
                                u"Disc2/z.mp3"_s, u"Disc2/Sub/deep.mp3"_s})
        paths.append(path(u"music/"_s + file));
    return paths;
}
