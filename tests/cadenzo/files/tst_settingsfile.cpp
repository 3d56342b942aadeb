/*
 * Checks how single values are read from and written to the [Play] section of zelt.ini, using real
 * files on disk. Each test builds its own TestEnvironment and arranges what lies at the settings
 * path, be it a file, a folder, a pipe, a link or nothing. The read tests fix the parsing rules,
 * the cut to a given room and the fallback text. The write tests fix which bytes may change and
 * which targets or values are refused, and several of them also look at what a refused write
 * leaves on disk.
 */
#include "files/ResultText.h"
#include "files/SettingsFile.h"
#include "support/EnvironmentGuard.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test itself: it fills a table, and its namesake then runs once for each row.
class TestSettingsFile : public QObject {
    Q_OBJECT

private slots:
    void readValue_data();
    void readValue();
    void readMissingFile();
    void writeCreatesEverything();
    void writeKeepsOtherLines_data();
    void writeKeepsOtherLines();
    void writeRefusesReadOnlyFile();
    void folderNamedLikeTheFileCountsAsMissing();
    void existenceTestTakesTheWholePath();
    void settingsDirectoryFollowsXdg();
    void relativeXdgValueIsIgnored();
    void writeRefusesLineBreaks_data();
    void writeRefusesLineBreaks();
    void specialFilesAreRefused_data();
    void specialFilesAreRefused();
    void linkedSettingsFile_data();
    void linkedSettingsFile();
};

