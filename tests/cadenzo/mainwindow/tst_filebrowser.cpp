/*
 * Drives the file browser of the real main window and compares what the drive, folder and file
 * lists show with a small tree of known files. init() builds that tree on fresh fixture drives
 * before each test or data row, and the tests then open folders, click files or choose drives
 * through the fixture's helpers. Most results are read back from the fixture and the window's
 * context: the listed names, the current folder, the pending file and the messages shown. The
 * drawing tests grab the widgets as images and examine pixels, so they poll until the rows are
 * really painted.
 */
#include "BrowserFixture.h"
#include "mainwindow/FileBrowser.h"
#include "platform/DriveList.h"
#include "support/Controls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProxyStyle>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The browser of the real window: Drive1, Dir1 and File1 on fixture drives.
class TestFileBrowser : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void browsing_data();
    void browsing();
    void folderShownAgainIsReadAfresh();
    void removedFolderIsNotEntered();
    void unreadableFolderIsNotEntered();
    void enterKeyOpensFolder();
    void specialFilesAreLeftOut();
    void folderListShowsDepth_data();
    void folderListShowsDepth();
    void folderIconsFollowTheListsStyle();
    void driveListDropDownIsWhiteOnBlack();

private:
    // Owns the window and the drives below it. It is replaced for each test, so no reference taken
    // from it may outlive the test.
    std::unique_ptr<BrowserFixture> m_fx;
    // Root folders of drives c and d as the fixture returned them, set anew by init() because they
    // change with the fixture.
    QString m_c, m_d;
};

void TestFileBrowser::init()
{
    m_fx = std::make_unique<BrowserFixture>();
    m_c = m_fx->env().makeDrive('c');
    m_d = m_fx->makeSlashDrive('d');
    const QString dead = m_fx->env().makeDrive('e');
    // Drive e stays known to the environment while its folder is gone, so choosing it takes the
    // failure path that the "dead drive" rows expect.
    QDir(dead).removeRecursively();
    // The tree holds names that must not show as well as names that must: no expected list
    // contains .hidden, .dot.mp3, cover.jpg or notes.txt.
    for (const QString& dir : {u"/Music/Live"_s, u"/.hidden"_s, u"/Talk"_s})
        QDir().mkpath(m_c + dir);
    for (const QString& file : {u"/root.mp3"_s, u"/.dot.mp3"_s, u"/Music/c1.mp3"_s,
                                u"/Music/Live/live.mp3"_s, u"/Music/cover.jpg"_s})
        writeFile(m_c + file, "x");
    QDir().mkpath(m_d + u"/Music"_s);
    // b.mp3 is written before A.MP3 although A.MP3 is expected first, so the list has to sort, and
    // it has to accept the extension in capitals.
    for (const QString& file : {u"/b.mp3"_s, u"/A.MP3"_s, u"/notes.txt"_s, u"/Music/d1.mp3"_s})
        writeFile(m_d + file, "x");
}

void TestFileBrowser::cleanup()
{
    // Destroyed here and not left to the next init(): there make_unique builds the new fixture
    // before the assignment frees the old one, so two fixtures would exist at once.
    m_fx.reset();
}

