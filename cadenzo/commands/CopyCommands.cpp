/*
 * Runs one copy of the playlist to a folder as a chain of signals. The user's choices start a
 * survey, its end leads to the questions about clashing files and then to the copy itself, and the
 * copy's end leads to a summary. The held copy object is the shared state: while it is set, a copy
 * is under way and another request is ignored. Refusal, cancelling and completion each release it,
 * which also unlocks the list and hides the progress, and then announce the end.
 */
#include "commands/CopyCommands.h"

#include "commands/CommandContext.h"
#include "commands/DeviceCopyView.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistDocument.h"
#include "seams/Dialogs.h"
#include "text/ShownText.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// A summary names this many songs not copied at most, then counts the rest.
constexpr qsizetype kNamedLeftOut = 20;

QString sizeText(quint64 bytes)
{
    return QLocale().formattedDataSize(qint64(bytes));
}

QString songsText(qsizetype count)
{
    return count == 1 ? CopyCommands::tr("1 song") : CopyCommands::tr("%1 songs").arg(count);
}

QString entriesText(qsizetype count)
{
    return count == 1 ? CopyCommands::tr("1 entry") : CopyCommands::tr("%1 entries").arg(count);
}

// "/lists/Road.trip.m3u" gives "Road.trip"; a name whose only dot comes first, such as ".m3u", is
// kept whole.
QString listNameOf(const QByteArray& playlistPath)
{
    const QByteArray name = playlistPath.mid(playlistPath.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return QString::fromUtf8(dot > 0 ? name.left(dot) : name);
}

} // namespace

CopyCommands::CopyCommands(CommandContext& context, DeviceCopyView& view, CopySystem system)
    : m_context(context)
    , m_view(view)
    , m_system(std::move(system))
{
}

CopyCommands::~CopyCommands() = default;

void CopyCommands::copyListTo()
{
    if (m_copy)
        return;
    if (m_context.playlist.isEmpty()) {
        showMessage(m_context.dialogs, tr("The playlist is empty: there is nothing to copy."),
                    MessageIcon::Exclamation);
        return;
    }
    // The last accepted choices are offered again, but the name of the current playlist file
    // replaces the old list name; "Playlist" is used only when neither gives one.
    CopyChoices start = m_last;
    if (const QByteArray& path = m_context.document.currentPlaylistPath; !path.isEmpty())
        start.listName = listNameOf(path);
    if (start.listName.isEmpty())
        start.listName = tr("Playlist");
    const std::optional<CopyChoices> choices = m_view.askChoices(start);
    if (!choices)
        return;
    m_last = *choices;

    m_copy = std::make_unique<DeviceCopy>(m_context.playlist.contents().entries,
                                          m_context.playlist.entryFiles(), *choices, m_system);
    // Connected before the survey starts, so that no signal is missed, however early it comes.
    connect(m_copy.get(), &DeviceCopy::surveyed, this, &CopyCommands::startCopyAfterSurvey);
    connect(m_copy.get(), &DeviceCopy::progressed, this, &CopyCommands::showProgress);
    connect(m_copy.get(), &DeviceCopy::finished, this, &CopyCommands::sayWhatWasCopied);
    m_view.setListLocked(true);
    // The cancel callback keeps a plain pointer and does not own the copy, so releaseCopy hides
    // the progress before it lets the object go.
    DeviceCopy* copy = m_copy.get();
    m_view.showProgress([copy] { copy->cancel(); });
    m_copy->startSurvey();
}

void CopyCommands::startCopyAfterSurvey()
{
    if (!m_copy->refusal().isEmpty()) {
        // Taken out first, because m_copy is null once releaseCopy returns.
        const QString refusal = m_copy->refusal();
        releaseCopy();
        showMessage(m_context.dialogs, refusal, MessageIcon::Exclamation);
        emit copyEnded();
        return;
    }
    // Cancelled while the songs were looked at: nothing was copied, nothing to say.
    if (m_copy->isCancelled() || !askAboutClashes() || m_copy->isCancelled()) {
        releaseCopy();
        emit copyEnded();
        return;
    }
    m_view.setTotals(m_copy->songsToCopy(), m_copy->bytesToCopy());
    // The clock starts only now, so the time spent on the survey and on the user's answers does
    // not distort the estimate of the time left.
    m_clock.start();
    m_copy->startCopy();
}

