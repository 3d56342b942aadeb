/*
 * Checks that IconThemeCaches reports an icon as lacking only when the GTK caches prove it, with
 * QIcon as the measure. Each row of answersAsQtDoes() builds themes on disk through Themes, points
 * QIcon's settings at them, hands the same settings to IconThemeCaches and compares both answers.
 * The other test feeds index.theme texts straight to inheritedThemes(), where std::nullopt means
 * the parents cannot be told. QIcon's settings belong to the whole process, so they are saved
 * before the tests and put back after them.
 */
#include "desktop/IconThemeCaches.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Icon themes in a folder of their own, cached by GTK's own tool.
struct Themes {
    QString root;

    QString folder(const QString& theme) const { return root + "/icons/"_L1 + theme; }

    void make(const QString& theme, const QStringList& icons, const QString& parents = {}) const
    {
        // The folder has to exist before addIcon() saves into it, as QImage::save() creates none.
        QDir().mkpath(folder(theme) + "/16x16/places"_L1);
        QString index = u"[Icon Theme]\nName="_s + theme + u"\nDirectories=16x16/places\n"_s;
        // Written before the next section header, so that the key belongs to [Icon Theme].
        if (!parents.isEmpty())
            index += "Inherits="_L1 + parents + u'\n';
        index += "\n[16x16/places]\nSize=16\nType=Fixed\n"_L1;
        write(folder(theme) + "/index.theme"_L1, index.toUtf8());
        for (const QString& icon : icons)
            addIcon(theme, icon);
    }

    void addIcon(const QString& theme, const QString& icon) const
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::darkYellow);
        QVERIFY(image.save(folder(theme) + "/16x16/places/"_L1 + icon + ".png"_L1, "png"));
    }

    void cache(const QString& theme) const
    {
        QProcess tool;
        // With --force the tool writes the cache even if it takes the present one to be up to
        // date.
        tool.start(u"gtk-update-icon-cache"_s, {u"--force"_s, u"--quiet"_s, folder(theme)});
        QVERIFY(tool.waitForFinished());
        QCOMPARE(tool.exitCode(), 0);
    }

    // Moves the time of `path` `seconds` into the past.
    static void age(const QString& path, int seconds)
    {
        // The first entry is the access time, left as it is; the second is the modification time.
        timespec times[2] = {{0, UTIME_OMIT}, {time(nullptr) - seconds, 0}};
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
};

using Build = std::function<void(const Themes&)>;

} // namespace

Q_DECLARE_METATYPE(Build)

class TestIconThemeCaches : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void answersAsQtDoes_data();
    void answersAsQtDoes();
    void readsTheInheritedThemes_data();
    void readsTheInheritedThemes();

private:
    QStringList m_searchPaths;
    QStringList m_fallbackPaths;
    QString m_fallbackTheme;
};

void TestIconThemeCaches::initTestCase()
{
    // A skip in initTestCase() skips all the tests of the class.
    if (QStandardPaths::findExecutable(u"gtk-update-icon-cache"_s).isEmpty())
        QSKIP("gtk-update-icon-cache is not installed");
    m_searchPaths = QIcon::themeSearchPaths();
    m_fallbackPaths = QIcon::fallbackSearchPaths();
    m_fallbackTheme = QIcon::fallbackThemeName();
}

void TestIconThemeCaches::cleanupTestCase()
{
    QIcon::setThemeName({});
    QIcon::setThemeSearchPaths(m_searchPaths);
    QIcon::setFallbackSearchPaths(m_fallbackPaths);
    QIcon::setFallbackThemeName(m_fallbackTheme);
}

