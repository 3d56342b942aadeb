#pragma once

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

// True when none of the file's write permission bits is set. Such a file is
// refused to everyone, root included.
bool isReadOnlyFile(const QString& path);

// Replaces the whole file with `bytes`: they go to a new file in the same
// folder, which then takes the old one's place, so any failure leaves the old
// file as it was. A read-only existing file is refused.
FileResult writeFileAtomically(const QString& path, QByteArrayView bytes);
