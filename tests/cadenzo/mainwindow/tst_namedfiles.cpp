/*
 * Hands paths to the window's openFiles and checks the playlist, the window title, the document
 * state and the messages that follow. init writes three small playlists beside the files of a
 * MusicTree, all under m_root, and each test names them through path(). A playlist goes through
 * the load route and gives the window its title; mp3 files and folders are appended and leave it
 * untitled. absolutePaths stands apart: it calls the path function directly and uses none of the
 * files on disk.
 */
#include "BrowserFixture.h"
#include "MusicTree.h"
#include "commands/AbsolutePaths.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// `cadenzo FILE...`: files named when the program starts.
class TestNamedFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void playlistIsLoadedAsLoadLoadsIt_data();
    void playlistIsLoadedAsLoadLoadsIt();
    void mp3FilesAndFoldersAreAppendedAsADrop();
    void playlistFirstThenTheFiles();
    void lineBreakPathsAreLeftOut();
    void missingFiles_data();
    void missingFiles();
    void absolutePaths_data();
    void absolutePaths();

private:
    frmCadenzo& window() { return m_fx->window(); }
    QByteArray path(const QString& relative) const { return m_tree->path(relative); }

    std::unique_ptr<BrowserFixture> m_fx;
    // Built on m_root, a folder inside the environment of m_fx, so init has to create m_fx first.
    std::unique_ptr<MusicTree> m_tree;
    QString m_root;
};

void TestNamedFiles::init()
{
    m_fx = std::make_unique<BrowserFixture>();
    m_fx->env().makeDrive('c');
    m_root = m_fx->env().root() + u"/files"_s;
    m_tree = std::make_unique<MusicTree>(m_root);
    // One line ends in CR LF and the other in LF alone; the m3u row expects "/one.mp3" and
    // "/two.mp3", so neither ending may stay in an entry.
    writeFile(m_root + u"/list.m3u"_s, "/one.mp3\r\n/two.mp3\n");
    writeFile(m_root + u"/LIST.M3U8"_s, "/eight.mp3\r\n");
    // Title1 is there to be ignored: the pls row expects the single entry "/p.mp3".
    writeFile(m_root + u"/list.pls"_s, "[playlist]\r\nFile1=/p.mp3\r\nTitle1=p\r\n");
}

void TestNamedFiles::cleanup()
{
    m_fx.reset();
}

void TestNamedFiles::playlistIsLoadedAsLoadLoadsIt_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<QByteArray>>("entries");
    QTest::addColumn<PlaylistFormat>("format");

    QTest::newRow("m3u") << u"list.m3u"_s << QList<QByteArray>{"/one.mp3", "/two.mp3"}
                         << PlaylistFormat::M3U;
    // The ending is matched whatever its case, and an m3u8 list is held as plain M3U, with no
    // format of its own.
    QTest::newRow("m3u8 in capitals")
        << u"LIST.M3U8"_s << QList<QByteArray>{"/eight.mp3"} << PlaylistFormat::M3U;
    QTest::newRow("pls") << u"list.pls"_s << QList<QByteArray>{"/p.mp3"} << PlaylistFormat::PLS;
}

void TestNamedFiles::playlistIsLoadedAsLoadLoadsIt()
{
    QFETCH(QString, name);
    QFETCH(QList<QByteArray>, entries);
    QFETCH(PlaylistFormat, format);

    window().openFiles({path(name)});

    QCOMPARE(window().context().playlist.entries(), entries);
    QCOMPARE(window().windowTitle(), u"Cadenzo - [%1]"_s.arg(name));
    const PlaylistDocument& document = window().context().document;
    // A load marks the document as coming from a file and unchanged, which appending files does
    // not do.
    QVERIFY(document.loadedFromFile);
    QVERIFY(!document.modifiedSinceLoad);
    QCOMPARE(document.currentPlaylistPath, path(name));
    QCOMPARE(document.currentPlaylistFormat, format);
    QCOMPARE(m_fx->dialogs().shown().size(), 0);
}

void TestNamedFiles::mp3FilesAndFoldersAreAppendedAsADrop()
{
    // Relative names are taken from the current folder.
    QVERIFY(QDir::setCurrent(m_root));
    // "notes.txt" and the empty name add nothing and raise no message. The folder is replaced, at
    // its place among the arguments, by the music in it.
    window().openFiles({"loose2.mp3", "./music", "notes.txt", "", path(u"loose1.mp3"_s)});

    // loose2 comes before loose1 because the order given is kept; sorting the arguments would swap
    // them.
    QList<QByteArray> expected{path(u"loose2.mp3"_s)};
    expected += m_tree->musicInScanOrder();
    expected += path(u"loose1.mp3"_s);
    QCOMPARE(window().context().playlist.entries(), expected);
    QVERIFY(!window().context().document.loadedFromFile);
    QCOMPARE(window().windowTitle(), u"Cadenzo - [Untitled]"_s);
    QCOMPARE(m_fx->dialogs().shown().size(), 0);
}

