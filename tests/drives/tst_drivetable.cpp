/*
 * Checks how drive letters are tied to root directories and how letters and paths are looked up
 * afterwards. The tables come from mountinfo text, from a directory of one-letter links, or from a
 * list given to the constructor. DriveTable::load prefers the links and falls back to the mounted
 * file systems when there are none. Slots ending in _data fill the rows for the slot of the same
 * name, which Qt Test then runs once per row.
 */
#include "drives/DriveTable.h"
#include "fileio/Paths.h"
#include "support/EnvironmentGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;
using drives::Drive;
using drives::DriveTable;

namespace {

// "c=/;d=/home" for compact comparison.
QByteArray describe(const DriveTable& table)
{
    // Keeps the table's own order, so a comparison checks the order of the drives too. An empty
    // table gives an empty text.
    QByteArray text;
    for (const Drive& d : table.drives()) {
        if (!text.isEmpty())
            text += ';';
        text += d.letter + QByteArray("=") + QByteArray::fromStdString(d.root);
    }
    return text;
}

std::string pathOf(const QTemporaryDir& dir, const char* name)
{
    return QFile::encodeName(dir.path()).toStdString() + '/' + name;
}

// The target is stored as written and need not exist, which the dangling links below rely on. A
// failed QVERIFY returns from this helper only, not from the calling test.
void link(const std::string& target, const std::string& link)
{
    QVERIFY(::symlink(target.c_str(), link.c_str()) == 0);
}

// A mountinfo line: mount point and source as the kernel writes them.
QByteArray mount(int id, const char* mountPoint, const char* fsType, const char* source)
{
    // The id also serves as device minor and peer group: id 21 gives "21 1 8:21 / /home
    // rw,relatime shared:21 - ext4 ...". The mount point must already be escaped.
    return QByteArray::number(id) + " 1 8:" + QByteArray::number(id) + " / " + mountPoint +
           " rw,relatime shared:" + QByteArray::number(id) + " - " + fsType + ' ' + source +
           " rw\n";
}

} // namespace

class TestDriveTable : public QObject {
    Q_OBJECT

private slots:
    void fromMountInfo_data();
    void fromMountInfo();
    void overrideLinksAreTheWholeTable();
    void overrideWithoutLinks();
    void openNeedsADirectory();
    void driveHolding_data();
    void driveHolding();
    void driveHoldingWithoutC();
    void overrideDirFor();
    void displayName();
};

void TestDriveTable::fromMountInfo_data()
{
    QTest::addColumn<QByteArray>("mountinfo");
    QTest::addColumn<QByteArray>("table");

    const QByteArray root = mount(20, "/", "ext4", "/dev/sda2");
    // Letters follow the sorted mount points, not the lines: /mnt/disk is listed second but sorts
    // last and gets f.
    QTest::newRow("devices in mount point order")
        << root + mount(30, "/mnt/disk", "ext4", "/dev/sdc1") +
               mount(21, "/home", "ext4", "/dev/sda3") +
               mount(25, "/media/usb", "vfat", "/dev/sdb1")
        << QByteArray("c=/;d=/home;e=/media/usb;f=/mnt/disk");
    // A /dev source alone is not enough: the squashfs on /dev/sdb2 is left out. Below /run, the
    // stick under /run/media still counts, and skipped mounts use up no letter.
    QTest::newRow("system and pseudo mounts skipped")
        << root + mount(22, "/boot", "ext4", "/dev/sda1") +
               mount(23, "/boot/efi", "vfat", "/dev/sda4") + mount(24, "/proc", "proc", "proc") +
               mount(26, "/media/ram", "tmpfs", "tmpfs") +
               mount(27, "/run/user/1000", "tmpfs", "tmpfs") +
               mount(28, "/media/snap", "squashfs", "/dev/sdb2") +
               mount(29, "/mnt/image", "iso9660", "/dev/loop3") +
               mount(31, "/run/media/me/stick", "vfat", "/dev/sdd1")
        << QByteArray("c=/;d=/run/media/me/stick");
    // The doubled backslash puts the four characters \040 into the text. Octal 040 is a blank, 011
    // a tab and 134 the backslash itself.
    QTest::newRow("octal escapes decoded")
        << root + mount(21, "/media/my\\040stick", "vfat", "/dev/sdb1") +
               mount(22, "/mnt/tab\\011and\\134slash", "ext4", "/dev/sdc1")
        << QByteArray("c=/;d=/media/my stick;e=/mnt/tab\tand\\slash");
    QTest::newRow("a mount point mounted twice counts once")
        << root + mount(21, "/mnt/disk", "ext4", "/dev/sdc1") +
               mount(22, "/mnt/disk", "ext4", "/dev/sdc1")
        << QByteArray("c=/;d=/mnt/disk");
    // The number of optional fields varies, so type and source can only be found after the lone
    // dash. The /mnt/b line has no dash and yields no drive.
    QTest::newRow("optional fields and broken lines")
        << root + "40 1 8:1 / /mnt/a rw shared:2 master:3 propagate_from:4 - ext4 /dev/sde1 rw\n" +
               "41 1 8:2 / /mnt/b rw\n" + "garbage\n\n"
        << QByteArray("c=/;d=/mnt/a");
    // Even without a line for "/", c stands for the root.
    QTest::newRow("empty") << QByteArray() << QByteArray("c=/");
}

