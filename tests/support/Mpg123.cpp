/*
 * Runs mpg123 over a playlist and turns its standard error into a report. playWithMpg123 waits for
 * the program to end, then readMpg123Report feeds the text line by line to readLine, which keeps
 * the current song in one Song and files it under played or failed. The parser needs no process,
 * so it can also be given text directly.
 */
#include "support/Mpg123.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// Far beyond what testing a few silent files takes; only a stuck mpg123 meets it.
constexpr int kFinishWithinMs = 120000;

constexpr QByteArrayView kPlaying("Playing MPEG stream ");
constexpr QByteArrayView kOf(" of ");
constexpr QByteArrayView kFormat("MPEG ");
constexpr QByteArrayView kFinished("Decoding of ");
constexpr QByteArrayView kError("error: ");

// The song mpg123 is at, from its "Playing MPEG stream 2 of 3: b.mp3 ..." line to
// its "Decoding of b.mp3 finished." line.
struct Song {
    QByteArray name;
    bool audio = false; // it printed the stream's format: it found MPEG frames
    bool error = false;
};

// "2 of 3: b.mp3 ..." gives the count 3 and the name b.mp3.
void startSong(QByteArrayView rest, Mpg123Report& report, Song& song)
{
    const qsizetype of = rest.indexOf(kOf);
    const qsizetype colon = rest.indexOf(": ");
    // With "2 of 3: b.mp3 ..." `of` is 1 and `colon` is 6, so the one character from index 5 gives
    // 3.
    if (of >= 0 && colon > of)
        report.listed = rest.sliced(of + kOf.size(), colon - of - kOf.size()).toInt();
    QByteArrayView name = colon >= 0 ? rest.sliced(colon + 2) : rest;
    if (name.endsWith(" ..."))
        name.chop(4);
    // Replacing the whole Song also clears the audio and error flags of the song before.
    song = {name.toByteArray()};
}

// A song with an error is not added here, since readLine has already put its message in `failed`.
void finishSong(Mpg123Report& report, const Song& song)
{
    if (song.audio && !song.error)
        report.played.append(song.name);
    else if (!song.error)
        report.failed.append(song.name + ": no MPEG audio");
}

void readLine(QByteArrayView line, Mpg123Report& report, Song& song)
{
    if (line.startsWith(kPlaying)) {
        startSong(line.sliced(kPlaying.size()), report, song);
    } else if (line.startsWith(kFormat)) {
        song.audio = true;
    } else if (line.contains(kFinished) && line.endsWith(" finished.")) {
        // Tested before the error branch, so a finished song whose name contains "error: " is not
        // taken for a failure.
        finishSong(report, song);
        song = {};
    } else if (const qsizetype error = line.indexOf(kError); error >= 0) {
        report.failed.append(line.sliced(error + kError.size()).toByteArray());
        song.error = true;
    }
}

} // namespace

QString mpg123Program()
{
    return QStandardPaths::findExecutable(u"mpg123"_s);
}

Mpg123Report readMpg123Report(const QByteArray& standardError)
{
    Mpg123Report report;
    Song song;
    for (QByteArrayView line : standardError.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        readLine(line, report, song);
    }
    return report;
}

Mpg123Report playWithMpg123(const QString& folder, const QString& list)
{
    Mpg123Report report;
    const QString program = mpg123Program();
    if (program.isEmpty()) {
        report.problem = u"mpg123 is not on PATH"_s;
        return report;
    }
    QProcess mpg123;
    mpg123.setWorkingDirectory(folder);
    // With no input to read and the output thrown away, only standard error is left to collect.
    mpg123.setStandardInputFile(QProcess::nullDevice());
    mpg123.setStandardOutputFile(QProcess::nullDevice());
    mpg123.start(program, {u"-t"_s, u"-@"_s, list});
    // Also false when the program could not be started; the reason is read before kill() can
    // change it.
    if (!mpg123.waitForFinished(kFinishWithinMs)) {
        report.problem = u"mpg123 did not finish: "_s + mpg123.errorString();
        mpg123.kill();
        mpg123.waitForFinished();
        return report;
    }
    const QString problem =
        mpg123.exitStatus() == QProcess::CrashExit ? u"mpg123 crashed"_s : QString();
    // This replaces the whole report, so the problem and the exit code have to be filled in
    // afterwards.
    report = readMpg123Report(mpg123.readAllStandardError());
    report.problem = problem;
    report.exitCode = mpg123.exitCode();
    return report;
}