// Each row gives the bytes of the file, the key looked up in [Play], the room for the answer, and
// the text and count expected. One place of the room is never filled, so room 100 yields at most
// 99 characters and room 2 just one.
void TestSettingsFile::readValue_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("room");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");

    const QByteArray both = "[Play]\r\nPlayer=/usr/bin/mpg123\r\nDrive=d\r\n";
    QTest::newRow("player") << both << "Player"_ba << 100 << "/usr/bin/mpg123"_ba << 15;
    QTest::newRow("drive") << both << "Drive"_ba << 2 << "d"_ba << 1;
    // Too long a value is cut, not rejected: room 2 leaves one place, so "de" reads as "d" and the
    // read still succeeds.
    QTest::newRow("two-letter drive") << "[Play]\nDrive=de\n"_ba
                                      << "Drive"_ba << 2 << "d"_ba << 1;
    QTest::newRow("cut to room") << "[Play]\nPlayer="_ba + QByteArray(120, 'p') << "Player"_ba
                                 << 100 << QByteArray(99, 'p') << 99;
    QTest::newRow("fits the room") << "[Play]\nPlayer="_ba + QByteArray(60, 'p') << "Player"_ba
                                   << 50 << QByteArray(49, 'p') << 49;
    // A key that is not there reads as the text "zelt.ini", 8 characters long, and this counts as
    // a successful read.
    QTest::newRow("missing key, room 100") << "[Play]\nDrive=d\n"_ba
                                           << "Player"_ba << 100 << "zelt.ini"_ba << 8;
    // The fallback text is cut like a stored value, so with room 2 only its first letter is left.
    QTest::newRow("missing key, room 2") << "[Play]\nPlayer=x\n"_ba
                                         << "Drive"_ba << 2 << "z"_ba << 1;
    QTest::newRow("missing section") << "[Other]\nPlayer=x\n"_ba
                                     << "Player"_ba << 50 << "zelt.ini"_ba << 8;
    // The search has to stop at the next section header; running on would return the "e" of
    // [Other].
    QTest::newRow("key of another section") << "[Play]\n[Other]\nDrive=e\n"_ba
                                            << "Drive"_ba << 2 << "z"_ba << 1;
    // A key that is present without a value gives count 0, not the fallback text, which is how it
    // differs from a missing key.
    QTest::newRow("empty value") << "[Play]\nPlayer=\nDrive=d\n"_ba
                                 << "Player"_ba << 100 << ""_ba << 0;
    QTest::newRow("blank value") << "[Play]\nPlayer=   \n"_ba
                                 << "Player"_ba << 100 << ""_ba << 0;
    // Blanks and tabs go from around the key and from both ends of the value, while the one inside
    // stays: "/opt/p q" is 8 characters.
    QTest::newRow("blanks dropped") << "[Play]\nPlayer =  /opt/p q  \t\n"_ba
                                    << "Player"_ba << 100 << "/opt/p q"_ba << 8;
    QTest::newRow("double quotes") << "[Play]\nPlayer=\"/opt/my player\"\n"_ba
                                   << "Player"_ba << 100 << "/opt/my player"_ba << 14;
    QTest::newRow("single quotes") << "[Play]\nPlayer='x'\n"_ba
                                   << "Player"_ba << 100 << "x"_ba << 1;
    // Quotes come off only as a pair, so a lone one is part of the value and is counted.
    QTest::newRow("unmatched quote kept") << "[Play]\nPlayer=\"x\n"_ba
                                          << "Player"_ba << 100 << "\"x"_ba << 2;
    QTest::newRow("capitals") << "[PLAY]\nPLAYER=x\n"_ba
                              << "Player"_ba << 100 << "x"_ba << 1;
    // Section and key match whatever their case, and blanks inside the brackets do not matter.
    QTest::newRow("small letters") << "[ play ]\nplayer=x\n"_ba
                                   << "Player"_ba << 100 << "x"_ba << 1;
    // With a key given twice the first line wins; writeRefusesLineBreaks depends on this too.
    QTest::newRow("first of two") << "[Play]\nDrive=e\nDrive=f\n"_ba
                                  << "Drive"_ba << 2 << "e"_ba << 1;
    // The line is split at its first equals sign, so later ones belong to the value.
    QTest::newRow("value holding =") << "[Play]\nPlayer=a=b\n"_ba
                                     << "Player"_ba << 100 << "a=b"_ba << 3;
    // é is two bytes: the room counts characters and never splits one.
    QTest::newRow("utf-8 not split") << "[Play]\nDrive=\xc3\xa9x\n"_ba
                                     << "Drive"_ba << 2 << "\xc3\xa9"_ba << 1;
    // The value is four bytes but two characters. Room 2 takes the first character whole, so the
    // text is two bytes long and the count is 1.
    QTest::newRow("utf-8 counted as characters") << "[Play]\nPlayer=\xc3\xa9\xc3\xa9\n"_ba
                                                 << "Player"_ba << 2 << "\xc3\xa9"_ba << 1;
    // Neither byte can occur in valid UTF-8; each is taken as a character of its own, so the read
    // moves on instead of failing.
    QTest::newRow("invalid byte counts one") << "[Play]\nDrive=\xff\xfe\n"_ba
                                             << "Drive"_ba << 2 << "\xff"_ba << 1;
    QTest::newRow("last line without end") << "[Play]\r\nDrive=q"_ba
                                           << "Drive"_ba << 2 << "q"_ba << 1;
    // The three bytes of the mark stand before the bracket, and unless they are skipped the first
    // header is not recognised.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF[Play]\r\nPlayer=/p\r\n"_ba
                                     << "Player"_ba << 100 << "/p"_ba << 2;
    // A lone CR ends a line as well. Otherwise the whole file would be one line and [Play] would
    // never be found.
    QTest::newRow("CR line ends") << "[Other]\rDrive=x\r[Play]\rPlayer=/p\rDrive=e\r"_ba
                                  << "Drive"_ba << 2 << "e"_ba << 1;
    QTest::newRow("mixed line ends") << "[Play]\r\nPlayer=/p\rDrive=f\n"_ba
                                     << "Drive"_ba << 2 << "f"_ba << 1;
}

void TestSettingsFile::readValue()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, key);
    QFETCH(int, room);
    TestEnvironment env;
    env.writeSettings(file);

    const ProfileRead read = ReadSettingValue(key, room);
    QTEST(read.text, "text");
    QTEST(read.count, "count");
    // No setting may be empty: that alone fails the read.
    QCOMPARE(read.result.ok(), read.count != 0);
}