void TestDriveTable::fromMountInfo()
{
    QFETCH(QByteArray, mountinfo);
    QFETCH(QByteArray, table);
    QCOMPARE(describe(DriveTable::fromMountInfo(mountinfo.toStdString())), table);
}

void TestDriveTable::overrideLinksAreTheWholeTable()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(u"drives"_s);
    QDir(dir.path()).mkpath(u"music"_s);
    QDir(dir.path()).mkpath(u"books"_s);
    const std::string drivesDir = pathOf(dir, "drives");
    link(pathOf(dir, "music"), drivesDir + "/d");
    // A relative target counts from the directory holding the link, so the expected root is
    // drivesDir + "/../books", joined but not shortened. The capital E becomes the letter e.
    link("../books", drivesDir + "/E");
    link(pathOf(dir, "music"), drivesDir + "/music"); // not one letter
    link(pathOf(dir, "music"), drivesDir + "/1");
    QFile file(QFile::decodeName(QByteArray::fromStdString(drivesDir + "/f")));
    QVERIFY(file.open(QIODevice::WriteOnly)); // a plain file, no link

    const DriveTable table = DriveTable::load(drivesDir);
    QCOMPARE(describe(table), "d=" + QByteArray::fromStdString(pathOf(dir, "music")) +
                                  ";e=" + QByteArray::fromStdString(drivesDir + "/../books"));
    for (char letter : {'d', 'D'})
        QCOMPARE(table.find(letter)->letter, 'd');
    for (char letter : {'e', 'E'})
        QCOMPARE(table.find(letter)->letter, 'e');
    // No c is added to a table made from links, unlike one made from mounts.
    QCOMPARE(table.find('c'), nullptr);
    QCOMPARE(table.find('f'), nullptr);
    QVERIFY(table.open('E').has_value());
    QCOMPARE(table.open('D')->root, pathOf(dir, "music"));
}

void TestDriveTable::overrideWithoutLinks()
{
    QTemporaryDir dir;
    // An existing directory without links and a missing one both give no table, which is what
    // makes load fall back.
    QVERIFY(!DriveTable::fromOverrideDir(dir.path().toStdString()).has_value());
    QVERIFY(!DriveTable::fromOverrideDir(pathOf(dir, "missing")).has_value());
    // Then the mounted file systems are the table, and c is always there.
    QCOMPARE(DriveTable::load(pathOf(dir, "missing")).find('c')->root, std::string("/"));
}

