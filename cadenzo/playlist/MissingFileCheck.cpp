/*
 * Asks for a look at the playlist's files and brings what was found back as missing marks.
 * Inserted rows, a model reset or checkAll lead through askSoon to one queued ask, which gives the
 * request the next number and passes it to the lookout. Findings come back as a queued call to
 * findingsWaiting, and takeFindings hands them to the playlist. The numbers in m_asked and
 * m_caughtUp tell whether a request is still open.
 */
#include "playlist/MissingFileCheck.h"

#include "playlist/FileLookout.h"
#include "playlist/Playlist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

MissingFileCheck::MissingFileCheck(Playlist& playlist, QObject* parent)
    : MissingFileCheck(playlist, defaultHelper(), nullptr, parent)
{
}

MissingFileCheck::MissingFileCheck(Playlist& playlist, const QString& helper, QObject* parent)
    : MissingFileCheck(playlist, helper, nullptr, parent)
{
}

MissingFileCheck::MissingFileCheck(Playlist& playlist, std::shared_ptr<Probe> probe,
                                   QObject* parent)
    : MissingFileCheck(playlist, QString(), std::move(probe), parent)
{
}

MissingFileCheck::MissingFileCheck(Playlist& playlist, const QString& helper,
                                   std::shared_ptr<Probe> probe, QObject* parent)
    : QObject(parent)
    , m_playlist(playlist)
    , m_helper(helper)
    , m_probe(std::move(probe))
{
    // takeFindings starts this pause; findings that arrive while it runs are only noted, then
    // taken together when it ends.
    m_marksPause.setSingleShot(true);
    m_marksPause.setInterval(kMarksEvery);
    connect(&m_marksPause, &QTimer::timeout, this, [this] {
        if (std::exchange(m_findingsWaiting, false))
            takeFindings();
    });
    // Rows that move or go bring no file that was not looked at.
    connect(&playlist, &Playlist::rowsInserted, this, &MissingFileCheck::askSoon);
    connect(&playlist, &Playlist::modelReset, this, &MissingFileCheck::askSoon);
}

MissingFileCheck::~MissingFileCheck()
{
    // There is no lookout to end if the playlist never held an entry.
    if (m_lookout)
        m_lookout->finish(std::chrono::steady_clock::now() + kEndWait);
}

QString MissingFileCheck::defaultHelper()
{
    return helperFor(QCoreApplication::applicationDirPath());
}

QString MissingFileCheck::helperFor(const QString& programFolder)
{
    for (const QString& folder :
         {programFolder,
          programFolder + u"/"_s + QStringLiteral(CADENZO_HELPER_DIR_FROM_PROGRAM)}) {
        const QString helper = QDir::cleanPath(folder + u"/cadenzo-look"_s);
        // A folder can count as executable too, so the name alone must not match one.
        if (QFileInfo(helper).isExecutable() && !QFileInfo(helper).isDir())
            return helper;
    }
    return {};
}

void MissingFileCheck::checkAll()
{
    // Kept until ask hands it on, so it also counts for an ask that is already queued.
    m_again = true;
    askSoon();
}

bool MissingFileCheck::isBusy() const
{
    return m_askDue || m_caughtUp != m_asked;
}

// Later, so that the entries one command adds go to the lookout together.
void MissingFileCheck::askSoon()
{
    if (std::exchange(m_askDue, true))
        return;
    QMetaObject::invokeMethod(this, &MissingFileCheck::ask, Qt::QueuedConnection);
}

void MissingFileCheck::ask()
{
    // Cleared before the entries are read: a row inserted after this queues another ask.
    m_askDue = false;
    ++m_asked;
    // The lookout, its thread and its reading of the mount table wait for the
    // first entry: most starts show an empty list.
    if (!m_lookout && m_playlist.entries().isEmpty()) {
        m_again = false;
        m_caughtUp = m_asked;
        emit checked();
        return;
    }
    // Made once, so the probe can be moved out; later requests go to the same lookout.
    if (!m_lookout)
        m_lookout = std::make_unique<FileLookout>(m_helper, std::move(m_probe), [this] {
            QMetaObject::invokeMethod(this, &MissingFileCheck::findingsWaiting,
                                      Qt::QueuedConnection);
        });
    // A copy that shares the playlist's bytes: the lookout makes files of them.
    m_lookout->look(m_playlist.entries(), m_playlist.entryFiles(), std::exchange(m_again, false),
                    m_asked);
}

void MissingFileCheck::findingsWaiting()
{
    m_lookout->handOver();
    if (m_marksPause.isActive())
        m_findingsWaiting = true;
    else
        takeFindings();
}

void MissingFileCheck::takeFindings()
{
    m_marksPause.start();
    FileLookout::Findings findings = m_lookout->take();
    if (!findings.changed.isEmpty())
        m_playlist.setMissing(findings.changed, findings.missing, false);
    // With request 3 asked and 2 caught up, isBusy stays true and checked is not sent. The larger
    // number is kept because findings may carry 0 there.
    m_caughtUp = std::max(m_caughtUp, findings.caughtUp);
    if (findings.caughtUp != 0 && m_caughtUp == m_asked && !m_askDue)
        emit checked();
}