void TestSettingsFile::readMissingFile()
{
    // No settings are written here, so an absent file must read just as a missing key does, cut to
    // the room in the same way.
    TestEnvironment env;
    QVERIFY(!SettingsFileExists());
    QCOMPARE(ReadSettingValue("Player", 100).text, "zelt.ini"_ba);
    QCOMPARE(ReadSettingValue("Drive", 2).text, "z"_ba);
}

void TestSettingsFile::writeCreatesEverything()
{
    TestEnvironment env;
    // The folder must be absent at the start, or the first write would not prove that it creates
    // the folder, the file and the section.
    QVERIFY(!QDir(env.configDir()).exists());
    QVERIFY(WriteSettingValue("Player", "/usr/bin/mpg123 -q"));
    QVERIFY(WriteSettingValue("Drive", "d"));
    QVERIFY(SettingsFileExists());
    QCOMPARE(readFile(env.settingsFile()), "[Play]\r\nPlayer=/usr/bin/mpg123 -q\r\nDrive=d\r\n"_ba);

    // The key exists by now, so its line is replaced where it stands: Player stays ahead of Drive
    // and no second Player line appears.
    QVERIFY(WriteSettingValue("Player", "/usr/bin/vlc"));
    QCOMPARE(readFile(env.settingsFile()), "[Play]\r\nPlayer=/usr/bin/vlc\r\nDrive=d\r\n"_ba);
    QCOMPARE(ReadSettingValue("Player", 100).text, "/usr/bin/vlc"_ba);
}

void TestSettingsFile::writeKeepsOtherLines_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("after");

    // Player also occurs in [Other], which must stay as it is. Only the line below [play] changes,
    // although header and key are in small letters there.
    QTest::newRow("replace among others")
        << "; mine\n[Other]\nPlayer = kept\n\n[play]\nplayer=\"old\"\nDrive=d\n\n[Z]\ny=2\n"_ba
        << "Player"_ba
        << "; mine\n[Other]\nPlayer = kept\n\n[play]\nplayer=new\nDrive=d\n\n[Z]\ny=2\n"_ba;
    // Everything up to the start of the value is kept, here "PLAYER = ". The old quotes and the
    // blanks after them go with the old value.
    QTest::newRow("key spelling and blanks kept")
        << "[Play]\r\nPLAYER = \"/old\"  \r\nDrive=d\r\n"_ba
        << "Player"_ba
        << "[Play]\r\nPLAYER = new\r\nDrive=d\r\n"_ba;
    QTest::newRow("byte-order mark kept") << "\xEF\xBB\xBF[Play]\r\nPlayer=/old\r\n"_ba
                                          << "Player"_ba
                                          << "\xEF\xBB\xBF[Play]\r\nPlayer=new\r\n"_ba;
    // An added line takes the line end the file already uses, here a lone CR.
    QTest::newRow("CR line ends kept") << "[Play]\rPlayer=p\r"_ba
                                       << "Drive"_ba
                                       << "[Play]\rPlayer=p\rDrive=new\r"_ba;
    // The new key goes after the last filled line of the section, so the blank line still parts it
    // from [Z].
    QTest::newRow("add to section before blank line")
        << "[Play]\nPlayer=p\n\n[Z]\ny=2\n"_ba
        << "Drive"_ba
        << "[Play]\nPlayer=p\nDrive=new\n\n[Z]\ny=2\n"_ba;
    // The last line has to be ended first, or the new key would be glued to the value "p".
    QTest::newRow("add to section at end without line end")
        << "[Play]\r\nPlayer=p"_ba
        << "Drive"_ba
        << "[Play]\r\nPlayer=p\r\nDrive=new\r\n"_ba;
    QTest::newRow("add section after others") << "[Z]\r\ny=2"_ba
                                              << "Drive"_ba
                                              << "[Z]\r\ny=2\r\n[Play]\r\nDrive=new\r\n"_ba;
}

