/*
 * Sends made-up drag events to the playlist view of a real window and checks the resulting
 * entries, document flags and recorded dialogs. For each test init() builds a new window fixture
 * and then a tree of files under that fixture's root, and url() and MusicTree turn names in that
 * tree into the URLs to drop and the paths to expect. Nearly all tests go through drop(), which
 * plays a whole drag and then runs the event loop, because entries appear only after the drop
 * event has returned. dragIsReadOncePerDrag() sends its own events instead, since it counts how
 * often the data is fetched.
 */
#include "BrowserFixture.h"
#include "MusicTree.h"
#include "support/ByteFiles.h"
#include "support/Controls.h"
#include "support/DeadMount.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Data as a platform hands over another program's drag: each read of it is
// counted, as each may fetch the whole list from that program again.
class CountedReads : public QMimeData {
public:
    // Mutable because retrieveData() is const in QMimeData and still has to count.
    mutable int reads = 0;

protected:
    // QMimeData::urls() fetches its list through this virtual, so each call of it adds one. Asking
    // hasUrls() or formats() does not come through here and stays uncounted.
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        ++reads;
        return QMimeData::retrieveData(format, type);
    }
};

} // namespace

// Files and folders dropped from a file manager onto the playlist.
class TestDrop : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void filesAndFoldersInTheOrderGiven();
    void onlyLocalFilesAreTaken();
    void specialFilesAreLeftOut();
    void nameThatIsNotUtf8KeepsItsBytes();
    void documentFlags_data();
    void documentFlags();
    void stopsAtTheLimitAndSaysItOnce();
    void lineBreakPathsAreLeftOutOnce_data();
    void lineBreakPathsAreLeftOutOnce();
    void fullThenLeftOutThenUnreadable();
    void unreadableFolderIsNamedAfterTheDrop();
    void dragIsReadOncePerDrag();
    void deadMountInADroppedFolderIsPassedOver();

private:
    Playlist& playlist() { return m_fx->window().context().playlist; }
    QWidget* listViewport();
    // Drags `urls` over List1 and drops them; true when the drag was taken.
    bool drop(const QList<QUrl>& urls);
    // `relative` has no leading slash: "music/Disc1" becomes m_root + "/music/Disc1". It is taken
    // as plain text, so a line break or a percent sign in it is part of the name. Bytes that are
    // not UTF-8 cannot pass through a QString unharmed, so a test that needs them builds its URL
    // itself.
    QUrl url(const QString& relative) const
    {
        return QUrl::fromLocalFile(m_root + u'/' + relative);
    }

    std::unique_ptr<BrowserFixture> m_fx;
    std::unique_ptr<MusicTree> m_tree;
    QString m_root;
};

// The order matters: the fixture's environment supplies the root on which m_root is based, and the
// tree is then built in m_root.
void TestDrop::init()
{
    m_fx = std::make_unique<BrowserFixture>();
    m_fx->env().makeDrive('c');
    m_root = m_fx->env().root() + u"/files"_s;
    m_tree = std::make_unique<MusicTree>(m_root);
}

// QtTest calls this after each test function and each data row, even after a failure, so entries,
// flags and recorded dialogs do not carry over to the next one.
void TestDrop::cleanup()
{
    m_fx.reset();
}

// Drags over an item view arrive at its viewport, the child widget under the pointer, so the
// events are sent there and not to the view.
QWidget* TestDrop::listViewport()
{
    return control<QListView>(m_fx->window(), "List1")->viewport();
}

// Returns false as soon as the enter event is refused, in which case no drop is sent, just as a
// platform would do. `data` lives on the stack until the event loop has run, so it is still there
// while the append takes place.
bool TestDrop::drop(const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    QWidget* target = listViewport();
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &dropped);
    // The append runs after the drop has ended.
    QCoreApplication::processEvents();
    // Link is offered as well as copy, so the action is checked too: a drop that was accepted as a
    // link counts as not taken.
    return dropped.isAccepted() && dropped.dropAction() == Qt::CopyAction;
}

// Five things are dropped on a list that already has one entry. The old entry stays in front,
// "music" unfolds in scan order at its own place, notes.txt is skipped without a message, and
// Disc1, already covered by "music", adds y.mp3 a second time because duplicates are kept.
void TestDrop::filesAndFoldersInTheOrderGiven()
{
    playlist().setEntries({"/earlier.mp3"});
    QVERIFY(drop({url(u"loose2.mp3"_s), url(u"music"_s), url(u"notes.txt"_s), url(u"loose1.mp3"_s),
                  url(u"music/Disc1"_s)}));

    QList<QByteArray> expected{"/earlier.mp3", m_tree->path(u"loose2.mp3"_s)};
    expected += m_tree->musicInScanOrder();
    expected += {m_tree->path(u"loose1.mp3"_s), m_tree->path(u"music/Disc1/y.mp3"_s)};
    QCOMPARE(playlist().entries(), expected);
    QCOMPARE(m_fx->dialogs().shown().size(), 0);
    // A drop does not go through the pending file, so nothing is left for the add button
    // afterwards.
    QVERIFY(m_fx->window().context().pendingFile.path.isEmpty());
}

