#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>

namespace drives {
class DriveTable;
}

// The forms a playlist entry's text takes. Other players write URLs of
// streams, file:// URIs and Windows paths beside plain paths.
enum class EntryForm {
    Empty,
    Url,       // scheme://…, file:// excepted
    FileUri,   // file://host/path or file:/path
    DrivePath, // X:\… or X:/…
    Absolute,  // /…
    Relative,  // anything else: a name from the folder of the list
};

EntryForm entryForm(QByteArrayView entry);

// What an entry stands for where it is used: the player, the file checks, the
// tag editor, Save.
struct EntryTarget {
    enum class Kind {
        Stream,  // a URL: handed on unchanged, never a missing file
        File,    // `path` is the file it names
        Nothing, // names no file here: `path` is the entry as read
    };
    // Whether a name is a regular file; the file layer's test unless a caller brings its own.
    using FileTest = std::function<bool(const QByteArray& file)>;

    Kind kind = Kind::Nothing;
    QByteArray path;
    // For a relative name holding `\`: the same with `/`, the file meant when
    // `path` is none (on Linux `\` is a legal character in a name).
    QByteArray alternative;

    // The file the entry names once the disk is asked: `alternative` when it is
    // a regular file and `path` is not.
    EntryTarget found(const FileTest& isFile = regularFile) const;
    // No regular file under either name; never true of a stream.
    bool isMissing(const FileTest& isFile = regularFile) const;

    static bool regularFile(const QByteArray& file);
};

// How the entries of one list are read: from the folder of the playlist file
// they came from (empty for a list not read from a file, whose entries are
// taken as given) and through the drive table for Windows paths. Copies are
// cheap and may be used on any thread.
class EntryFiles {
public:
    EntryFiles() = default;
    EntryFiles(QByteArray folder, std::shared_ptr<const drives::DriveTable> drives);

    const QByteArray& folder() const { return m_folder; }
    // Null when the list has no drive table.
    const drives::DriveTable* drives() const { return m_drives.get(); }

    // From the text alone, without a look at the disk: a file:// URI decoded
    // (percent-encoding; no host, localhost or this machine), a Windows path
    // below the folder of its drive, a relative name joined to the folder.
    // Its `path` is also the key of the entry's mark as a missing file.
    EntryTarget target(const QByteArray& entry) const;

private:
    EntryTarget fromDrive(char letter, QByteArrayView below, const QByteArray& entry) const;
    EntryTarget fromFileUri(const QByteArray& entry) const;
    EntryTarget fromFolder(const QByteArray& entry) const;

    QByteArray m_folder;
    std::shared_ptr<const drives::DriveTable> m_drives;
};
