#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Files and folders as a file manager would hand them over: loose MP3 files,
// other files and a folder whose MP3 files lie at several levels, with hidden
// entries and links that the scan's rules leave out.
class MusicTree {
public:
    explicit MusicTree(const QString& root);

    QByteArray path(const QString& relative) const;
    // Every MP3 file under "music", in the drive scan's order.
    QList<QByteArray> musicInScanOrder() const;
    // MP3 files whose paths hold CR or LF: "loose\nname.mp3" beside the loose
    // files, and under "music" (in the scan's order) one in its root, one in
    // "Disc1" and one in the folder "Two\nLines". The others stay as they were.
    void addLineBreakNames() const;

private:
    QString m_root;
};
