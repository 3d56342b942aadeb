#include "DocumentWorld.h"
#include "drives/DriveTable.h"
#include "files/PlaylistFile.h"
#include "support/ByteFiles.h"
#include "support/TagFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The real file a name leads to, or the name read by its text when it leads nowhere.
QByteArray realFile(const QByteArray& path)
{
    const QString real = QFileInfo(QFile::decodeName(path)).canonicalFilePath();
    return QFile::encodeName(real.isEmpty() ? QDir::cleanPath(QFile::decodeName(path)) : real);
}

QByteArray fromFolder(const QByteArray& folder, const QByteArray& entry)
{
    return entry.startsWith('/') ? entry : folder + '/' + entry;
}

} // namespace

// Save of a list that another program wrote with entries relative to its own
// folder: into another folder the entries are rewritten so that they name the
// same files from there, whatever links lie between the folders.
class TestEntryRebase : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveIntoAnotherFolder_data();
    void saveIntoAnotherFolder();
    void writeBackAfterSaveKeepsTheLoadedText();
    void folderNameHoldingALineBreakIsRefused();
    void savedListPlaysInMpg123();

private:
    QByteArray tree(const QByteArray& path) const { return m_root + '/' + path; }
    // The list `entries` written by another program into `folder`, then loaded.
    void loadList(const Entries& entries, const QByteArray& folder = "lists");
    void saveAs(const QByteArray& path, int typeIndex = 1);

    std::unique_ptr<DocumentWorld> m_fx;
    QByteArray m_root; // the fixture tree
};

// tree/audio/Platz 01.mp3 and 02, tree/lists/sub, tree/other/deep, tree/far/away;
// links: lists-again -> lists, linkdir -> far/away, lists/lnk -> ../audio/inner.
void TestEntryRebase::init()
{
    m_fx = std::make_unique<DocumentWorld>();
    m_root = QFile::encodeName(m_fx->env().root()) + "/tree";
    for (const char* folder : {"audio/inner", "lists/sub", "other/deep", "far/away"})
        QVERIFY(QDir().mkpath(QFile::decodeName(tree(folder))));
    for (const char* song : {"audio/Platz 01.mp3", "audio/Platz 02.mp3", "lists/x.mp3"})
        touchFile(tree(song), tagfiles::silentMp3(2));
    QCOMPARE(::symlink("lists", tree("lists-again").constData()), 0);
    QCOMPARE(::symlink("far/away", tree("linkdir").constData()), 0);
    QCOMPARE(::symlink("../audio/inner", tree("lists/lnk").constData()), 0);
}

void TestEntryRebase::cleanup()
{
    m_fx.reset();
}

void TestEntryRebase::loadList(const Entries& entries, const QByteArray& folder)
{
    const QByteArray list = tree(folder) + "/peer.m3u";
    QVERIFY(WriteM3u(list, entries));
    m_fx->loadFile(list);
    QCOMPARE(m_fx->playlist().entries(), entries);
    m_fx->dialogs().clear();
}

void TestEntryRebase::saveAs(const QByteArray& path, int typeIndex)
{
    m_fx->dialogs().answerFile(ScriptedDialogs::chosenFile(path, typeIndex));
    m_fx->documents().save();
}

void TestEntryRebase::saveIntoAnotherFolder_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QByteArray>("saveTo"); // in the tree
    QTest::addColumn<bool>("drives");       // c the tree, d its audio folder
    QTest::addColumn<Entries>("written");   // %t for the tree

    const Entries peer{"../audio/Platz 01.mp3", "sub/../../audio/Platz 02.mp3", "./x.mp3"};
    QTest::newRow("same folder: as read") << peer << "lists/saved.m3u"_ba << false << peer;
    QTest::newRow("same folder through a link: as read")
        << peer << "lists-again/saved.m3u"_ba << false << peer;
    QTest::newRow("two below a sibling")
        << peer << "other/deep/saved.m3u"_ba << false
        << Entries{"../../audio/Platz 01.mp3", "../../audio/Platz 02.mp3", "../../lists/x.mp3"};
    QTest::newRow("the folder above")
        << peer << "saved.m3u"_ba << false
        << Entries{"audio/Platz 01.mp3", "audio/Platz 02.mp3", "lists/x.mp3"};
    QTest::newRow("the songs' folder") << peer << "audio/saved.m3u"_ba << false
                                       << Entries{"Platz 01.mp3", "Platz 02.mp3", "../lists/x.mp3"};
    QTest::newRow("below the list's folder")
        << peer << "lists/sub/saved.m3u"_ba << false
        << Entries{"../../audio/Platz 01.mp3", "../../audio/Platz 02.mp3", "../x.mp3"};
    QTest::newRow("PLS") << peer << "other/deep/saved.pls"_ba << false
                         << Entries{"../../audio/Platz 01.mp3", "../../audio/Platz 02.mp3",
                                    "../../lists/x.mp3"};

    const Entries other{"http://radio.example/stream", "file:///m/a%20b.mp3", "c:\\Music\\a.mp3",
                        "d:/x.mp3", "/m/abs.mp3"};
    QTest::newRow("no relative names: as read")
        << other << "other/deep/saved.m3u"_ba << true << other;
    QTest::newRow("\\ read as /") << Entries{"..\\audio\\Platz 01.mp3"} << "other/deep/saved.m3u"_ba
                                  << false << Entries{"../../audio/Platz 01.mp3"};
    QTest::newRow("a file that is gone")
        << Entries{"../gone/a.mp3", "sub/gone.mp3"} << "other/deep/saved.m3u"_ba << false
        << Entries{"../../gone/a.mp3", "../../lists/sub/gone.mp3"};
    // tree/linkdir/.. is tree/far: "../audio" would lead nowhere from there.
    QTest::newRow("a link above the new folder")
        << Entries{"../audio/Platz 01.mp3", "x.mp3"} << "linkdir/saved.m3u"_ba << false
        << Entries{"../../audio/Platz 01.mp3", "../../lists/x.mp3"};
    // lists/lnk/.. is audio, not lists.
    QTest::newRow("a link in the entry")
        << Entries{"lnk/../Platz 01.mp3"} << "other/deep/saved.m3u"_ba << false
        << Entries{"../../audio/Platz 01.mp3"};
    QTest::newRow("another drive: a full path")
        << peer << "other/deep/saved.m3u"_ba << true
        << Entries{"%t/audio/Platz 01.mp3", "%t/audio/Platz 02.mp3", "../../lists/x.mp3"};
    QTest::newRow("the same drive as the songs")
        << peer << "audio/inner/saved.m3u"_ba << true
        << Entries{"../Platz 01.mp3", "../Platz 02.mp3", "%t/lists/x.mp3"};
}

