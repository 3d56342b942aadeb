/*
 * Loads one M3U file of five entries and, for each data row, reaches them in a different way and
 * compares what comes out. init fills m_entries with the text as written and m_named with what it
 * stands for, and the test pairs the two by row number. Starts of the player are seen through the
 * record that RecordingPlayer keeps. nextStart takes that record away, so each start has to be
 * read before the next one is caused.
 */
#include "DocumentFixture.h"
#include "files/PlaylistFile.h"
#include "support/ByteFiles.h"
#include "support/ChildProcesses.h"
#include "support/Controls.h"
#include "support/RecordingPlayer.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;
using Words = QList<QByteArray>;

namespace {

// Quotes the stream by its full text, so it must agree with the first entry set in init.
const QString kFilesOnly =
    u"The ID3 tag editor edits files only. \"http://radio.example/stream\" is a stream, not a file."_s;

} // namespace

// A list that other players wrote, with a stream, a file:// URI, a Windows
// path, a relative name with \ and a Windows path of a drive that is not
// there, met through the real window: each way a user reaches an entry hands
// on, opens, marks or saves what the entry means.
class TestPeerLists : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachWayToTheEntries_data();
    void eachWayToTheEntries();

private:
    DocumentFixture& fx() { return *m_fx; }
    QListView& list1() { return *control<QListView>(fx().window(), "List1"); }
    // The arguments of the next start, the program's own path first.
    Words nextStart();
    void press(int row, Qt::Key key);
    // The bytes of a path below the folder that stands for drive C.
    QByteArray c(const char* path) { return QFile::encodeName(fx().driveC()) + '/' + path; }

    std::unique_ptr<DocumentFixture> m_fx;
    std::optional<RecordingPlayer> m_player;
    Words m_entries;
    Words m_named; // what each entry stands for
};

void TestPeerLists::init()
{
    m_fx = std::make_unique<DocumentFixture>();
    m_player.emplace(fx().env());

    QVERIFY(QDir().mkpath(fx().driveC() + u"/lists"_s));
    // The slashes are exempt from percent encoding, so the URI keeps its folders. The path starts
    // with a slash itself, which makes three after "file:".
    m_entries = {"http://radio.example/stream", "file://" + c("root.mp3").toPercentEncoding("/"),
                 "C:\\Music\\x.mp3", "..\\root.mp3", "q:\\gone.mp3"};
    // The stream and the path on drive q stay as written, the latter because there is no such
    // drive to map it to. "..\root.mp3" is taken from the list's folder with its dot-dot kept, so
    // rows 1 and 3 name the same file in two spellings.
    m_named = {m_entries[0], c("root.mp3"), c("Music/x.mp3"), c("lists/../root.mp3"), m_entries[4]};
    QVERIFY(WriteM3u(c("lists/peer.m3u"), m_entries));
    fx().loadFile(c("lists/peer.m3u"));
    // Loading translates nothing: the playlist keeps the text as read, and the meaning is worked
    // out when an entry is used.
    QCOMPARE(fx().playlist().entries(), m_entries);
    // Message counts in the test start from zero, whatever the load showed.
    fx().dialogs().clear();
    fx().window().activateWindow();
    // List1 can take the keyboard focus that press gives it only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&fx().window()));
}

void TestPeerLists::cleanup()
{
    m_fx.reset();
    m_player.reset();
    // A player still running could write its record into the next test, so the children must be
    // gone first.
    QTRY_VERIFY_WITH_TIMEOUT(childProcesses().isEmpty(), 30000);
}

// Returns an empty list when no start is recorded within ten seconds, which then fails the
// caller's comparison. The record is removed after reading; otherwise the next call would return
// the same start again.
Words TestPeerLists::nextStart()
{
    if (!QTest::qWaitFor([this] { return m_player->started(); }, 10000))
        return {};
    const Words words = m_player->arguments();
    QFile::remove(m_player->record());
    return words;
}

// Selects the row before sending the key, because the key acts on the selection. Ctrl goes with E
// only; Return is sent bare.
void TestPeerLists::press(int row, Qt::Key key)
{
    fx().playlist().selection().selectOnly(row);
    list1().setFocus();
    QTest::keyClick(&list1(), key, key == Qt::Key_E ? Qt::ControlModifier : Qt::NoModifier);
}

