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

// Replaces the whole file at `path` (bytes, as the file system names it) with
// `bytes`: they go to a new file in the same folder, which then takes the old
// one's place, so any failure leaves the old file as it was. A read-only
// existing file, or a folder without any write permission bit, is refused (to
// root as well). A link is followed to the file it names, which is replaced,
// or created when it is missing and its folder exists.
FileResult writeFileAtomically(const QByteArray& path, QByteArrayView bytes);

// The whole content of an ordinary file. Anything else (a named pipe, a
// device, a folder) is refused with a reason, and nothing waits on it.
FileResult readWholeFile(const QByteArray& path, QByteArray& content);