// The list is loaded whatever its place; the files that follow change it, and
// a second playlist is passed over.
void TestNamedFiles::playlistFirstThenTheFiles()
{
    // Of the three names, list.pls is the first playlist, so its "/p.mp3" heads the result and
    // loose1.mp3 follows, though it was named earlier. Nothing of list.m3u appears.
    window().openFiles({path(u"loose1.mp3"_s), path(u"list.pls"_s), path(u"list.m3u"_s)});

    QCOMPARE(window().context().playlist.entries(),
             (QList<QByteArray>{"/p.mp3", path(u"loose1.mp3"_s)}));
    QCOMPARE(window().windowTitle(), u"Cadenzo - [list.pls]"_s);
    QVERIFY(window().context().document.loadedFromFile);
    // Appending after the load counts as a change, while the title and loadedFromFile still point
    // to the list.
    QVERIFY(window().context().document.modifiedSinceLoad);
}

void TestNamedFiles::lineBreakPathsAreLeftOut()
{
    m_tree->addLineBreakNames();
    // An M3U file holds one entry per line, so a name with a line break could not be written back
    // as one entry.
    window().openFiles(
        {path(u"loose\nname.mp3"_s), path(u"music/Two\nLines"_s), path(u"loose1.mp3"_s)});

    QCOMPARE(window().context().playlist.entries(), QList<QByteArray>{path(u"loose1.mp3"_s)});
    // One message covers both paths: it gives the count, 2, and the first path, with the line
    // break spelled as a backslash and an n.
    QCOMPARE(m_fx->dialogs().messageTexts(),
             QStringList{leftOutMessage(2, m_root + u"/loose\\nname.mp3"_s)});
}

void TestNamedFiles::missingFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    QTest::newRow("playlist, as Load says it")
        << u"gone.m3u"_s << u"The file \"%1\" could not be read: No such file or directory"_s;
    QTest::newRow("mp3 file, as a drop says it")
        << u"gone.mp3"_s
        << u"These could not be read, so nothing in them was added:\n\"%1\": No such file or directory"_s;
}

void TestNamedFiles::missingFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, message);

    // The missing name comes first, so loose1.mp3 arrives only if the failure does not end the
    // run. This holds for both rows, although one fails in the load and the other in the append.
    window().openFiles({path(name), path(u"loose1.mp3"_s)});

    QCOMPARE(window().context().playlist.entries(), QList<QByteArray>{path(u"loose1.mp3"_s)});
    QVERIFY(!window().context().document.loadedFromFile);
    QCOMPARE(window().windowTitle(), u"Cadenzo - [Untitled]"_s);
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    // The %1 in the row's text is filled with the full path, not the bare name.
    QCOMPARE(messages[0].text, message.arg(QFile::decodeName(path(name))));
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
}

void TestNamedFiles::absolutePaths_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("relative") << QByteArray("a.mp3") << QByteArray("/home/u/a.mp3");
    QTest::newRow("dot parts") << QByteArray("./x/./y.mp3") << QByteArray("/home/u/x/y.mp3");
    QTest::newRow("current folder") << QByteArray(".") << QByteArray("/home/u");
    // Dot-dot stays because the folder before it may be a symbolic link, and then dropping both
    // parts would name another file.
    QTest::newRow("dot-dot kept") << QByteArray("../b.mp3") << QByteArray("/home/u/../b.mp3");
    QTest::newRow("absolute, doubled slashes") << QByteArray("//m//c/") << QByteArray("/m/c");
    // The final slash is dropped from "//m//c/" but must stay here, where nothing else would be
    // left.
    QTest::newRow("root") << QByteArray("/") << QByteArray("/");
    // A lone \xe9 is not valid UTF-8; the path has to stay bytes throughout, as decoding it would
    // lose that byte.
    QTest::newRow("bytes kept") << QByteArray("caf\xe9.mp3") << QByteArray("/home/u/caf\xe9.mp3");
}

void TestNamedFiles::absolutePaths()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, expected);
    QCOMPARE(absolutePath(given, "/home/u"), expected);
}

QTEST_MAIN(TestNamedFiles)
#include "tst_namedfiles.moc"