void TestFileBrowser::browsing_data()
{
    // Steps: "drive x", "open name" (".." for the folder above), "click name".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<char>("drive");
    // Qt Test collects the rows before init() has made any drive, so the rows cannot hold full
    // paths; browsing() adds the root when it runs.
    QTest::addColumn<QString>("folder"); // below the drive's root
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("pending"); // drive letter, then the path below its root
    QTest::addColumn<QStringList>("messages");

    const QStringList cRoot{u"root.mp3"_s}, cMusic{u"c1.mp3"_s};
    const QStringList dRoot{u"A.MP3"_s, u"b.mp3"_s}, dMusic{u"d1.mp3"_s};
    const QStringList none;
    const QStringList deviceGone{u"Device not Available"_s};

    QTest::newRow("start at c's root") << QStringList{} << 'c' << "" << cRoot << "" << none;
    QTest::newRow("open a folder")
        << QStringList{u"open Music"_s} << 'c' << "Music" << cMusic << "" << none;
    QTest::newRow("open two down, then up")
        << QStringList{u"open Music"_s, u"open Live"_s, u"open .."_s} << 'c' << "Music" << cMusic
        << "" << none;
    QTest::newRow("other drive shows its own root, not the folder left")
        << QStringList{u"open Music"_s, u"drive d"_s} << 'd' << "" << dRoot << "" << none;
    QTest::newRow("back to the start drive finds its folder")
        << QStringList{u"open Music"_s, u"drive d"_s, u"drive c"_s} << 'c' << "Music" << cMusic
        << "" << none;
    QTest::newRow("each drive keeps its folder")
        << QStringList{u"drive d"_s, u"open Music"_s, u"drive c"_s, u"drive d"_s} << 'd' << "Music"
        << dMusic << "" << none;
    // The step before the failure was on d, yet c is expected: the browser falls back to its start
    // drive, not to the drive it just left.
    QTest::newRow("dead drive says so and returns to c")
        << QStringList{u"drive d"_s, u"drive e"_s} << 'c' << "" << cRoot << "" << deviceGone;
    QTest::newRow("dead drive returns to c's folder")
        << QStringList{u"open Music"_s, u"drive d"_s, u"drive e"_s} << 'c' << "Music" << cMusic
        << "" << deviceGone;
    QTest::newRow("click below the root") << QStringList{u"open Music"_s, u"click c1.mp3"_s} << 'c'
                                          << "Music" << cMusic << "c/Music/c1.mp3" << none;
    QTest::newRow("click at a root ending in a slash")
        << QStringList{u"drive d"_s, u"click A.MP3"_s} << 'd' << "" << dRoot << "d/A.MP3" << none;
    // Only a click changes the pending file. Walking to other folders or drives leaves it alone,
    // even when its row is no longer listed.
    QTest::newRow("pending file kept across folders and drives")
        << QStringList{u"click root.mp3"_s, u"open Music"_s, u"drive d"_s} << 'd' << "" << dRoot
        << "c/root.mp3" << none;
    QTest::newRow("a later click replaces the pending file")
        << QStringList{u"click root.mp3"_s, u"open Music"_s, u"click c1.mp3"_s} << 'c' << "Music"
        << cMusic << "c/Music/c1.mp3" << none;
}

void TestFileBrowser::browsing()
{
    QFETCH(QStringList, steps);
    QFETCH(char, drive);
    QFETCH(QString, folder);
    QFETCH(QString, pending);
    QFETCH(QStringList, messages);

    frmCadenzo& window = m_fx->window();
    for (const QString& step : steps) {
        // Everything after the first space is the argument, so "open Music" gives "Music" and a
        // name with spaces of its own would stay whole.
        const QString arg = step.section(u' ', 1);
        if (step.startsWith(u"drive"_s))
            m_fx->chooseDrive(arg.at(0).toLatin1());
        else if (step.startsWith(u"open"_s))
            QVERIFY(m_fx->openFolder(arg));
        else
            QVERIFY(m_fx->clickFile(arg));
    }

    // Builds the path the browser should report. Drive d's root carries a slash at its end, which
    // m_d lacks. An empty path returns the root untouched, because cleanPath() would strip that
    // slash; otherwise the doubled slash is folded, so d with "A.MP3" goes from m_d//A.MP3 to
    // m_d/A.MP3.
    const auto below = [this](char letter, const QString& path) {
        const QString root = letter == 'c' ? m_c : m_d + u'/';
        return QFile::encodeName(path.isEmpty() ? root : QDir::cleanPath(root + u'/' + path));
    };
    QCOMPARE(control<DriveList>(window, "Drive1")->currentLetter(), drive);
    QCOMPARE(window.browser().folder(), below(drive, folder));
    QTEST(m_fx->fileTexts(), "files");
    // The current row must be the open folder. The root's row shows its full path, a deeper one
    // only its last part, so "Music" is compared as it stands.
    QCOMPARE(m_fx->dirTexts().at(m_fx->dir1().currentRow()),
             folder.isEmpty() ? QString::fromUtf8(below(drive, {})) : folder.section(u'/', -1));
    // "c/Music/c1.mp3" splits into the letter at index 0 and, after skipping the slash, the path
    // from index 2. An empty column means that no file is pending.
    const QByteArray expectedPending =
        pending.isEmpty() ? QByteArray() : below(pending.at(0).toLatin1(), pending.mid(2));
    QCOMPARE(window.context().pendingFile.path, expectedPending);
    QCOMPARE(m_fx->dialogs().messageTexts(), messages);
    for (const MessageRequest& message : m_fx->dialogs().messages())
        QCOMPARE(message.icon, MessageIcon::Information);
}

