#include "DocumentFixture.h"
#include "files/PlaylistFile.h"
#include "mainwindow/PlaylistDelegate.h"
#include "support/Contrast.h"
#include "support/Controls.h"
#include "support/DeadMount.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString kNotFound = u"File not found"_s;

// A row as a screen reader and a sighted user meet it.
struct Seen {
    QString name;
    QString description;
    QString tooltip;
    bool italic = false;
    QColor text;
};

} // namespace

// Entries whose file is gone are shown greyed through the real window: after a
// load, an add, and each time the window becomes active again.
class TestMissingFiles : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void goneFileIsMarkedWhenTheWindowIsActiveAgain();
    void addedEntryIsCheckedAtOnce();
    void deadMountHoldsOnlyItsOwnEntries();

private:
    DocumentFixture& fx() { return *m_fx; }
    QListView& list1() { return *control<QListView>(fx().window(), "List1"); }
    Seen seen(int row);
    // Another window comes to the front, then this one again.
    void comeBack();

    std::unique_ptr<DocumentFixture> m_fx;
    std::unique_ptr<QWidget> m_other;
};

void TestMissingFiles::init()
{
    m_fx = std::make_unique<DocumentFixture>();
    fx().window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fx().window()));
}

void TestMissingFiles::cleanup()
{
    m_other.reset();
    m_fx.reset();
}

Seen TestMissingFiles::seen(int row)
{
    const QModelIndex index = list1().model()->index(row, 0);
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(&list1())->tableInterface()->cellAt(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(&list1());
    if (auto* delegate = qobject_cast<PlaylistDelegate*>(list1().itemDelegateForIndex(index)))
        delegate->initStyleOption(&option, index);
    return {cell->text(QAccessible::Name), cell->text(QAccessible::Description),
            index.data(Qt::ToolTipRole).toString(), option.font.italic(),
            option.palette.color(QPalette::Text)};
}

void TestMissingFiles::comeBack()
{
    if (!m_other)
        m_other = std::make_unique<QWidget>();
    m_other->show();
    m_other->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_other.get()));
    fx().window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fx().window()));
}

void TestMissingFiles::goneFileIsMarkedWhenTheWindowIsActiveAgain()
{
    // A relative entry, taken from the list's folder; an absolute one; one that never was.
    const QByteArray listFile = QFile::encodeName(fx().driveC()) + "/mine.m3u";
    const QByteArray song = QFile::encodeName(fx().driveC()) + "/Music/x.mp3";
    const QList<QByteArray> entries{"root.mp3", song, "never.mp3"};
    QVERIFY(WriteM3u(listFile, entries));
    fx().loadFile(listFile);
    QCOMPARE(fx().playlist().entries(), entries);
    QTRY_COMPARE(seen(2).description, kNotFound); // the whole list was looked at
    for (int row : {0, 1}) {
        const Seen present = seen(row);
        QCOMPARE(present.name, QString::fromUtf8(entries[row]));
        QCOMPARE(present.description, QString());
        QCOMPARE(present.tooltip, present.name);
        QVERIFY(!present.italic);
        QCOMPARE(present.text, QColor(Qt::white));
    }

    QVERIFY(QFile::remove(fx().driveC() + u"/root.mp3"_s));
    comeBack();
    QTRY_COMPARE(seen(0).description, kNotFound);
    const Seen gone = seen(0);
    QCOMPARE(gone.name, u"root.mp3"_s);
    QCOMPARE(gone.tooltip, kNotFound);
    QVERIFY(gone.italic);
    QVERIFY(gone.text != QColor(Qt::white));
    QVERIFY(contrast::ratio(gone.text, list1().palette().color(QPalette::Base)) >= 4.5);
    QCOMPARE(list1().model()->index(0, 0).data().toString(), u"root.mp3"_s);
    QCOMPARE(fx().playlist().entries(), entries);
    QCOMPARE(seen(1).description, QString());

    writeFile(fx().driveC() + u"/root.mp3"_s, "back");
    comeBack();
    QTRY_COMPARE(seen(0).description, QString());
    QCOMPARE(seen(0).tooltip, u"root.mp3"_s);
    QVERIFY(!seen(0).italic);
    QCOMPARE(seen(2).tooltip, kNotFound);
}

void TestMissingFiles::addedEntryIsCheckedAtOnce()
{
    fx().addRootSong();
    QVERIFY(fx().openFolder(u"Music"_s));
    QVERIFY(fx().clickFile(u"x.mp3"_s));
    QVERIFY(QFile::remove(fx().driveC() + u"/Music/x.mp3"_s));
    fx().click("addbut1"); // the pending file went meanwhile
    QCOMPARE(fx().playlist().count(), 2);
    QTRY_COMPARE(seen(1).description, kNotFound);
    QCOMPARE(seen(1).tooltip, kNotFound);
    QVERIFY(seen(1).italic);
    QCOMPARE(seen(0).description, QString());
    QVERIFY(!seen(0).italic);
}

// A folder on a file system that has stopped answering: the other entries
// are marked as before, on load and on each activation, the window asks no
// more of the dead one, and closes without waiting for it.
void TestMissingFiles::deadMountHoldsOnlyItsOwnEntries()
{
    const QByteArray dead = QFile::encodeName(fx().driveC()) + "/nas";
    QVERIFY(QDir().mkpath(QFile::decodeName(dead)));
    DeadMount mount(dead);
    if (!mount.mounted())
        QSKIP(qPrintable(mount.whyNot()));
    const QByteArray listFile = QFile::encodeName(fx().driveC()) + "/mine.m3u";
    const QList<QByteArray> entries{"nas/album/x.mp3", "never.mp3", "root.mp3"};
    QVERIFY(WriteM3u(listFile, entries));
    fx().loadFile(listFile);
    QTRY_COMPARE(seen(1).description, kNotFound);
    QCOMPARE(seen(2).description, QString());
    QTRY_COMPARE(mount.heldCalls(), 1);

    QVERIFY(QFile::remove(fx().driveC() + u"/root.mp3"_s));
    comeBack();
    comeBack();
    QTRY_COMPARE(seen(2).description, kNotFound);
    QCOMPARE(seen(0).description, QString());
    QCOMPARE(mount.heldCalls(), 1);

    QElapsedTimer closing;
    closing.start();
    fx().closeWindow();
    QVERIFY(closing.elapsed() < MissingFileCheck::kEndWait.count());
    mount.stop();
}

QTEST_MAIN(TestMissingFiles)
#include "tst_missingfiles.moc"
