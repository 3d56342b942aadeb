/*
 * Reads the folder of peer playlists and pairs each playlist with the expectation file that
 * carries its name plus ".expected". The folder is listed once; for each playlist a record is
 * built, and its expectation is parsed line by line into songs. The first fault in an expectation
 * is handed up as text and ends in the record's `problem`, so a bad fixture does not stop the
 * listing of the others.
 */
#include "support/PeerPlaylists.h"

#include <QDir>
#include <QFile>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Added to the whole file name, extension included: "a.pls" goes with "a.pls.expected". That
// ending also keeps an expectation from passing for a playlist.
const QString kExpected = u".expected"_s;

bool isPlaylistName(const QString& name)
{
    for (const QString& extension : {u".m3u"_s, u".m3u8"_s, u".pls"_s}) {
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// An empty field, other text or a number too large for an int gives nullopt, which stays apart
// from a real 0 or -1.
std::optional<int> wholeNumber(const QByteArray& field)
{
    bool ok = false;
    const int n = field.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// `index` counts from 0, the message from 1 as an editor does.
QString lineProblem(qsizetype index, const QString& what)
{
    return u"line %1: %2"_s.arg(index + 1).arg(what);
}

// Places, where given, number the songs 1..n each once.
bool placesAreWhole(const QList<PeerSong>& songs)
{
    QList<int> places;
    for (const PeerSong& song : songs)
        places.append(song.place);
    std::sort(places.begin(), places.end());
    // Once sorted, place i must be i + 1. Places 2, 1, 3 pass; 1, 1, 3 fail at index 1, where 1
    // stands instead of 2, so a duplicate shows as well as a gap.
    for (qsizetype i = 0; i < places.size(); ++i) {
        if (places[i] != i + 1)
            return false;
    }
    return true;
}

// Reads one expectation line into `song`; returns what is wrong with it.
QString readSong(const QByteArray& line, qsizetype index, bool placed, PeerSong& song)
{
    // The lines are split at LF alone, so a CR would stay in the line and become part of a field.
    if (line.contains('\r'))
        return lineProblem(index, u"holds a carriage return (line ends converted?)"_s);
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() != (placed ? 4 : 3))
        return lineProblem(index, u"%1 fields, not %2"_s.arg(fields.size()).arg(placed ? 4 : 3));
    // Without a fourth field the line number serves as the place: play order and file order are
    // then the same.
    song = {fields[0], fields[1], std::nullopt, int(index + 1)};
    if (!fields[2].isEmpty()) {
        song.length = wholeNumber(fields[2]);
        if (!song.length)
            return lineProblem(index, u"the length is no whole number"_s);
    }
    if (placed) {
        // A place that cannot be read becomes 0 and so fails the same test as one below 1.
        song.place = wholeNumber(fields[3]).value_or(0);
        if (song.place <= 0)
            return lineProblem(index, u"the place is no number from 1"_s);
    }
    return {};
}

QString readSongs(const QByteArray& bytes, QList<PeerSong>& songs)
{
    QList<QByteArray> lines = bytes.split('\n');
    // The LF that ends the last line leaves an empty piece behind it, which is no song. An empty
    // file gives just that piece, and so no songs and no problem.
    if (lines.constLast().isEmpty())
        lines.removeLast();
    // The first line decides for the whole file: three tabs mean four fields, with a place. A
    // later line with another number of fields is then a fault.
    const bool placed = !lines.isEmpty() && lines.constFirst().count('\t') == 3;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        PeerSong song;
        const QString problem = readSong(lines[i], i, placed, song);
        if (!problem.isEmpty())
            return problem;
        songs.append(song);
    }
    if (placed && !placesAreWhole(songs))
        return u"the places do not number the songs 1 to %1"_s.arg(songs.size());
    return {};
}

PeerPlaylist peerPlaylist(const QDir& folder, const QString& name)
{
    PeerPlaylist playlist;
    playlist.name = name;
    playlist.path = QFile::encodeName(folder.filePath(name));
    playlist.format =
        name.endsWith(u".pls"_s, Qt::CaseInsensitive) ? PlaylistFormat::PLS : PlaylistFormat::M3U;
    QFile expected(folder.filePath(name + kExpected));
    if (!expected.open(QIODevice::ReadOnly))
        playlist.problem = u"%1: %2"_s.arg(expected.fileName(), expected.errorString());
    else
        playlist.problem = readSongs(expected.readAll(), playlist.songs);
    if (!playlist.problem.isEmpty())
        playlist.problem = name + kExpected + u": "_s + playlist.problem;
    return playlist;
}

} // namespace

QList<PeerSong> PeerPlaylist::songsInFileOrder() const
{
    // Sorted in a copy, since `songs` has to keep the order of play.
    QList<PeerSong> inFile = songs;
    std::stable_sort(inFile.begin(), inFile.end(),
                     [](const PeerSong& a, const PeerSong& b) { return a.place < b.place; });
    return inFile;
}

QString peerPlaylistFolder()
{
    return QStringLiteral(PEER_PLAYLISTS_DIR);
}

QList<PeerPlaylist> peerPlaylists()
{
    const QDir folder(peerPlaylistFolder());
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    QList<PeerPlaylist> playlists;
    for (const QString& name : names) {
        if (isPlaylistName(name)) {
            // The full listing is searched for the playlist: "x.pls.expected" is looked up as
            // "x.pls" and is stray when that is not there.
            playlists.append(peerPlaylist(folder, name));
        } else if (name.endsWith(kExpected) && !names.contains(name.chopped(kExpected.size()))) {
            PeerPlaylist stray;
            stray.name = name;
            stray.problem = name + u": an expectation without its playlist"_s;
            playlists.append(stray);
        }
    }
    return playlists;
}