void TestFileBrowser::folderShownAgainIsReadAfresh()
{
    m_fx->window();
    QVERIFY(m_fx->openFolder(u"Music"_s));
    QVERIFY(m_fx->openFolder(u".."_s));
    // Both additions are made while Music is not the open folder, after it has been listed once. A
    // list kept from the first visit would lack them.
    writeFile(m_c + u"/Music/new.mp3"_s, "x");
    QDir(m_c).mkdir(u"Music/Added"_s);
    QVERIFY(m_fx->openFolder(u"Music"_s));
    QCOMPARE(m_fx->fileTexts(), (QStringList{u"c1.mp3"_s, u"new.mp3"_s}));
    QVERIFY(m_fx->dirTexts().contains(u"Added"_s));
}

void TestFileBrowser::removedFolderIsNotEntered()
{
    m_fx->window();
    const QStringList dirsBefore = m_fx->dirTexts();
    // Deleted after the folder list was read, so the row for Talk is still there to open although
    // its folder is not.
    QDir(m_c + u"/Talk"_s).removeRecursively();
    // A true result tells only that the row was found and activated, not that the browser went in:
    // the next line expects it to be still at the root.
    QVERIFY(m_fx->openFolder(u"Talk"_s));

    QCOMPARE(m_fx->window().browser().folder(), QFile::encodeName(m_c));
    QCOMPARE(m_fx->dirTexts(), dirsBefore);
    QCOMPARE(m_fx->fileTexts(), QStringList{u"root.mp3"_s});
    const auto messages = m_fx->dialogs().messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages[0].text,
             u"The folder \"%1/Talk\" cannot be opened: No such file or directory"_s.arg(m_c));
    QCOMPARE(messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(messages[0].buttons, MessageButtons::Ok);
}

void TestFileBrowser::unreadableFolderIsNotEntered()
{
    m_fx->window();
    ::chmod(QFile::encodeName(m_c + u"/Talk"_s).constData(), 0);
    // Root reads every folder, so the open runs as an unprivileged user.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot)
        for (QString dir = m_c; dir.size() > 1; dir = QFileInfo(dir).path())
            ::chmod(QFile::encodeName(dir).constData(), 0755);
    // Only the effective user changes. The real user stays root, which is what lets seteuid(0)
    // succeed afterwards.
    const bool lowered = asRoot && ::seteuid(65534) == 0;
    // Root that could not lower itself must not try the folder, since it would be read without an
    // error. opened is then false, and the skip below comes before that value is checked.
    const bool opened = (!asRoot || lowered) && m_fx->openFolder(u"Talk"_s);
    // Going on with lowered rights would spoil the later tests and the clean-up, so the whole run
    // stops.
    if (lowered && ::seteuid(0) != 0)
        qFatal("cannot become root again");
    ::chmod(QFile::encodeName(m_c + u"/Talk"_s).constData(), 0755);
    // The skip and the checks can leave the function, so they come only after the rights and the
    // folder's mode are back.
    if (asRoot && !lowered)
        QSKIP("root cannot become an unprivileged user here");
    QVERIFY(opened);

    QCOMPARE(m_fx->window().browser().folder(), QFile::encodeName(m_c));
    QCOMPARE(m_fx->fileTexts(), QStringList{u"root.mp3"_s});
    QCOMPARE(m_fx->dialogs().messageTexts(),
             QStringList{u"The folder \"%1/Talk\" cannot be opened: Permission denied"_s.arg(m_c)});
}

