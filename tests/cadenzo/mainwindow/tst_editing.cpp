#include "BrowserFixture.h"
#include "Controls.h"
#include "PendingFile.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTest>

using namespace Qt::StringLiterals;

// "->", the double-click add, "->>" and "<-" through the real window.
class TestEditing : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void doubleClickAddsOnceThenNothingIsPending();
    void pendingFileFromAnotherFolderIsAdded();
    void enterOnAFileAddsIt();
    void addAllThenAddAppendsTheLastAgain();
    void addAllOnFolderWithoutFiles();
    void removeTwice();
    void documentFlags_data();
    void documentFlags();
    void fullPlaylistIsSaidOnce_data();
    void fullPlaylistIsSaidOnce();
    void sortAndShuffleButtonsKeepThePick_data();
    void sortAndShuffleButtonsKeepThePick();

private:
    QByteArray inC(const QString& path) const { return QFile::encodeName(m_c + path); }
    Playlist& playlist() { return m_fx->window().playlist(); }
    void selectEntry(int row);
    QStringList shownEntries();

    std::unique_ptr<BrowserFixture> m_fx;
    QString m_c;
};

void TestEditing::init()
{
    m_fx = std::make_unique<BrowserFixture>();
    m_c = m_fx->env().makeDrive('c');
    QDir().mkpath(m_c + u"/Album"_s);
    QDir().mkpath(m_c + u"/Empty"_s);
    for (const QString& file : {u"/root.mp3"_s, u"/Album/03.mp3"_s, u"/Album/01.mp3"_s,
                                u"/Album/02.MP3"_s, u"/Album/cover.jpg"_s, u"/Empty/x.txt"_s})
        writeFile(m_c + file, "x");
}

void TestEditing::cleanup()
{
    m_fx.reset();
}

void TestEditing::selectEntry(int row)
{
    auto* list1 = control<QListView>(m_fx->window(), "List1");
    const QRect rect = list1->visualRect(playlist().index(row));
    QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, rect.center());
}

QStringList TestEditing::shownEntries()
{
    QStringList texts;
    for (int row = 0; row < playlist().rowCount(); ++row)
        texts.append(playlist().index(row).data().toString());
    return texts;
}

void TestEditing::doubleClickAddsOnceThenNothingIsPending()
{
    QVERIFY(m_fx->doubleClickFile(u"root.mp3"_s));
    QCOMPARE(playlist().entries(), QList<QByteArray>{inC(u"/root.mp3"_s)});
    QVERIFY(m_fx->window().pendingFile().isEmpty());

    m_fx->click("addbut1");
    QCOMPARE(playlist().count(), 1);
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, u"No Song Selected"_s);
    QCOMPARE(messages[0].icon, MessageIcon::Critical);
    QCOMPARE(messages[0].caption, u"Cadenzo"_s);
    QCOMPARE(messages[0].buttons, MessageButtons::Ok);
}

void TestEditing::pendingFileFromAnotherFolderIsAdded()
{
    QVERIFY(m_fx->clickFile(u"root.mp3"_s));
    QVERIFY(m_fx->openFolder(u"Album"_s));
    m_fx->click("addbut1");
    QCOMPARE(playlist().entries(), QList<QByteArray>{inC(u"/root.mp3"_s)});
    QVERIFY(m_fx->window().pendingFile().isEmpty());
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void TestEditing::enterOnAFileAddsIt()
{
    QVERIFY(m_fx->openFolder(u"Album"_s));
    QListWidget& files = m_fx->file1();
    files.setFocus();
    files.setCurrentRow(1);
    QTest::keyClick(&files, Qt::Key_Return);
    QCOMPARE(playlist().entries(), QList<QByteArray>{inC(u"/Album/02.MP3"_s)});
    QVERIFY(m_fx->window().pendingFile().isEmpty());
}

void TestEditing::addAllThenAddAppendsTheLastAgain()
{
    QVERIFY(m_fx->openFolder(u"Album"_s));
    m_fx->click("addall1");
    const QList<QByteArray> album{inC(u"/Album/01.mp3"_s), inC(u"/Album/02.MP3"_s),
                                  inC(u"/Album/03.mp3"_s)};
    QCOMPARE(playlist().entries(), album);
    QCOMPARE(m_fx->file1().currentRow(), 2);
    QVERIFY(m_fx->file1().currentItem()->isSelected());
    QCOMPARE(m_fx->window().pendingFile(), album.last());

    m_fx->click("addbut1");
    QCOMPARE(playlist().entries(), album + QList<QByteArray>{album.last()});
    QCOMPARE(shownEntries().last(), QFile::decodeName(album.last()));
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void TestEditing::addAllOnFolderWithoutFiles()
{
    QVERIFY(m_fx->clickFile(u"root.mp3"_s));
    QVERIFY(m_fx->openFolder(u"Empty"_s));
    m_fx->click("addall1");
    QVERIFY(playlist().isEmpty());
    QVERIFY(m_fx->dialogs().shown().isEmpty());
    QCOMPARE(m_fx->window().pendingFile(), inC(u"/root.mp3"_s));
}

void TestEditing::removeTwice()
{
    QVERIFY(m_fx->openFolder(u"Album"_s));
    m_fx->click("addall1");
    selectEntry(1);
    m_fx->click("removebut1");
    QCOMPARE(playlist().entries(),
             (QList<QByteArray>{inC(u"/Album/01.mp3"_s), inC(u"/Album/03.mp3"_s)}));
    QCOMPARE(playlist().selected(), -1);
    QVERIFY(m_fx->dialogs().shown().isEmpty());

    m_fx->click("removebut1");
    QCOMPARE(playlist().count(), 2);
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, u"No Songs Selected or List is Empty"_s);
    QCOMPARE(messages[0].icon, MessageIcon::Critical);
}

void TestEditing::documentFlags_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("modifiedBefore");
    QTest::addColumn<bool>("modifiedAfter");

    QTest::newRow("-> on a loaded list") << "add" << true << false << true;
    QTest::newRow("-> on an untitled list") << "add" << false << false << false;
    QTest::newRow("double-click on a loaded list") << "double-click" << true << false << true;
    QTest::newRow("->> on a loaded list") << "add all" << true << false << false;
    QTest::newRow("<- on a loaded list") << "remove" << true << false << true;
    QTest::newRow("<- with nothing selected keeps false")
        << "remove none" << true << false << false;
    QTest::newRow("<- with nothing selected keeps true") << "remove none" << true << true << true;
    QTest::newRow("-> with nothing pending keeps false") << "add none" << true << false << false;
}