void TestEntryRebase::saveIntoAnotherFolder()
{
    QFETCH(Entries, entries);
    QFETCH(QByteArray, saveTo);
    QFETCH(bool, drives);
    QFETCH(Entries, written);
    if (drives) {
        m_fx->playlist().setDriveTable(
            drives::DriveTable({{'c', m_root.toStdString()}, {'d', tree("audio").toStdString()}}));
    }
    loadList(entries);
    const QByteArray saved = tree(saveTo);
    const bool pls = saved.endsWith(".pls");
    saveAs(saved, pls ? 2 : 1);

    for (QByteArray& entry : written)
        entry.replace("%t", m_root);
    QVERIFY(m_fx->dialogs().messages().isEmpty());
    QCOMPARE(readFileBytes(saved), pls ? encodePls(written) : encodeM3u(written));
    // Each names from its new folder the file it named from the old one.
    const QByteArray folder = saved.left(saved.lastIndexOf('/'));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entryForm(entries[i]) != EntryForm::Relative)
            continue;
        const QByteArray named = m_fx->playlist().target(int(i)).found().path;
        QCOMPARE(realFile(fromFolder(folder, written[i])), realFile(named));
    }
    // The list and the document stay as loaded.
    QCOMPARE(m_fx->playlist().entries(), entries);
    QCOMPARE(m_fx->document().currentPlaylistPath, tree("lists/peer.m3u"));
}

// The loaded file is written back in its own folder: its entries as it held
// them, and as they are relative, the song added relative too.
void TestEntryRebase::writeBackAfterSaveKeepsTheLoadedText()
{
    const Entries peer{"../audio/Platz 01.mp3", "./x.mp3", "sub//../x.mp3"};
    loadList(peer);
    saveAs(tree("other/deep/saved.m3u"));
    m_fx->addRootSong();
    m_fx->dialogs().answerMessage(Answer::Yes);
    m_fx->documents().clear();
    QCOMPARE(readFileBytes(tree("lists/peer.m3u")),
             encodeM3u(peer + Entries{"../../drive-c/root.mp3"}));
    QVERIFY(m_fx->playlist().isEmpty());
}

// From another folder the entry would pass through the list's folder, whose
// name no playlist line can hold.
void TestEntryRebase::folderNameHoldingALineBreakIsRefused()
{
    QVERIFY(QDir().mkpath(QFile::decodeName(tree("two\nlines"))));
    loadList({"a.mp3"}, "two\nlines");
    saveAs(tree("other/saved.m3u"));
    const QList<MessageRequest> shown = m_fx->dialogs().messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, unstorableMessage(1, u"../two\\nlines/a.mp3"_s));
    QVERIFY(!QFile::exists(QFile::decodeName(tree("other/saved.m3u"))));
    QCOMPARE(m_fx->title(), u"Cadenzo - [peer.m3u]"_s);
}

// A real player reads the saved list: every song plays.
void TestEntryRebase::savedListPlaysInMpg123()
{
    const QString mpg123 = QStandardPaths::findExecutable(u"mpg123"_s);
    if (mpg123.isEmpty())
        QSKIP("mpg123 is not installed (tools/install-deps.sh installs it)");
    Entries charts;
    for (int place = 1; place <= 11; ++place) {
        const QByteArray name =
            "Platz " + QByteArray::number(place).rightJustified(2, '0') + ".mp3";
        touchFile(tree("audio/") + name, tagfiles::silentMp3(4));
        charts.append("../audio/" + name);
    }
    loadList(charts);
    saveAs(tree("other/deep/charts.m3u"));
    QVERIFY(m_fx->dialogs().messages().isEmpty());

    QProcess player;
    player.setWorkingDirectory(m_fx->env().workDir());
    player.start(mpg123, {u"-t"_s, u"-@"_s, QFile::decodeName(tree("other/deep/charts.m3u"))});
    QVERIFY(player.waitForFinished(60000));
    const QByteArray said = player.readAllStandardError();
    QVERIFY2(player.exitStatus() == QProcess::NormalExit && player.exitCode() == 0,
             said.constData());
    QCOMPARE(said.count("Decoding of "), 11);
    QVERIFY2(!said.contains("error"), said.constData());
}

QTEST_MAIN(TestEntryRebase)
#include "tst_entryrebase.moc"