void TestFileBrowser::enterKeyOpensFolder()
{
    m_fx->window();
    QListWidget& dirs = m_fx->dir1();
    dirs.setFocus();
    // Were Music missing, indexOf() would give -1 and leave no current row; Enter would then open
    // nothing and the comparison below would fail.
    dirs.setCurrentRow(int(m_fx->dirTexts().indexOf(u"Music"_s)));
    QTest::keyClick(&dirs, Qt::Key_Return);
    QCOMPARE(m_fx->fileTexts(), QStringList{u"c1.mp3"_s});
}

void TestFileBrowser::specialFilesAreLeftOut()
{
    const QStringList special = makeSpecialFiles(m_c);
    // Both names end in .mp3, so only the kind of file can keep them off the list. Without this
    // check the test could pass because they were never created.
    QVERIFY(special.contains(u"pipe.mp3"_s) && special.contains(u"to-pipe.mp3"_s));
    // The target is relative and is resolved from the link's own folder. A link to a regular file
    // must stay listed, unlike the link to the pipe.
    QVERIFY(::symlink("root.mp3", QFile::encodeName(m_c + u"/to-root.mp3"_s).constData()) == 0);

    QCOMPARE(m_fx->fileTexts(), (QStringList{u"root.mp3"_s, u"to-root.mp3"_s}));
    m_fx->click("addall1");
    // The playlist takes the link's own path, not the path of the file it points to.
    QCOMPARE(m_fx->window().context().playlist.entries(),
             (QList<QByteArray>{QFile::encodeName(m_c + u"/root.mp3"_s),
                                QFile::encodeName(m_c + u"/to-root.mp3"_s)}));
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void TestFileBrowser::folderListShowsDepth_data()
{
    // Each row: the shown name ("" for the drive's root), its depth, and whether it is drawn open.
    QTest::addColumn<QStringList>("open");
    // The first name is a placeholder, since the root's path is unknown until init() has run;
    // folderListShowsDepth() puts m_c in its place.
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("depths");
    QTest::addColumn<QList<bool>>("opened");

    QTest::newRow("root") << QStringList{} << QStringList{u""_s, u"Music"_s, u"Talk"_s}
                          << QList<int>{0, 1, 1} << QList<bool>{true, false, false};
    // Talk drops out once Music is open: the list holds the chain from the root to the open folder
    // and then that folder's subfolders, not its siblings.
    QTest::newRow("one down") << QStringList{u"Music"_s}
                              << QStringList{u""_s, u"Music"_s, u"Live"_s} << QList<int>{0, 1, 2}
                              << QList<bool>{true, true, false};
    QTest::newRow("a folder without subfolders")
        << QStringList{u"Talk"_s} << QStringList{u""_s, u"Talk"_s} << QList<int>{0, 1}
        << QList<bool>{true, true};
    QTest::newRow("two down") << QStringList{u"Music"_s, u"Live"_s}
                              << QStringList{u""_s, u"Music"_s, u"Live"_s} << QList<int>{0, 1, 2}
                              << QList<bool>{true, true, true};
}

// Where a row's drawing begins: its first pixel that is not the list's black.
static int drawnFrom(const QImage& shot, const QRect& row)
{
    // Columns are the outer loop, so the first hit is the leftmost painted pixel, whatever its
    // height in the row.
    for (int x = row.left(); x <= row.right(); ++x)
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (shot.pixelColor(x, y) != QColor(Qt::black))
                return x;
    // Reached when the row is wholly black or its rectangle is empty, so callers take 0 or more as
    // proof that something was painted.
    return -1;
}

// Text drawn white shows at least one light pixel, however it is smoothed.
static bool hasLightPixel(const QImage& shot, const QRect& rect)
{
    // White has a lightness of 255, while a fully saturated colour such as pure red has about 127.
    // The limit of 200 therefore does not mistake a strong highlight for text.
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (shot.pixelColor(x, y).lightness() > 200)
                return true;
    return false;
}

void TestFileBrowser::folderListShowsDepth()
{
    QFETCH(QStringList, open);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, depths);
    QFETCH(QList<bool>, opened);

    names[0] = m_c;
    m_fx->window();
    for (const QString& name : open)
        QVERIFY(m_fx->openFolder(name));
    QListWidget& dirs = m_fx->dir1();
    QCOMPARE(m_fx->dirTexts(), names);

    const QStyle* style = dirs.style();
    // The expected icons are looked up theme first with the style as fallback, so the test holds
    // on desktops with and without an icon theme.
    const QImage openIcon =
        QIcon::fromTheme(u"folder-open"_s, style->standardIcon(QStyle::SP_DirOpenIcon))
            .pixmap(16)
            .toImage();
    const QImage closedIcon =
        QIcon::fromTheme(u"folder"_s, style->standardIcon(QStyle::SP_DirClosedIcon))
            .pixmap(16)
            .toImage();
    // If both icons were the same picture, the row check below could not tell an open folder from
    // a closed one.
    QVERIFY(openIcon != closedIcon);
    // The list lays its rows out once the events of the open are served.
    QImage shot;
    // Each attempt grabs a new picture and then tests it through the comma operator; the extra
    // parentheses make it one macro argument. When the wait ends, shot holds the painted picture
    // that the loop measures.
    QTRY_VERIFY((shot = dirs.viewport()->grab().toImage(),
                 drawnFrom(shot, dirs.visualItemRect(dirs.item(0))) >= 0));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&dirs);
    QVERIFY(list);
    int lastStart = -1;
    for (int row = 0; row < dirs.count(); ++row) {
        const QListWidgetItem* item = dirs.item(row);
        QCOMPARE(item->text(), names[row]);
        QCOMPARE(item->icon().pixmap(16).toImage(), opened[row] ? openIcon : closedIcon);
        QAccessibleInterface* shown = list->child(row);
        QVERIFY(shown);
        // The name given to assistive tools is the plain folder name, so the depth must come from
        // the drawing and not from spaces added to the text.
        QCOMPARE(shown->text(QAccessible::Name), names[row]);

        // A row one level deeper starts at least one icon's width further right.
        const int start = drawnFrom(shot, dirs.visualItemRect(item));
        QVERIFY(start >= 0);
        // With the row above starting at x 20, a deeper row must start at 32 or beyond, and a row
        // of the same depth anywhere from 9 to 31. Music and Talk at the root are such a pair.
        if (row > 0 && depths[row] > depths[row - 1])
            QVERIFY2(start >= lastStart + 12,
                     qPrintable(u"row %1 at x %2, the one above at %3"_s.arg(row).arg(start).arg(
                         lastStart)));
        else if (row > 0)
            QVERIFY(qAbs(start - lastStart) < 12);
        lastStart = start;
    }
}