void TestEditing::documentFlags()
{
    QFETCH(QString, action);
    QFETCH(bool, loaded);
    QFETCH(bool, modifiedBefore);

    PlaylistDocument& document = m_fx->window().context().document;
    playlist().setEntries({"/music/loaded.mp3"});
    document.loadedFromFile = loaded;
    document.modifiedSinceLoad = modifiedBefore;
    document.currentPlaylistPath = loaded ? "/music/list.m3u" : "";

    if (action == u"add"_s) {
        QVERIFY(m_fx->clickFile(u"root.mp3"_s));
        m_fx->click("addbut1");
    } else if (action == u"double-click"_s) {
        QVERIFY(m_fx->doubleClickFile(u"root.mp3"_s));
    } else if (action == u"add all"_s) {
        m_fx->click("addall1");
    } else if (action == u"remove"_s) {
        selectEntry(0);
        m_fx->click("removebut1");
    } else {
        m_fx->click(action == u"add none"_s ? "addbut1" : "removebut1");
    }

    QTEST(document.modifiedSinceLoad, "modifiedAfter");
    QCOMPARE(document.loadedFromFile, loaded);
    QCOMPARE(m_fx->dialogs().shown().size(), action.endsWith(u"none"_s) ? 1 : 0);
}

void TestEditing::fullPlaylistIsSaidOnce_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("room"); // entries still free before the click
    QTest::addColumn<int>("added");

    QTest::newRow("-> on a full list") << "addbut1" << 0 << 0;
    QTest::newRow("->> stops at the limit") << "addall1" << 2 << 2;
    QTest::newRow("->> on a full list") << "addall1" << 0 << 0;
}

void TestEditing::fullPlaylistIsSaidOnce()
{
    QFETCH(QString, button);
    QFETCH(int, room);
    QFETCH(int, added);

    QList<QByteArray> entries(Playlist::kCapacity - room, "/music/filler.mp3");
    playlist().setEntries(entries);
    QVERIFY(m_fx->openFolder(u"Album"_s));
    QVERIFY(m_fx->clickFile(u"01.mp3"_s));
    m_fx->click(button.toLatin1().constData());

    QCOMPARE(playlist().count(), Playlist::kCapacity);
    QCOMPARE(playlist().entries().mid(Playlist::kCapacity - room),
             (QList<QByteArray>{inC(u"/Album/01.mp3"_s), inC(u"/Album/02.MP3"_s)}.first(added)));
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text, u"The playlist is full (32,767 entries)"_s);
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
}

void TestEditing::sortAndShuffleButtonsKeepThePick_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Sort") << "sortbut1";
    QTest::newRow("Shuffle") << "shufflebut1";
}

void TestEditing::sortAndShuffleButtonsKeepThePick()
{
    QFETCH(QString, button);
    const QString title = m_fx->window().windowTitle();
    playlist().setEntries({"/m/b.mp3", "/m/C.mp3", "/m/a.mp3"});
    selectEntry(1);
    QVERIFY(m_fx->clickFile(u"root.mp3"_s));
    m_fx->click(button.toLatin1().constData());

    if (button == u"sortbut1"_s)
        QCOMPARE(playlist().entries(), (QList<QByteArray>{"/m/a.mp3", "/m/b.mp3", "/m/C.mp3"}));
    QCOMPARE(playlist().count(), 3);
    QCOMPARE(m_fx->window().windowTitle(), title);
    m_fx->click("removebut1");
    QCOMPARE(m_fx->dialogs().messageTexts(), QStringList{u"No Songs Selected or List is Empty"_s});
    m_fx->click("addbut1");
    QCOMPARE(playlist().entries().last(), inC(u"/root.mp3"_s));
}

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