void TestSettingsFile::writeKeepsOtherLines()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, key);
    TestEnvironment env;
    env.writeSettings(before);
    QVERIFY(WriteSettingValue(key, "new"));
    QTEST(readFile(env.settingsFile()), "after");
}

void TestSettingsFile::writeRefusesReadOnlyFile()
{
    TestEnvironment env;
    const QByteArray before = "[Play]\r\nPlayer=/old\r\n";
    env.writeSettings(before);
    // Only the file loses its write permission and the folder is not touched, so the refusal must
    // come from the file's own mode. A write that swaps in a new file could otherwise get past it.
    QFile::setPermissions(env.settingsFile(), QFile::ReadOwner | QFile::ReadGroup);

    const fileio::Result result = WriteSettingValue("Player", "/new");
    QVERIFY(!result.ok());
    QVERIFY(!resultText(result).isEmpty());
    QCOMPARE(readFile(env.settingsFile()), before);
    // A failed write must not leave a second file lying beside the settings.
    QCOMPARE(QDir(env.configDir()).entryList(QDir::Files), QStringList{u"zelt.ini"_s});
}

void TestSettingsFile::folderNamedLikeTheFileCountsAsMissing()
{
    TestEnvironment env;
    // Creates a directory at the very path where the file belongs, parents included.
    QDir().mkpath(env.settingsFile());
    QVERIFY(!SettingsFileExists());
    QCOMPARE(ReadSettingValue("Player", 100).text, "zelt.ini"_ba);
    QVERIFY(!WriteSettingValue("Player", "/p").ok());
}

void TestSettingsFile::existenceTestTakesTheWholePath()
{
    TestEnvironment env;
    EnvironmentGuard variables;
    // The folder name alone has 52 characters, so the path is longer than 50 whatever the root is.
    const QString deep = env.root() + u"/a-settings-home-whose-path-is-much-longer-than-fifty"_s;
    variables.set("XDG_CONFIG_HOME", QFile::encodeName(deep));
    // False before the write and true after it shows that the test looks at the full new path and
    // not at a shortened one.
    QVERIFY(!SettingsFileExists());
    QVERIFY(WriteSettingValue("Drive", "c"));
    QVERIFY(SettingsFileExists());
    QVERIFY(QFile::exists(deep + u"/cadenzo/zelt.ini"_s));
}

void TestSettingsFile::settingsDirectoryFollowsXdg()
{
    TestEnvironment env;
    EnvironmentGuard variables;
    variables.set("XDG_CONFIG_HOME", "");
    variables.set("HOME", QFile::encodeName(env.root()));
    QCOMPARE(settingsDirectory(), QFile::encodeName(env.root()) + "/.config/cadenzo");
}

void TestSettingsFile::relativeXdgValueIsIgnored()
{
    // Else the settings would follow the current directory.
    TestEnvironment env;
    // Declared after env, so it is destroyed before the environment is.
    EnvironmentGuard variables;
    variables.set("XDG_CONFIG_HOME", "relative/config");
    variables.set("HOME", QFile::encodeName(env.root()));
    QCOMPARE(settingsDirectory(), QFile::encodeName(env.root()) + "/.config/cadenzo");
    QVERIFY(WriteSettingValue("Drive", "c"));
    QVERIFY(QFile::exists(env.root() + u"/.config/cadenzo/zelt.ini"_s));
    // A relative value that was followed after all would show up as this folder.
    QVERIFY(!QDir(env.workDir() + u"/relative"_s).exists());
}

void TestSettingsFile::writeRefusesLineBreaks_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("LF") << "/opt/a\nb"_ba;
    QTest::newRow("CR") << "/opt/a\rb"_ba;
    // Written as it stands, this would leave Player=/p and a new line Drive=x ahead of the old
    // Drive=d. As the first of two keys wins, the drive would silently become x.
    QTest::newRow("a line that would be a key") << "/p\r\nDrive=x"_ba;
}