// A style whose folder icons are plain squares of its own colours.
class SquareFolderStyle : public QProxyStyle {
public:
    // Fusion is named as the base so that everything but the two folder icons is drawn alike on
    // each platform.
    SquareFolderStyle(QColor open, QColor closed)
        : QProxyStyle(u"Fusion"_s)
        , m_open(open)
        , m_closed(closed)
    {
    }
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override
    {
        if (which != SP_DirOpenIcon && which != SP_DirClosedIcon)
            return QProxyStyle::standardIcon(which, option, widget);
        QPixmap square(16, 16);
        // The square is filled edge to edge, so a single sampled pixel identifies the icon.
        square.fill(which == SP_DirOpenIcon ? m_open : m_closed);
        return QIcon(square);
    }

private:
    QColor m_open, m_closed;
};

// Where the icon theme has no folder icons, the list's style draws them, and
// a list given another style shows that style's.
void TestFileBrowser::folderIconsFollowTheListsStyle()
{
    if (QIcon::hasThemeIcon(u"folder"_s) || QIcon::hasThemeIcon(u"folder-open"_s))
        QSKIP("the icon theme has folder icons");
    m_fx->window();
    QListWidget& dirs = m_fx->dir1();
    // setStyle() does not take ownership, so both styles live here for the whole loop.
    SquareFolderStyle first(Qt::red, Qt::green);
    SquareFolderStyle second(Qt::blue, Qt::yellow);
    for (const auto& [style, open, closed] :
         {std::tuple{&first, QColor(Qt::red), QColor(Qt::green)},
          std::tuple{&second, QColor(Qt::blue), QColor(Qt::yellow)}}) {
        dirs.setStyle(style);
        // Opening the folder after the style change fills the list again, this time with icons
        // from the new style. The ".." at the end of the round returns to the root so that the
        // next round finds Music to open.
        QVERIFY(m_fx->openFolder(u"Music"_s));
        QCOMPARE(m_fx->dirTexts(), (QStringList{m_c, u"Music"_s, u"Live"_s}));
        // Row 1 is Music, now open, and row 2 is Live, still closed. Pixel (8, 8) lies in the
        // middle of the 16 pixel square.
        QCOMPARE(dirs.item(1)->icon().pixmap(16).toImage().pixelColor(8, 8), open);
        QCOMPARE(dirs.item(2)->icon().pixmap(16).toImage().pixelColor(8, 8), closed);
        QVERIFY(m_fx->openFolder(u".."_s));
    }
    // The list outlives this function, so it goes back to the application's style before the two
    // local ones are destroyed.
    dirs.setStyle(nullptr);
}

