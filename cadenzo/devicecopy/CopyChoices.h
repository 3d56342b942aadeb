#pragma once

#include <QByteArray>
#include <QString>

// Where the songs go below the target folder.
enum class CopyLayout {
    KeepFolders, // the songs' folders below the folder they all share
    Numbered,    // one folder, each name led by its place in the list: "001 Name.mp3"
};

// The playlist file written beside the songs.
enum class CopyListFormat {
    M3U,  // ".m3u"
    M3U8, // ".m3u8", which players read as UTF-8 whatever their locale
    PLS,  // ".pls"
};

// What the user chose for a copy of the list and its songs to a player or a device.
struct CopyChoices {
    QByteArray target; // the folder, bytes as the file system has them
    CopyLayout layout = CopyLayout::KeepFolders;
    QString listName; // the playlist's name, without extension
    CopyListFormat format = CopyListFormat::M3U;
    char separator = '/'; // between folders in the playlist: '/' or '\\'
    bool extinf = true;   // titles and lengths: #EXTINF, or PLS Title<n>/Length<n>

    friend bool operator==(const CopyChoices&, const CopyChoices&) = default;
};

// ".m3u", ".m3u8" or ".pls".
QByteArray listExtension(CopyListFormat format);