// False stops the whole copy, and with no clashes the answer is true at once. The caller looks at
// isCancelled again afterwards, since a cancel may arrive while a question is open.
bool CopyCommands::askAboutClashes()
{
    const QList<DeviceCopy::Clash>& clashes = m_copy->clashes();
    for (qsizetype i = 0; i < clashes.size(); ++i) {
        const QString text =
            tr("The target already holds a different file \"%1\".\n\nReplace it? Yes replaces "
               "it; No keeps it and puts the copy beside it under another name; Cancel stops "
               "the copy.")
                .arg(shownText(clashes.at(i).name));
        const Answer answer = showMessage(m_context.dialogs, text, MessageIcon::Exclamation,
                                          MessageButtons::YesNoCancel);
        // Anything but Yes or No counts as Cancel, so a question left unanswered never replaces a
        // file.
        if (answer != Answer::Yes && answer != Answer::No)
            return false;
        m_copy->replaceClash(int(i), answer == Answer::Yes);
    }
    return true;
}

void CopyCommands::showProgress(int songsDone, quint64 bytesDone)
{
    // A released copy lives on until its deferred deletion and could still report progress; by
    // then m_copy is null.
    if (!m_copy)
        return;
    const quint64 total = m_copy->bytesToCopy();
    const qint64 elapsed = m_clock.elapsed();
    int secondsLeft = -1;
    // Assumes the rest runs at the average speed so far: 50 MB of 200 MB in 2,000 ms gives 2000 x
    // 150 / 50 / 1000 = 6 seconds. Until half a second has passed the value stays -1, for no
    // estimate. The last check keeps the unsigned subtraction from wrapping when more bytes were
    // copied than the survey counted.
    if (bytesDone > 0 && elapsed > 500 && total >= bytesDone)
        secondsLeft = int(double(elapsed) * double(total - bytesDone) / double(bytesDone) / 1000.0);
    m_view.setProgress(songsDone, bytesDone, secondsLeft);
}

void CopyCommands::sayWhatWasCopied()
{
    // The text and the icon's choice both read the report, which belongs to the copy, so they are
    // settled before the release. The message comes after it, when the list is already unlocked.
    const QString text = summary();
    const CopyReport& report = m_copy->report();
    const bool whole = report.notCopied.isEmpty() && report.listFailure.isEmpty();
    releaseCopy();
    showMessage(m_context.dialogs, text,
                whole ? MessageIcon::Information : MessageIcon::Exclamation);
    emit copyEnded();
}

// Needs a copy to be held, and so must run once per copy. Ownership is given up at once, which
// leaves m_copy null and allows a new copy to start before the old object is deleted.
void CopyCommands::releaseCopy()
{
    m_view.hideProgress();
    m_view.setListLocked(false);
    // The copy's own signal may be on its way out: the object goes once it is home.
    m_copy.release()->deleteLater();
}

QString CopyCommands::summary() const
{
    const CopyReport& report = m_copy->report();
    QStringList lines;
    lines << tr("Copied to \"%1\": %2, %3.")
                 .arg(shownText(m_last.target), songsText(report.copied),
                      sizeText(report.copiedBytes));
    if (report.unchanged > 0)
        lines << tr("Already there and unchanged, not copied again: %1.")
                     .arg(songsText(report.unchanged));
    if (report.cancelled)
        lines << tr("The copy was cancelled: every file in the target is whole, and no playlist "
                    "was written.");
    if (!report.listName.isEmpty())
        lines << tr("The playlist: \"%1\".").arg(shownText(report.listName));
    if (!report.listFailure.isEmpty())
        lines << report.listFailure;
    if (!report.notCopied.isEmpty()) {
        lines << QString() << tr("Not copied: %1.").arg(entriesText(report.notCopied.size()));
        // With 23 entries not copied, 20 are named with their reasons and the last line counts 3
        // more.
        for (qsizetype i = 0; i < report.notCopied.size() && i < kNamedLeftOut; ++i) {
            const LeftOut& left = report.notCopied.at(i);
            lines << u"%1: %2"_s.arg(shownText(left.entry, kShownLength, LineBreaks::Escaped),
                                     left.reason);
        }
        if (report.notCopied.size() > kNamedLeftOut)
            lines << tr("… and %1 more.").arg(report.notCopied.size() - kNamedLeftOut);
    }
    return lines.join(u'\n');
}