void TestFileBrowser::driveListDropDownIsWhiteOnBlack()
{
    auto* drive1 = control<DriveList>(m_fx->window(), "Drive1");
    drive1->setFocus();
    QTest::keyClick(drive1, Qt::Key_F4);
    QAbstractItemView* popup = drive1->view();
    QTRY_VERIFY(popup->isVisible());

    // The list lays its rows out once the events of the opening are served.
    QImage shot;
    // Waiting for a light pixel in the first row, not merely for a visible popup, makes sure that
    // the text is in the picture used below.
    QTRY_VERIFY((shot = popup->viewport()->grab().toImage(),
                 hasLightPixel(shot, popup->visualRect(drive1->model()->index(0, 0)))));
    // Its frame too: no light edge round the list.
    const QImage frame = popup->window()->grab().toImage();
    for (const QPoint corner : {QPoint(0, 0), QPoint(frame.width() - 1, frame.height() - 1)})
        QVERIFY(frame.pixelColor(corner).lightness() < 64);
    const QPalette& colours = popup->palette();
    QCOMPARE(colours.color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(colours.color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(colours.color(QPalette::Highlight), drive1->palette().color(QPalette::Highlight));
    // The drive shown in the box is highlighted; the others are white on black.
    for (int row = 0; row < drive1->count(); ++row) {
        const QRect rect = popup->visualRect(drive1->model()->index(row, 0));
        // An empty rectangle would leave counts without entries, and max_element() would then
        // return the end, which has no key to read.
        QVERIFY(!rect.isEmpty());
        // Text covers fewer pixels than the ground behind it, so the most frequent colour in the
        // row is taken as its ground.
        QHash<QRgb, int> counts;
        for (int x = rect.left(); x <= rect.right(); ++x)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                ++counts[shot.pixel(x, y)];
        // Dereferencing a QHash iterator gives the value, so the counts are compared, and key()
        // then yields the colour that has the highest one.
        const QRgb ground = std::max_element(counts.cbegin(), counts.cend()).key();
        const QColor expected = row == drive1->currentIndex()
                                    ? drive1->palette().color(QPalette::Highlight)
                                    : QColor(Qt::black);
        // The style may shade the highlight a little.
        const QColor drawn(ground);
        // The three channel differences are added: 5, 5 and 5 make 15 and pass, 6, 5 and 5 make 16
        // and fail.
        QVERIFY2(qAbs(drawn.red() - expected.red()) + qAbs(drawn.green() - expected.green()) +
                         qAbs(drawn.blue() - expected.blue()) <
                     16,
                 qPrintable(u"row %1 on %2, not %3"_s.arg(row).arg(drawn.name(), expected.name())));
        QVERIFY(hasLightPixel(shot, rect));
    }
    drive1->hidePopup();
    QTRY_VERIFY(!popup->isVisible());
}

QTEST_MAIN(TestFileBrowser)
#include "tst_filebrowser.moc"
