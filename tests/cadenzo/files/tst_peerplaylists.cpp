#include "files/PlaylistFile.h"
#include "support/ByteFiles.h"
#include "support/PeerPlaylists.h"

#include <QTest>

using Entries = QList<QByteArray>;

namespace {

// True when the list became full.
bool decode(PlaylistFormat format, QByteArrayView bytes, PlaylistContents& contents)
{
    return format == PlaylistFormat::PLS ? decodePls(bytes, contents) : decodeM3u(bytes, contents);
}

QByteArray encoded(PlaylistFormat format, const PlaylistContents& contents)
{
    return format == PlaylistFormat::PLS ? encodePls(contents) : encodeM3u(contents);
}

// The first song, in file order, that is not among `entries` after the songs
// before it; empty when each is.
QByteArray songNotRead(const QList<PeerSong>& songs, const Entries& entries)
{
    qsizetype at = 0;
    for (const PeerSong& song : songs) {
        at = entries.indexOf(song.text, at);
        if (at < 0)
            return song.text.isEmpty() ? QByteArrayLiteral("(an empty entry)") : song.text;
        ++at;
    }
    return {};
}

} // namespace

// Playlists that other players and parsers wrote or test with: whatever they
// hold (comments, streams, file URIs, Windows paths, byte-order marks, any line
// ends, nothing at all), reading them ends, every song those programs find is an
// entry, and what was read is stored and read back unchanged.
class TestPeerPlaylists : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void readsAndStoresAgain_data();
    void readsAndStoresAgain();
};

void TestPeerPlaylists::initTestCase()
{
    QVERIFY2(!peerPlaylists().isEmpty(), qPrintable(peerPlaylistFolder()));
}

void TestPeerPlaylists::readsAndStoresAgain_data()
{
    QTest::addColumn<PeerPlaylist>("playlist");
    for (const PeerPlaylist& playlist : peerPlaylists())
        QTest::newRow(qPrintable(playlist.name)) << playlist;
}

void TestPeerPlaylists::readsAndStoresAgain()
{
    QFETCH(PeerPlaylist, playlist);
    QVERIFY2(playlist.problem.isEmpty(), qPrintable(playlist.problem));

    PlaylistContents contents;
    QVERIFY(!decode(playlist.format, readFileBytes(playlist.path), contents));
    const Entries read = textsOf(contents.entries);
    for (const QByteArray& entry : read)
        QVERIFY2(!entry.contains('\r') && !entry.contains('\n'), entry.constData());

    // Whatever else an entry may come to carry, each song stays an entry of its own.
    const QByteArray missing = songNotRead(playlist.songsInFileOrder(), read);
    QVERIFY2(missing.isEmpty(), missing.constData());

    PlaylistContents fromFile;
    const PlaylistRead result = readPlaylist(playlist.format, playlist.path, fromFile);
    QVERIFY(result.ok());
    QCOMPARE(fromFile, contents);

    PlaylistContents again;
    QVERIFY(!decode(playlist.format, encoded(playlist.format, contents), again));
    QCOMPARE(textsOf(again.entries), read);
}

QTEST_GUILESS_MAIN(TestPeerPlaylists)
#include "tst_peerplaylists.moc"
