/*
 * Checks the playlist as a Qt list model: its change signals, its entries as raw bytes, its single
 * selection and its size limit. Each test builds its own Playlist, so they share no state and run
 * in any order.
 */
#include "Playlist.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPlaylist : public QObject {
    Q_OBJECT

private slots:
    void modelIsConsistent();
    void entriesStayBytes();
    void selectionIsOneOrNone();
    void stopsAtCapacity();
};

void TestPlaylist::modelIsConsistent()
{
    Playlist playlist;
    // The tester watches the model's signals during the calls below and reports a broken model
    // rule as a test failure. The calls include equal entries and the removal of the selected row.
    QAbstractItemModelTester tester(&playlist,
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    playlist.append("/a.mp3");
    playlist.append("/a.mp3");
    playlist.append("/b.mp3");
    playlist.select(1);
    playlist.removeAt(1);
    playlist.setEntries({"/x.mp3", "/y.mp3"});
    playlist.clear();
    QVERIFY(playlist.isEmpty());
}

void TestPlaylist::entriesStayBytes()
{
    Playlist playlist;
    const QByteArray latin1Name = "/music/caf\xe9.mp3"; // not UTF-8
    playlist.append(latin1Name);
    QCOMPARE(playlist.entry(0), latin1Name);
    // The stored bytes stay exact while the shown text is decoded, with U+FFFD in place of the
    // byte E9.
    const QString shown = playlist.data(playlist.index(0)).toString();
    QVERIFY(shown.startsWith(u"/music/caf"_s));
    QVERIFY(shown.contains(QChar::ReplacementCharacter));
}

void TestPlaylist::selectionIsOneOrNone()
{
    Playlist playlist;
    QCOMPARE(playlist.selected(), -1);
    playlist.setEntries({"/a", "/b", "/c"});
    playlist.select(2);
    QCOMPARE(playlist.selected(), 2);
    playlist.select(0);
    QCOMPARE(playlist.selected(), 0);
    QCOMPARE(playlist.selectionModel()->selectedRows().size(), 1);
    // Removing the selected row selects no neighbour.
    playlist.removeAt(0);
    QCOMPARE(playlist.selected(), -1);
    // Two entries are left, so 7 is out of range and leaves nothing selected.
    playlist.select(7);
    QCOMPARE(playlist.selected(), -1);
}

void TestPlaylist::stopsAtCapacity()
{
    Playlist playlist;
    // Five entries too many are cut off without an error, while append() to a full list returns
    // false.
    playlist.setEntries(QList<QByteArray>(Playlist::kCapacity + 5, "/same.mp3"));
    QCOMPARE(playlist.count(), Playlist::kCapacity);
    QVERIFY(playlist.isFull());
    QVERIFY(!playlist.append("/one-more.mp3"));
    QCOMPARE(playlist.count(), 32767);
}

QTEST_GUILESS_MAIN(TestPlaylist)
#include "tst_playlist.moc"