void TestIconThemeCaches::answersAsQtDoes_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("name");
    // Both columns false means that Qt finds no icon but the caches cannot prove it missing. Both
    // true would be a wrong answer, and no row expects it.
    QTest::addColumn<bool>("qtFinds");
    QTest::addColumn<bool>("cachesLack");

    // The list is captured by value, because the function it returns runs later, in
    // answersAsQtDoes(), when the row's temporaries are gone.
    const auto plain = [](const QStringList& icons) {
        return [icons](const Themes& t) {
            t.make(u"plain"_s, icons);
            t.cache(u"plain"_s);
        };
    };
    QTest::newRow("theme without the icon, cached")
        << Build(plain({u"other"_s})) << u"folder"_s << false << true;
    QTest::newRow("theme with the icon, cached")
        << Build(plain({u"folder"_s})) << u"folder"_s << true << false;
    QTest::newRow("theme without the icon, no cache")
        << Build([](const Themes& t) { t.make(u"plain"_s, {u"other"_s}); }) << u"folder"_s << false
        << false;
    // Cache and theme folder are both set 100 seconds back before the icon is added. The new file
    // changes the time of 16x16/places only, so the theme folder's own time does not give away
    // that the cache is out of date.
    QTest::newRow("icon added after the cache") << Build([](const Themes& t) {
        t.make(u"plain"_s, {u"other"_s});
        t.cache(u"plain"_s);
        Themes::age(t.folder(u"plain"_s) + "/icon-theme.cache"_L1, 100);
        Themes::age(t.folder(u"plain"_s), 100);
        t.addIcon(u"plain"_s, u"folder"_s);
    }) << u"folder"_s << true << false;
    // The icon is indeed missing, but a cache older than its folder is no proof, so the answer
    // stays false.
    QTest::newRow("cache older than its theme folder") << Build([](const Themes& t) {
        t.make(u"plain"_s, {u"other"_s});
        t.cache(u"plain"_s);
        Themes::age(t.folder(u"plain"_s) + "/icon-theme.cache"_L1, 100);
    }) << u"folder"_s << false << false;
    // "plain", cached without the icon, inherits "parent", with `icons`.
    const auto inheriting = [](const QStringList& icons, bool cached) {
        return [icons, cached](const Themes& t) {
            t.make(u"plain"_s, {u"other"_s}, u"parent"_s);
            t.make(u"parent"_s, icons);
            t.cache(u"plain"_s);
            if (cached)
                t.cache(u"parent"_s);
        };
    };
    QTest::newRow("inherited theme with the icon")
        << Build(inheriting({u"folder"_s}, true)) << u"folder"_s << true << false;
    // One theme in the chain without a cache is enough to withhold the answer, even though the
    // cache of "plain" lacks the icon.
    QTest::newRow("inherited theme without a cache")
        << Build(inheriting({u"other"_s}, false)) << u"folder"_s << false << false;
    QTest::newRow("inherited theme without the icon, cached")
        << Build(inheriting({u"other"_s}, true)) << u"folder"_s << false << true;
    // "plain" does not name hicolor as a parent; icon lookup falls back to it anyway, so its cache
    // has to be asked too.
    QTest::newRow("hicolor with the icon") << Build([plain](const Themes& t) {
        plain({u"other"_s})(t);
        t.make(u"hicolor"_s, {u"folder"_s});
        t.cache(u"hicolor"_s);
    }) << u"folder"_s << true << false;
    // "spare" is the name answersAsQtDoes() sets as the fallback theme.
    QTest::newRow("fallback theme with the icon") << Build([plain](const Themes& t) {
        plain({u"other"_s})(t);
        t.make(u"spare"_s, {u"folder"_s});
        t.cache(u"spare"_s);
    }) << u"folder"_s << true << false;
    // A loose file in a fallback folder is part of no theme, so no cache lists it.
    QTest::newRow("fallback folder with the file") << Build([plain](const Themes& t) {
        plain({u"other"_s})(t);
        QImage(16, 16, QImage::Format_ARGB32).save(t.root + "/pixmaps/folder.png"_L1, "png");
    }) << u"folder"_s << true << false;
    // Qt falls back to "folder" for "folder-open", and then names the icon "folder".
    QTest::newRow("only the name before the dash")
        << Build(plain({u"folder"_s})) << u"folder-open"_s << false << false;
    // The cache holds "folder-open" alone; a name that merely starts with the one asked for is no
    // match.
    QTest::newRow("only a longer name")
        << Build(plain({u"folder-open"_s})) << u"folder"_s << false << true;
    QTest::newRow("cache cut short") << Build([plain](const Themes& t) {
        plain({u"folder"_s})(t);
        QFile file(t.folder(u"plain"_s) + "/icon-theme.cache"_L1);
        // Resizing in place makes the cache newer, not older, so its age cannot be the ground for
        // turning it down.
        QVERIFY(file.resize(12));
    }) << u"folder"_s << true << false;
    QTest::newRow("cache of another version") << Build([plain](const Themes& t) {
        plain({u"folder"_s})(t);
        QFile file(t.folder(u"plain"_s) + "/icon-theme.cache"_L1);
        // ReadWrite does not truncate, so just the first two bytes change and the rest of the
        // cache stays intact.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(QByteArray("\0\2", 2)), 2);
    }) << u"folder"_s << true << false;
    // %65 is an escaped "e", so the key reads as Inherits once decoded. Missing it would leave out
    // "parent", which has the icon, and lead to a false "lacking".
    QTest::newRow("inherited theme named in an escaped key") << Build([](const Themes& t) {
        t.make(u"plain"_s, {u"other"_s});
        Themes::write(t.folder(u"plain"_s) + "/index.theme"_L1,
                      "[Icon Theme]\nInh%65rits=parent\nDirectories=16x16/places\n\n"
                      "[16x16/places]\nSize=16\nType=Fixed\n");
        t.make(u"parent"_s, {u"folder"_s});
        t.cache(u"plain"_s);
        t.cache(u"parent"_s);
    }) << u"folder"_s << true << false;
}