// A drag with no local file in it is refused on entry. One local file is enough for the whole drag
// to be taken, and the rest of its URLs are then dropped from the result.
void TestDrop::onlyLocalFilesAreTaken()
{
    QVERIFY(!drop({QUrl(u"https://example.org/song.mp3"_s)}));
    QUrl elsewhere = url(u"loose2.mp3"_s);
    // The path exists on this machine, but the URL names another host, so it must not be opened as
    // a local file. The host "localhost" below means this machine and is accepted.
    elsewhere.setHost(u"other.example.org"_s);
    QVERIFY(!drop({elsewhere}));
    QUrl here = url(u"loose2.mp3"_s);
    here.setHost(u"localhost"_s);
    QVERIFY(drop({QUrl(u"https://example.org/song.mp3"_s), url(u"loose1.mp3"_s), elsewhere, here}));
    QCOMPARE(playlist().entries(),
             (QList<QByteArray>{m_tree->path(u"loose1.mp3"_s), m_tree->path(u"loose2.mp3"_s)}));
}

// Named or met in a dropped folder, what is no regular file is passed over without a word.
void TestDrop::specialFilesAreLeftOut()
{
    const QStringList special = makeSpecialFiles(m_root + u"/music/Disc1"_s);
    // Makes sure the helper did create these two, or the test would pass with nothing to leave
    // out. Both end in .mp3, so their suffix cannot be what keeps them off the list.
    QVERIFY(special.contains(u"pipe.mp3"_s) && special.contains(u"to-pipe.mp3"_s));
    QList<QUrl> urls{url(u"music/Disc1"_s)};
    // The special files are met twice, once by the scan of Disc1 and once by their own URLs, so
    // both ways in are covered.
    for (const QString& name : special)
        urls.append(url(u"music/Disc1/"_s + name));
    urls.append(url(u"loose1.mp3"_s));

    QVERIFY(drop(urls));
    QCOMPARE(playlist().entries(), (QList<QByteArray>{m_tree->path(u"music/Disc1/y.mp3"_s),
                                                      m_tree->path(u"loose1.mp3"_s)}));
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

// The bytes E9 and FF in this name do not form valid UTF-8 here, so a detour through QString would
// change them and the entry would no longer name the file.
void TestDrop::nameThatIsNotUtf8KeepsItsBytes()
{
    const QByteArray folder = m_tree->path(u"music/Disc1"_s);
    const QByteArray odd = folder + "/caf\xe9 \xff.mp3";
    touchFile(odd);
    // The escapes %E9 and %FF carry the raw bytes. toPercentEncoding("/") leaves the slashes of
    // the folder alone and escapes whatever else needs it.
    const QUrl encoded =
        QUrl::fromEncoded("file://" + folder.toPercentEncoding("/") + "/caf%E9%20%FF.mp3");

    QVERIFY(drop({encoded, url(u"music/Disc1"_s)}));
    // The file appears twice, first from its own URL and then from the scan of Disc1, where "caf"
    // sorts before "y.mp3".
    QCOMPARE(playlist().entries(), (QList<QByteArray>{odd, odd, folder + "/y.mp3"}));
}

// The modified flag needs both conditions: a list that was loaded from a file, and at least one
// entry appended. The first and last rows each lack one of them.
void TestDrop::documentFlags_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("modified");

    QTest::newRow("untitled list stays untitled") << false << u"loose1.mp3"_s << false;
    QTest::newRow("loaded list is changed by a file") << true << u"loose1.mp3"_s << true;
    QTest::newRow("loaded list is changed by a folder") << true << u"music/Disc2"_s << true;
    QTest::newRow("nothing appended changes nothing") << true << u"notes.txt"_s << false;
}

