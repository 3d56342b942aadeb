#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What mpg123 said when it tested every song of a playlist.
struct Mpg123Report {
    QString problem;          // why mpg123 did not run to its end; empty when it did
    int exitCode = -1;        // 1 when a song could not be opened
    int listed = 0;           // the songs mpg123 counted in the list (0 when it started none)
    QList<QByteArray> played; // the songs it decoded MPEG audio from, named as it names them
    QList<QByteArray> failed; // what it said of each song it could not play

    bool playedAll() const
    {
        return problem.isEmpty() && failed.isEmpty() && played.size() == listed;
    }
};

// mpg123 as found on PATH; empty when it is not installed (tools/install-deps.sh
// installs it), and the caller skips with that reason.
QString mpg123Program();

// Runs `mpg123 -t -@ list` in `folder`: every song of the playlist is decoded
// without sound, relative entries taken from the list's folder as mpg123 does.
// An entry that is a URL sends mpg123 to the network: keep such lists local.
Mpg123Report playWithMpg123(const QString& folder, const QString& list);

// The report read from what mpg123 wrote on standard error.
Mpg123Report readMpg123Report(const QByteArray& standardError);
