#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Outcome of a file operation; only the window turns a failure into a message.
struct FileResult {
    bool ok = true;
    QString error; // why it failed, for the user

    static FileResult success() { return {}; }
    static FileResult failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// The text of the current errno, for a FileResult.
QString systemError(int error);

// True when the path names a file none of whose write permission bits is set.
// Such a file is refused to everyone, root included.
bool isReadOnlyFile(const QByteArray& path);

// Who names the file being written, which decides what a link at its name means.
enum class WrittenFile {
    // A file the user chose: a link to a regular file is written through (the
    // file it names is replaced, the link stays); a link to nothing, and
    // anything that is not a regular file, is refused with the reason.
    Named,
    // The program's own scratch file: whatever stands at the name that is not
    // a regular file (a link, a pipe, a device) is replaced by the new file
    // itself, and nothing a link points to is touched.
    Scratch,
};

// Replaces the whole file at `path` (bytes, as the file system names it) with
// `bytes`: they go to a new file in the same folder, which then takes the old
// one's place, so any failure leaves the old file as it was. A replaced file
// keeps its mode, and its owner and group where the process may set them. A
// read-only existing file, or a folder without any write permission bit, is
// refused (to root as well). Nothing is opened at `path`, so a pipe there
// never makes the write wait.
FileResult writeFileAtomically(const QByteArray& path, QByteArrayView bytes,
                               WrittenFile kind = WrittenFile::Named);

// The whole content of an ordinary file. Anything else (a named pipe, a
// device, a folder) is refused with a reason, and nothing waits on it.
FileResult readWholeFile(const QByteArray& path, QByteArray& content);