void TestDriveTable::openNeedsADirectory()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(u"drives"_s);
    QDir(dir.path()).mkpath(u"music"_s);
    const std::string drivesDir = pathOf(dir, "drives");
    link(pathOf(dir, "music"), drivesDir + "/d");
    link(pathOf(dir, "gone"), drivesDir + "/g");
    // The kernel follows d to music first, so the two ".." climb out of the temporary directory.
    // Nothing is expected under that name, and h dangles like g.
    link(drivesDir + "/d/../../missing", drivesDir + "/h");
    QFile file(QFile::decodeName(QByteArray::fromStdString(pathOf(dir, "file"))));
    QVERIFY(file.open(QIODevice::WriteOnly));
    link(pathOf(dir, "file"), drivesDir + "/i");

    const DriveTable table = DriveTable::load(drivesDir);
    QVERIFY(table.open('d').has_value());
    // Loading keeps a link whose target is gone; only open looks at the target. So g is found but
    // cannot be opened, while x and c are not in the table at all.
    QVERIFY(table.find('g'));
    for (char letter : {'g', 'h', 'i', 'x', 'c'})
        QVERIFY2(!table.open(letter).has_value(), std::string(1, letter).c_str());
}

void TestDriveTable::driveHolding_data()
{
    QTest::addColumn<QByteArray>("dir");
    QTest::addColumn<char>("letter");

    QTest::newRow("deepest root") << QByteArray("/srv/music/rock") << 'e';
    QTest::newRow("the root itself") << QByteArray("/srv/music") << 'e';
    // A root holds a path only at a slash boundary: "/srv/music" is a prefix of "/srv/musicals"
    // but does not hold it, so "/srv" wins.
    QTest::newRow("a name that only starts alike") << QByteArray("/srv/musicals") << 'd';
    QTest::newRow("outer root") << QByteArray("/srv") << 'd';
    QTest::newRow("root written with a slash") << QByteArray("/data/x") << 'f';
    QTest::newRow("no other root holds it") << QByteArray("/home/me") << 'c';
}

void TestDriveTable::driveHolding()
{
    QFETCH(QByteArray, dir);
    QFETCH(char, letter);
    // The roots are out of order on purpose of the lookup: the deepest match must win over "/",
    // wherever it stands in the list.
    const DriveTable table({{'e', "/srv/music"}, {'c', "/"}, {'d', "/srv"}, {'f', "/data/"}});
    QCOMPARE(table.driveHolding(dir.toStdString())->letter, letter);
}

void TestDriveTable::driveHoldingWithoutC()
{
    const DriveTable table({{'d', "/srv"}, {'e', "/mnt"}});
    // Neither root holds /home and there is no c, so the first drive is the answer. Only an empty
    // table gives null.
    QCOMPARE(table.driveHolding("/home")->letter, 'd');
    QCOMPARE(DriveTable().driveHolding("/home"), nullptr);
}

void TestDriveTable::overrideDirFor()
{
    EnvironmentGuard variables;
    variables.set("HOME", "/home/me");
    variables.set("XDG_CONFIG_HOME", "/cfg");
    QCOMPARE(drives::overrideDirFor("trackroll"), std::string("/cfg/trackroll/drives"));
    // An empty value counts as unset, so the path falls back to .config below HOME, which stays
    // /home/me through all the steps.
    variables.set("XDG_CONFIG_HOME", "");
    QCOMPARE(drives::overrideDirFor("trackroll"), std::string("/home/me/.config/trackroll/drives"));
    variables.unset("XDG_CONFIG_HOME");
    QCOMPARE(drives::overrideDirFor("cadenzo"), std::string("/home/me/.config/cadenzo/drives"));
    // A relative value is ignored, as the XDG rule asks.
    variables.set("XDG_CONFIG_HOME", "cfg");
    QCOMPARE(fileio::configHome(), std::string("/home/me/.config"));
}

void TestDriveTable::displayName()
{
    QCOMPARE(drives::displayName({'d', "/srv/music"}), std::string("d: [/srv/music]"));
}

QTEST_GUILESS_MAIN(TestDriveTable)
#include "tst_drivetable.moc"