void TestDrop::documentFlags()
{
    QFETCH(bool, loaded);
    QFETCH(QString, dropped);
    QFETCH(bool, modified);

    if (loaded) {
        const QString list = m_root + u"/list.m3u"_s;
        writeFile(list, "/one.mp3\r\n");
        // The answer is queued before the click, because the load button asks for a file while the
        // click is being handled.
        m_fx->dialogs().answerFile(ScriptedDialogs::chosenFile(QFile::encodeName(list)));
        m_fx->click("loadbut1");
        QVERIFY(m_fx->window().context().document.loadedFromFile);
    }
    // Taken after the load, so the comparison at the end shows that the drop itself leaves the
    // title alone, even when it sets the modified flag.
    const QString title = m_fx->window().windowTitle();
    // Also true for notes.txt: the drag is accepted for being a local file, and only the later
    // append finds nothing to add.
    QVERIFY(drop({url(dropped)}));

    QCOMPARE(m_fx->window().context().document.loadedFromFile, loaded);
    QCOMPARE(m_fx->window().context().document.modifiedSinceLoad, modified);
    QCOMPARE(m_fx->window().windowTitle(), title);
}

void TestDrop::stopsAtTheLimitAndSaysItOnce()
{
    // Two places are free. loose1.mp3 takes one and the first file of "music" the other, so the
    // limit is met in the middle of a folder. The rest of "music" and loose2.mp3 are lost, yet
    // there is a single message.
    QList<QByteArray> nearlyFull(Playlist::kCapacity - 2, QByteArray("/x.mp3"));
    playlist().setEntries(nearlyFull);
    QVERIFY(drop({url(u"loose1.mp3"_s), url(u"music"_s), url(u"loose2.mp3"_s)}));

    QCOMPARE(playlist().count(), Playlist::kCapacity);
    QCOMPARE(
        playlist().entries().sliced(Playlist::kCapacity - 2),
        (QList<QByteArray>{m_tree->path(u"loose1.mp3"_s), m_tree->musicInScanOrder().first()}));
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, u"The playlist is full (32,767 entries)"_s);
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
}

void TestDrop::lineBreakPathsAreLeftOutOnce_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("added"); // "music" stands for all of its files
    // Counts files and not dropped URLs: one dropped folder can account for three.
    QTest::addColumn<int>("leftOut");
    QTest::addColumn<QString>("first");

    QTest::newRow("a folder") << QStringList{u"music"_s} << QStringList{u"music"_s} << 3
                              << u"music/new\\nline.mp3"_s;
    QTest::newRow("files named directly")
        << QStringList{u"loose1.mp3"_s, u"loose\nname.mp3"_s, u"music/new\nline.mp3"_s}
        << QStringList{u"loose1.mp3"_s} << 2 << u"loose\\nname.mp3"_s;
    // t.mp3 has a harmless name, but the entry would be its whole path, and that holds the line
    // break of the folder.
    QTest::newRow("a folder whose name holds one")
        << QStringList{u"music/Two\nLines"_s, u"loose2.mp3"_s} << QStringList{u"loose2.mp3"_s} << 1
        << u"music/Two\\nLines/t.mp3"_s;
}

void TestDrop::lineBreakPathsAreLeftOutOnce()
{
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, added);
    QFETCH(int, leftOut);
    QFETCH(QString, first);

    // The names must be on disk before the drop. musicInScanOrder(), asked afterwards, has to list
    // only the files that can be stored.
    m_tree->addLineBreakNames();
    QList<QUrl> urls;
    for (const QString& name : dropped)
        urls.append(url(name));
    QVERIFY(drop(urls));

    QList<QByteArray> expected;
    for (const QString& name : added)
        expected +=
            name == u"music"_s ? m_tree->musicInScanOrder() : QList<QByteArray>{m_tree->path(name)};
    QCOMPARE(playlist().entries(), expected);
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    // `first` spells the break as a backslash and an n, since the message shows the path on one
    // line.
    QCOMPARE(messages[0].text, leftOutMessage(leftOut, m_root + u'/' + first));
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
}

// What stopped the drop first, then what it passed over.
void TestDrop::fullThenLeftOutThenUnreadable()
{
    m_tree->addLineBreakNames();
    // One place is free. "gone" cannot be read, the next name holds a line break, loose1.mp3 fills
    // the list and loose2.mp3 finds it full. The trouble thus arises in the opposite order to that
    // of the messages checked below.
    playlist().setEntries(QList<QByteArray>(Playlist::kCapacity - 1, QByteArray("/x.mp3")));
    QVERIFY(drop(
        {url(u"gone"_s), url(u"loose\nname.mp3"_s), url(u"loose1.mp3"_s), url(u"loose2.mp3"_s)}));

    QCOMPARE(playlist().entries().last(), m_tree->path(u"loose1.mp3"_s));
    QCOMPARE(m_fx->dialogs().messageTexts(),
             (QStringList{u"The playlist is full (32,767 entries)"_s,
                          leftOutMessage(1, m_root + u"/loose\\nname.mp3"_s),
                          u"These could not be read, so nothing in them was added:\n\"%1\": "
                          u"No such file or directory"_s.arg(m_root + u"/gone"_s)}));
}