// Whatever the themes hold, the caches never say an icon is missing that Qt finds.
void TestIconThemeCaches::answersAsQtDoes()
{
    QFETCH(Build, build);
    QFETCH(QString, name);
    QFETCH(bool, qtFinds);
    QFETCH(bool, cachesLack);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Themes themes{dir.path()};
    QVERIFY(QDir().mkpath(themes.root + "/icons"_L1));
    // Made before build(), because one row saves an image straight into it.
    QVERIFY(QDir().mkpath(themes.root + "/pixmaps"_L1));
    build(themes);
    // A failed check inside Themes returns only from that helper, so the failure has to be asked
    // for here before going on.
    if (QTest::currentTestFailed())
        return;

    QIcon::setThemeSearchPaths({themes.root + "/icons"_L1});
    QIcon::setFallbackSearchPaths({themes.root + "/pixmaps"_L1});
    QIcon::setFallbackThemeName(u"spare"_s);
    QIcon::setThemeName(u"plain"_s);
    // Built after the four settings are in place, since it is given what QIcon reports at this
    // point.
    IconThemeCaches caches({QIcon::themeName(), QIcon::fallbackThemeName(),
                            QIcon::themeSearchPaths(), QIcon::fallbackSearchPaths()});
    const bool lack = caches.lack(name);
    QCOMPARE(QIcon::hasThemeIcon(name), qtFinds);
    QCOMPARE(lack, cachesLack);
}

void TestIconThemeCaches::readsTheInheritedThemes_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<std::optional<QStringList>>("parents");

    using Parents = std::optional<QStringList>;
    QTest::newRow("none") << QByteArray("[Icon Theme]\nName=A\n") << Parents(QStringList());
    // Blanks around the names, the empty item between two commas and the carriage returns are all
    // dropped.
    QTest::newRow("a list") << QByteArray("[Icon Theme]\r\nInherits = one , two,,three\r\n")
                            << Parents({u"one"_s, u"two"_s, u"three"_s});
    // A key spelled with its section in front counts like one under a header, and the names from
    // both lines are joined in file order.
    QTest::newRow("any section, any case")
        << QByteArray("Icon Theme/Inherits=one\n[Other]\ninherits=two\n")
        << Parents({u"one"_s, u"two"_s});
    QTest::newRow("a comment") << QByteArray("[Icon Theme]\n;Inherits=one\n")
                               << Parents(QStringList());
    // The line is split at its first '=', so "one=two" stays whole. The word inside a value, or on
    // a line without '=', names no parent.
    QTest::newRow("other keys, no last line break")
        << QByteArray("[Icon Theme]\nDirectories=apps,Inherits\nInherits\n  InheritS = one=two")
        << Parents(QStringList{u"one=two"_s});
    QTest::newRow("an s before an '=' in a value")
        << QByteArray("[Icon Theme]\nComment=its Inherits=two\nInherits =one\n")
        << Parents(QStringList{u"one"_s});
    // A key and its '=' have to be on the same line; the pieces are not joined across the break.
    QTest::newRow("a key cut by a line break")
        << QByteArray("[Icon Theme]\nInherits\n=one\n \t=two\n") << Parents(QStringList());
    // A percent sign anywhere, even in a comment, gives no answer, although the Inherits line
    // itself is plain.
    QTest::newRow("an escape in a comment")
        << QByteArray("[Icon Theme]\n# 100%\nInherits=one\n") << Parents();
    QTest::newRow("an escaped key") << QByteArray("[Icon Theme]\nInh%65rits=one\n") << Parents();
    QTest::newRow("an escaped section") << QByteArray("[Icon%20Theme]\nName=A\n") << Parents();
    // Quotes and line continuations would need more parsing to read rightly, so they too give
    // std::nullopt and not a guessed list.
    QTest::newRow("a quoted value")
        << QByteArray("[Icon Theme]\nInherits=\"one,two\"\n") << Parents();
    QTest::newRow("a continued line")
        << QByteArray("[Icon Theme]\nInherits=one,\\\ntwo\n") << Parents();
}

void TestIconThemeCaches::readsTheInheritedThemes()
{
    QFETCH(QByteArray, index);
    QFETCH(std::optional<QStringList>, parents);
    QCOMPARE(IconThemeCaches::inheritedThemes(index), parents);
}

// QIcon's theme lookup needs a GUI application, which the guiless variant would not create.
QTEST_MAIN(TestIconThemeCaches)
#include "tst_iconthemecaches.moc"
