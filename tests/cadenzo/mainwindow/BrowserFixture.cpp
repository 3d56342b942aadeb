/*
 * Drives the main window for tests by sending mouse and key events to its lists and controls. The
 * constructor writes the settings, but the window is built only when window() is first called,
 * directly or through dir1(), file1(), chooseDrive() or click(). Files and drive links that it
 * should find while loading must therefore be made before that. The free functions create special
 * files and collect the trimmed texts of a list.
 */
#include "BrowserFixture.h"

#include "support/Controls.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Compares trimmed texts, so callers pass names without the padding an item may carry. The first
// match wins; without one it warns and returns null.
QListWidgetItem* findItem(QListWidget& list, const QString& text)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->text().trimmed() == text)
            return list.item(i);
    qWarning("no item %s", qPrintable(text));
    return nullptr;
}

} // namespace

QStringList itemTexts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text().trimmed());
    return texts;
}

// Returns only the names that could be made, so a caller can match its expectations to them; the
// device, for one, needs root.
QStringList makeSpecialFiles(const QString& folder)
{
    QStringList made;
    const auto at = [&](const char* name) { return QFile::encodeName(folder + u'/') + name; };
    if (::mkfifo(at("pipe.mp3").constData(), 0644) == 0)
        made.append(u"pipe.mp3"_s);
    // The target is relative, so it is resolved inside the folder that holds the link.
    if (::symlink("pipe.mp3", at("to-pipe.mp3").constData()) == 0)
        made.append(u"to-pipe.mp3"_s);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = at("socket.mp3");
    // The strict comparison leaves at least one byte of the zeroed array to end the path. A longer
    // path is skipped, not cut.
    if (size_t(socketPath.size()) < sizeof address.sun_path) {
        std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The name stays in the folder once the socket is closed.
        if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            made.append(u"socket.mp3"_s);
        if (fd >= 0)
            ::close(fd);
    }
    // The null device: reading it blocks nothing, should anything try.
    if (::geteuid() == 0 &&
        ::mknod(at("device.mp3").constData(), S_IFCHR | 0644, makedev(1, 3)) == 0)
        made.append(u"device.mp3"_s);
    return made;
}

BrowserFixture::BrowserFixture()
{
    m_env.writeSettings("[Play]\r\nPlayer=/usr/bin/true\r\nDrive=c\r\n");
}

BrowserFixture::~BrowserFixture()
{
    // Runs before any member is destroyed, so the window goes while the dialogs and the other
    // objects handed to it still exist, whatever their order of declaration.
    m_window.reset();
}

frmCadenzo& BrowserFixture::window()
{
    if (!m_window) {
        m_window = std::make_unique<frmCadenzo>(Services{m_dialogs, m_end}, m_instance);
        m_window->load();
        m_window->show();
    }
    return *m_window;
}

// The link's target is stored with a slash at its end, while the path returned has none.
QString BrowserFixture::makeSlashDrive(char letter) const
{
    const QString target = m_env.root() + u"/drive-"_s + QChar::fromLatin1(letter);
    const QString links = m_env.root() + u"/config/cadenzo/drives"_s;
    QDir().mkpath(target);
    QDir().mkpath(links);
    const QByteArray link = QFile::encodeName(links + u'/' + QChar::fromLatin1(letter));
    if (::symlink(QFile::encodeName(target + u'/').constData(), link.constData()) != 0)
        qWarning("cannot link %s", link.constData());
    return target;
}

QListWidget& BrowserFixture::dir1()
{
    return *control<QListWidget>(window(), "Dir1");
}

QListWidget& BrowserFixture::file1()
{
    return *control<QListWidget>(window(), "File1");
}

void BrowserFixture::chooseDrive(char letter)
{
    QApplication::setKeyboardInputInterval(0); // each letter a search of its own
    QTest::keyClick(control(window(), "Drive1"), letter, {}, 2);
}

bool BrowserFixture::openFolder(const QString& name)
{
    QListWidget& dirs = dir1();
    QListWidgetItem* item = nullptr;
    // The parent is taken to be the row just above the current one. On the first row, or with no
    // current row, there is none and the call returns false.
    if (name == u".."_s)
        item = dirs.currentRow() > 0 ? dirs.item(dirs.currentRow() - 1) : nullptr;
    else
        item = findItem(dirs, name);
    if (!item)
        return false;
    // A double-click as the system delivers it: a click, then the double-click.
    const QPoint at = dirs.visualItemRect(item).center();
    QTest::mouseClick(dirs.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(dirs.viewport(), Qt::LeftButton, {}, at);
    return true;
}

bool BrowserFixture::clickFile(const QString& name)
{
    QListWidgetItem* item = findItem(file1(), name);
    if (!item)
        return false;
    // An item outside the visible part has a rectangle outside the viewport, and the click would
    // miss it.
    file1().scrollToItem(item);
    QTest::mouseClick(file1().viewport(), Qt::LeftButton, {},
                      file1().visualItemRect(item).center());
    return true;
}

bool BrowserFixture::doubleClickFile(const QString& name)
{
    if (!clickFile(name))
        return false;
    // clickFile reports only success, so the item is looked up again, and its position is taken
    // after any scrolling.
    QListWidgetItem* item = findItem(file1(), name);
    QTest::mouseDClick(file1().viewport(), Qt::LeftButton, {},
                       file1().visualItemRect(item).center());
    return true;
}

void BrowserFixture::click(const char* button)
{
    ::click(window(), button);
}

QStringList BrowserFixture::fileTexts()
{
    return itemTexts(file1());
}

QStringList BrowserFixture::dirTexts()
{
    return itemTexts(dir1());
}