// Root reads every folder, so the drop is handled as an unprivileged user.
void TestDrop::unreadableFolderIsNamedAfterTheDrop()
{
    // Asks for the window before any permission or user id changes, so that its setup does not run
    // with lowered rights.
    m_fx->window();
    const QByteArray locked = m_tree->path(u"music/Disc1"_s);
    const QByteArray missing = m_tree->path(u"gone"_s);
    ::chmod(locked.constData(), 0);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        for (QString dir = m_root; dir.size() > 1; dir = QFileInfo(dir).path())
            ::chmod(QFile::encodeName(dir).constData(), 0755);
    }
    // Only the effective user id changes. The process keeps its right to return to root, which the
    // code below depends on.
    const bool lowered = asRoot && ::seteuid(65534) == 0;
    // The result is stored and not verified at once, because a failing QVERIFY returns immediately
    // and would leave the folder locked and the process without its rights.
    const bool taken =
        (!asRoot || lowered) && drop({url(u"music"_s), url(u"gone"_s), url(u"loose1.mp3"_s)});
    // Going on with the wrong user would spoil the tests that follow, so the whole run stops.
    if (lowered && ::seteuid(0) != 0)
        qFatal("cannot become root again");
    ::chmod(locked.constData(), 0755);
    // Skips only after the folder has its permissions back.
    if (asRoot && !lowered)
        QSKIP("root cannot become an unprivileged user here");
    QVERIFY(taken);

    QList<QByteArray> expected = m_tree->musicInScanOrder();
    // The link into the locked folder cannot be looked through either.
    expected.removeOne(m_tree->path(u"music/link.mp3"_s));
    expected.removeOne(m_tree->path(u"music/Disc1/y.mp3"_s));
    expected.append(m_tree->path(u"loose1.mp3"_s));
    QCOMPARE(playlist().entries(), expected);
    // Both failures share one message, in the order they were met: Disc1 inside "music", then
    // "gone".
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text,
             u"These could not be read, so nothing in them was added:\n"
             u"\"%1\": Permission denied\n\"%2\": No such file or directory"_s.arg(
                 QFile::decodeName(locked), QFile::decodeName(missing)));
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
}

// The URLs are read when the drag enters, not on each move of the pointer;
// the next drag, though it comes as the same object, is read anew.
void TestDrop::dragIsReadOncePerDrag()
{
    CountedReads data;
    data.setUrls({url(u"loose2.mp3"_s)});
    QWidget* target = listViewport();
    const QRect area = target->rect();
    // A QVERIFY that fails in here leaves only the lambda; the comparisons after the call still
    // run.
    auto sendDrag = [&](bool dropIt) {
        QDragEnterEvent enter(area.topLeft(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        for (int step = 0; step < 40; ++step) {
            // Forty points from the left edge towards the right: with a width of 400 they are 10
            // pixels apart and the last is at 390, still inside.
            const QPoint at(area.left() + step * area.width() / 40, area.center().y());
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(target, &move);
            QVERIFY(move.isAccepted());
        }
        if (!dropIt) {
            // Ends the drag without a drop. What was read from it has to be forgotten here or at
            // the next enter.
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(target, &leave);
            return;
        }
        QDropEvent dropped(area.center(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &dropped);
        QVERIFY(dropped.isAccepted());
        QCoreApplication::processEvents();
    };

    sendDrag(false);
    QCOMPARE(data.reads, 1);
    // Same object, other URLs: a cache keyed on the object's address would add loose2.mp3.
    data.setUrls({url(u"loose1.mp3"_s)});
    data.reads = 0;
    sendDrag(true);
    // One read serves the enter, the forty moves, the drop and the append after it.
    QCOMPARE(data.reads, 1);
    QCOMPARE(playlist().entries(), QList<QByteArray>{m_tree->path(u"loose1.mp3"_s)});
}

// A network share in the folder whose server has gone away: an open there
// would wait for ever, so it is passed over as another file system.
void TestDrop::deadMountInADroppedFolderIsPassedOver()
{
    QVERIFY(QDir().mkpath(m_root + u"/music/Share"_s));
    // A local, so its destructor runs before cleanup() takes the fixture down.
    DeadMount share(m_tree->path(u"music/Share"_s));
    if (!share.mounted())
        QSKIP(qPrintable(share.whyNot()));

    QVERIFY(drop({url(u"music"_s)}));
    // No call may have reached the share. It also yields neither an entry nor a message, unlike a
    // folder that could not be read.
    QCOMPARE(share.heldCalls(), 0);
    QCOMPARE(playlist().entries(), m_tree->musicInScanOrder());
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

// The class with Q_OBJECT is defined in this .cpp, so moc's output is included after it; the test
// slots are found through that output.
QTEST_MAIN(TestDrop)
#include "tst_drop.moc"