// A line break would split the line: the next write would make its tail a key.
void TestSettingsFile::writeRefusesLineBreaks()
{
    QFETCH(QByteArray, value);
    TestEnvironment env;
    const QByteArray before = "[Play]\r\nPlayer=/old\r\nDrive=d\r\n";
    env.writeSettings(before);

    const fileio::Result result = WriteSettingValue("Player", value);
    QVERIFY(!result.ok());
    QCOMPARE(resultText(result), u"The value holds a line break"_s);
    QCOMPARE(readFile(env.settingsFile()), before);
}

void TestSettingsFile::specialFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("target"); // empty: a named pipe
    QTest::newRow("named pipe") << QByteArray();
    QTest::newRow("link to /dev/zero") << "/dev/zero"_ba;
    QTest::newRow("link to /dev/null") << "/dev/null"_ba;
}

// Nothing waits on a pipe or reads a device without end; a write leaves it alone.
void TestSettingsFile::specialFilesAreRefused()
{
    QFETCH(QByteArray, target);
    TestEnvironment env;
    // Neither mkfifo nor symlink creates missing parent folders.
    QVERIFY(QDir().mkpath(env.configDir()));
    const QByteArray path = QFile::encodeName(env.settingsFile());
    if (target.isEmpty())
        QCOMPARE(::mkfifo(path.constData(), 0644), 0);
    else
        QCOMPARE(::symlink(target.constData(), path.constData()), 0);

    QVERIFY(!SettingsFileExists());
    QCOMPARE(ReadSettingValue("Player", 100).text, "zelt.ini"_ba);
    const fileio::Result result = WriteSettingValue("Player", "/usr/bin/mpv");
    QVERIFY(!result.ok());
    QCOMPARE(resultText(result), u"It is not an ordinary file"_s);
    struct stat st {};
    // lstat looks at the link itself, where stat would follow it to the device. A write that
    // replaced the entry would show here as a regular file.
    QCOMPARE(::lstat(path.constData(), &st), 0);
    QVERIFY(target.isEmpty() ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
    // QDir lists pipes and devices only with the System flag, and Hidden brings in dotfiles, so
    // any leftover of the refused write is seen.
    QCOMPARE(QDir(env.configDir())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{u"zelt.ini"_s});
}

void TestSettingsFile::linkedSettingsFile_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to a dotfile") << true;
    QTest::newRow("dangling link") << false;
}

// A linked zelt.ini (kept with the user's dotfiles) is written where the link
// points; a link to nothing is refused rather than making a file elsewhere.
void TestSettingsFile::linkedSettingsFile()
{
    QFETCH(bool, targetExists);
    TestEnvironment env;
    QVERIFY(QDir().mkpath(env.configDir()));
    const QString dotfiles = env.root() + u"/dotfiles"_s;
    // The folder exists in both rows, so with the dangling link only the file is missing and a
    // careless write could create it.
    QVERIFY(QDir().mkpath(dotfiles));
    const QString target = dotfiles + u"/zelt.ini"_s;
    if (targetExists)
        writeFile(target, "[Play]\r\nPlayer=/old\r\n");
    QVERIFY(QFile::link(target, env.settingsFile()));

    const fileio::Result result = WriteSettingValue("Player", "/usr/bin/mpv");
    QCOMPARE(result.ok(), targetExists);
    // Renaming a new file over the path would turn the link into an ordinary file and cut it off
    // from the dotfiles.
    QVERIFY(QFileInfo(env.settingsFile()).isSymLink());
    if (targetExists) {
        QCOMPARE(readFile(target), "[Play]\r\nPlayer=/usr/bin/mpv\r\n"_ba);
        QCOMPARE(ReadSettingValue("Player", 100).text, "/usr/bin/mpv"_ba);
    } else {
        QCOMPARE(resultText(result), u"The link points to a file that does not exist"_s);
        QVERIFY(QDir(dotfiles).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System |
                                       QDir::NoDotAndDotDot));
    }
    QCOMPARE(QDir(env.configDir())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{u"zelt.ini"_s});
}

// These tests need no widgets, so a core application without a display is enough. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
