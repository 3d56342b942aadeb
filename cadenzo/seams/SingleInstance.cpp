#include "seams/SingleInstance.h"

#include "fileio/Descriptor.h"
#include "fileio/InstanceLock.h"
#include "fileio/Paths.h"
#include "fileio/Result.h"
#include "files/PathConversion.h"
#include "text/ShownText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QString errorText(int error)
{
    return QString::fromStdString(fileio::errorText(error));
}

// A relative runtime folder would put the lock in whatever folder cadenzo starts in.
QByteArray runtimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return runtime.startsWith('/') ? runtime : QByteArray();
}

QByteArray temporaryFolder()
{
    const QByteArray temporary = qgetenv("TMPDIR");
    return temporary.startsWith('/') ? temporary : QByteArrayLiteral("/tmp");
}

QString notRegular(mode_t mode)
{
    if (S_ISLNK(mode))
        return SingleInstance::tr("It is a link, not a regular file");
    if (S_ISDIR(mode))
        return SingleInstance::tr("It is a folder, not a regular file");
    if (S_ISFIFO(mode))
        return SingleInstance::tr("It is a FIFO, not a regular file");
    if (S_ISSOCK(mode))
        return SingleInstance::tr("It is a socket, not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return SingleInstance::tr("It is a device, not a regular file");
    return SingleInstance::tr("It is not a regular file");
}

QByteArray nameOf(const QByteArray& path)
{
    return path.sliced(path.lastIndexOf('/') + 1);
}

} // namespace

SingleInstance::SingleInstance()
    : m_path(defaultLockPath())
    , m_inPrivateFolder(!privateFolder().isEmpty())
{
}

SingleInstance::SingleInstance(const QString& lockPath)
    : m_path(lockPath)
{
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::acquire()
{
    m_heldElsewhere = false;
    m_failure.clear();
    if (m_fd >= 0)
        return true;
    const QByteArray path = pathBytes(m_path);
    if (!m_inPrivateFolder)
        return lockIn(AT_FDCWD, path);
    const fileio::UniqueFd folder(openPrivateFolder(qtBytes(fileio::folderOf(stdBytes(path)))));
    return folder.get() >= 0 && lockIn(folder.get(), nameOf(path));
}

// The file is never removed: a process that has it open may be about to lock it,
// and would then hold a lock on a name no one else sees.
void SingleInstance::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QString SingleInstance::defaultLockPath()
{
    const QByteArray runtime = runtimeFolder();
    const QString folder = runtime.isEmpty() ? privateFolder() : qtPath(runtime);
    return folder + u"/cadenzo.lock"_s;
}

QString SingleInstance::privateFolder()
{
    if (!runtimeFolder().isEmpty())
        return {};
    return qtPath(temporaryFolder() + "/cadenzo-" + QByteArray::number(::geteuid()));
}

// The shared temporary folder is open to every user: the lock's folder there is
// made by this user, for this user alone, and any other found in its place is refused.
int SingleInstance::openPrivateFolder(const QByteArray& folder)
{
    using Refusal = fileio::PrivateFolder::Refusal;
    fileio::PrivateFolder opened = fileio::openPrivateFolder(stdBytes(folder));
    if (opened.error) {
        fail(errorText(opened.error));
        return -1;
    }
    QString refusal;
    if (opened.refusal == Refusal::Link)
        refusal = tr("The folder %1 is a link");
    else if (opened.refusal == Refusal::OtherOwner)
        refusal = tr("The folder %1 belongs to another user");
    else if (opened.refusal == Refusal::OthersMayWrite)
        refusal = tr("Other users may write in the folder %1");
    if (refusal.isEmpty())
        return opened.fd.release();
    fail(refusal.arg(shownText(folder, kWholeText)));
    return -1;
}

bool SingleInstance::lockIn(int folder, const QByteArray& name)
{
    fileio::FileLock lock = fileio::lockFile(folder, stdBytes(name));
    m_heldElsewhere = lock.heldElsewhere;
    if (lock.notRegular)
        fail(notRegular(*lock.notRegular));
    else if (lock.error)
        fail(errorText(lock.error));
    if (!lock.fd.isOpen())
        return false;
    m_fd = lock.fd.release();
    return true;
}

void SingleInstance::fail(const QString& why)
{
    m_failure = why;
}