void TestPeerLists::eachWayToTheEntries_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Play") << u"Play"_s;
    QTest::newRow("double-click") << u"double-click"_s;
    QTest::newRow("Enter") << u"Enter"_s;
    QTest::newRow("tag editor") << u"tag editor"_s;
    QTest::newRow("missing marks") << u"marks"_s;
    QTest::newRow("Save into another folder") << u"Save"_s;
}

void TestPeerLists::eachWayToTheEntries()
{
    QFETCH(QString, way);
    const QByteArray rec = QFile::encodeName(QFile::decodeName(RecordingPlayer::script()));
    if (way == u"Play"_s) {
        fx().click("playbut1");
        QCOMPARE(nextStart(), (Words{rec, "templist.m3u"}));
        // The list handed over holds the translated names, so the player can open them without
        // knowing where peer.m3u lies.
        QCOMPARE(readFileBytes(fx().work("templist.m3u")), encodeM3u(m_named));
    } else if (way == u"double-click"_s) {
        for (int row = 0; row < m_entries.size(); ++row) {
            const QPoint at = list1().visualRect(fx().playlist().index(row)).center();
            QTest::mouseClick(list1().viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list1().viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(nextStart(), (Words{rec, m_named[row]}));
        }
    } else if (way == u"Enter"_s) {
        for (int row = 0; row < m_entries.size(); ++row) {
            press(row, Qt::Key_Return);
            QCOMPARE(nextStart(), (Words{rec, m_named[row]}));
        }
    } else if (way == u"tag editor"_s) {
        press(0, Qt::Key_E);
        QCOMPARE(fx().dialogs().messageTexts(), QStringList{kFilesOnly});
        QCOMPARE(fx().dialogs().messages()[0].icon, MessageIcon::Information);
        // The message is the only thing shown.
        QCOMPARE(fx().dialogs().shown().size(), 1); // no editor
        // Row 4 is left out because its drive does not exist.
        for (int row : {1, 2, 3}) {
            QString path;
            // Scripted before the key is pressed, since the modal editor holds up the code that
            // follows until it closes. If no editor opens, path stays empty and the comparison
            // fails.
            fx().dialogs().answerModal([&path](QDialog& editor) {
                path = control<QLineEdit>(editor, "Text7")->text();
                editor.reject();
            });
            press(row, Qt::Key_E);
            QCOMPARE(path, QString::fromUtf8(m_named[row]));
        }
    } else if (way == u"marks"_s) {
        const auto description = [this](int row) {
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&list1());
            return list->tableInterface()->cellAt(row, 0)->text(QAccessible::Description);
        };
        // Waits for the one row that should be marked before looking at the others: a row not yet
        // examined would look the same as one found present.
        QTRY_COMPARE(description(4), u"File not found"_s);
        QCOMPARE(description(0), u"Stream"_s);
        QCOMPARE(fx().playlist().index(0).data(Qt::ToolTipRole).toString(),
                 u"Stream: http://radio.example/stream"_s);
        for (int row : {0, 1, 2, 3})
            QVERIFY(!fx().playlist().index(row).data(Playlist::kMissingRole).toBool());
    } else {
        QVERIFY(QDir().mkpath(fx().env().root() + u"/elsewhere/deep"_s));
        const QByteArray saved = QFile::encodeName(fx().env().root() + u"/elsewhere/deep/s.m3u"_s);
        fx().dialogs().answerFile(ScriptedDialogs::chosenFile(saved, 1));
        fx().click("savebut1");
        const QByteArray up =
            QFile::encodeName(QDir(fx().env().root() + u"/elsewhere/deep"_s)
                                  .relativeFilePath(fx().driveC() + u"/root.mp3"_s));
        Words written = m_entries;
        // Only the relative entry depends on the folder of its list, so it alone is rewritten, to
        // lead from elsewhere/deep to root.mp3. The other four are saved as read.
        written[3] = up;
        QCOMPARE(readFileBytes(saved), encodeM3u(written));
        QCOMPARE(fx().playlist().entries(), m_entries);
    }
    // An answer left over means that a dialog the row expected never came.
    QCOMPARE(fx().dialogs().unusedAnswers(), 0);
}

QTEST_MAIN(TestPeerLists)
#include "tst_peerlists.moc"
