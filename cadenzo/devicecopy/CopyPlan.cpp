/*
 * Turns playlist entries into a plan for a device copy, and a plan into the text of the playlist
 * that goes with it. planCopy() sorts the entries into songs, streams and entries left out, with
 * one song per distinct path, and has nameSongs() name the songs only once all are known, since
 * the names depend on the whole set. copyListText() then follows songOfRow from row to song, so
 * rows and songs must keep their order between the two calls. Files are looked at through the
 * `look` handed in.
 */
#include "devicecopy/CopyPlan.h"

#include "devicecopy/FatName.h"
#include "files/PathConversion.h"
#include "files/PlaylistFile.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <cerrno>

namespace {

// EISDIR and EINVAL get words about the entry, as the general text for EINVAL would speak of an
// argument the user never gave.
QString reasonOf(int error)
{
    if (error == EISDIR)
        return QCoreApplication::translate("DeviceCopy", "it is a folder");
    if (error == EINVAL)
        return QCoreApplication::translate("DeviceCopy", "it is no ordinary file");
    return QString::fromStdString(fileio::errorText(error));
}

// How many leading folders every song's path shares.
qsizetype sharedFolders(const QList<QList<QByteArray>>& paths)
{
    if (paths.isEmpty())
        return 0;
    // The last part is the file's own name and does not count. A first path without parts gives -1
    // here, which the first round below turns into 0.
    qsizetype shared = paths.first().size() - 1;
    for (const QList<QByteArray>& parts : paths) {
        qsizetype same = 0;
        // The count can only shrink: with music/a/x.mp3 and music/b/y.mp3 it goes from 2 to 1, and
        // a and b stay as folders in the target.
        while (same < shared && same < parts.size() - 1 && parts.at(same) == paths.first().at(same))
            ++same;
        shared = same;
    }
    return shared;
}

// Hands out names below the target that no two files share when letter case
// does not count, as on FAT: a folder keeps the spelling it was first given,
// and a file whose name is taken gets " (2)", " (3)", … before its extension.
class NameBook {
public:
    void reserve(const QByteArray& name) { m_taken.insert(fatNameKey(name)); }

    QByteArray place(const QList<QByteArray>& folders, const QByteArray& file)
    {
        QByteArray path;
        for (const QByteArray& folder : folders)
            path = placeFolder(path, folder);
        return freeName(path, file);
    }

private:
    static QByteArray joined(const QByteArray& folder, const QByteArray& name)
    {
        return folder.isEmpty() ? name : folder + '/' + name;
    }

    QByteArray freeName(const QByteArray& folder, const QByteArray& name)
    {
        // The name as it is comes first, then numbers from 2 on. The whole path is the key, so
        // equal names in different folders do not clash.
        for (int n = 1;; ++n) {
            const QByteArray path = joined(folder, n == 1 ? name : numberedName(name, n));
            const QString key = fatNameKey(path);
            if (!m_taken.contains(key)) {
                m_taken.insert(key);
                return path;
            }
        }
    }

    // Looks the folder up by the path asked for, not the one given. Where a file already took
    // "Rock", the folder becomes "Rock (2)", and later songs from "Rock" or "ROCK" find that same
    // folder instead of getting a "(3)".
    QByteArray placeFolder(const QByteArray& parent, const QByteArray& folder)
    {
        const QString key = fatNameKey(joined(parent, folder));
        if (const auto known = m_folders.constFind(key); known != m_folders.cend())
            return *known;
        const QByteArray path = freeName(parent, folder);
        m_folders.insert(key, path);
        return path;
    }

    QSet<QString> m_taken;
    QHash<QString, QByteArray> m_folders;
};

QByteArray numberPrefix(qsizetype number, qsizetype count)
{
    // Three digits at least, more for over 999 songs, so that sorting by name keeps the list's
    // order: song 7 of 1200 is led by "0007 ".
    const qsizetype width = std::max<qsizetype>(3, QByteArray::number(count).size());
    return QByteArray::number(number).rightJustified(width, '0') + ' ';
}

void nameSongs(CopyPlan& plan, const CopyChoices& choices)
{
    NameBook book;
    // Reserved before any song is placed, so a song of the playlist's name gets the number, not
    // the playlist.
    book.reserve(plan.listName);
    QList<QList<QByteArray>> paths;
    paths.reserve(plan.songs.size());
    for (const PlannedSong& song : std::as_const(plan.songs))
        paths.append(pathParts(song.source));
    const qsizetype shared = choices.layout == CopyLayout::KeepFolders ? sharedFolders(paths) : 0;
    for (qsizetype i = 0; i < plan.songs.size(); ++i) {
        const QList<QByteArray>& parts = paths.at(i);
        const QByteArray file = parts.isEmpty() ? QByteArray("_") : parts.last();
        if (choices.layout == CopyLayout::Numbered) {
            // Counts planned songs, not rows, so repeated and left-out entries leave no gaps.
            plan.songs[i].name =
                book.place({}, fatSafeName(numberPrefix(i + 1, plan.songs.size()) + file));
            continue;
        }
        QList<QByteArray> folders;
        for (qsizetype f = shared; f < parts.size() - 1; ++f)
            folders.append(fatSafeName(parts.at(f)));
        plan.songs[i].name = book.place(folders, fatSafeName(file));
    }
}

QByteArray listFileName(const CopyChoices& choices)
{
    QString name = choices.listName.trimmed();
    if (name.isEmpty())
        name = QCoreApplication::translate("DeviceCopy", "Playlist");
    return fatSafeName(name.toUtf8() + listExtension(choices.format));
}

} // namespace

std::optional<fileio::FileFacts> lookAtSource(const QByteArray& path, int& error)
{
    return fileio::regularFileFacts(stdBytes(path), error);
}

CopyPlan planCopy(const QList<PlaylistEntry>& entries, const EntryFiles& files,
                  const CopyChoices& choices, const SourceLook& look)
{
    CopyPlan plan;
    plan.listName = listFileName(choices);
    // Each pass of the loop below appends exactly one value to songOfRow, which keeps its index
    // equal to the row.
    plan.songOfRow.reserve(entries.size());
    const auto isFile = [&look](const QByteArray& path) {
        int error = 0;
        return look(path, error).has_value();
    };
    QHash<QByteArray, int> bySource;
    for (qsizetype row = 0; row < entries.size(); ++row) {
        const QByteArray& text = entries.at(row).text();
        const EntryTarget target = files.target(text).found(isFile);
        const auto leaveOut = [&](const QString& reason) {
            plan.leftOut.append({int(row), text, reason});
            plan.songOfRow.append(CopyPlan::kLeftOut);
        };
        if (target.kind == EntryTarget::Kind::Stream) {
            // Not through leaveOut(), which would mark the row kLeftOut and drop the stream from
            // the playlist.
            plan.leftOut.append(
                {int(row), text,
                 QCoreApplication::translate("DeviceCopy", "a stream, no file: kept in the list")});
            plan.songOfRow.append(CopyPlan::kStream);
            continue;
        }
        if (target.kind == EntryTarget::Kind::Nothing) {
            leaveOut(
                QCoreApplication::translate("DeviceCopy", "it names no file on this computer"));
            continue;
        }
        // A file that failed its look is not remembered here, so each row naming it is reported.
        if (const auto known = bySource.constFind(target.path); known != bySource.cend()) {
            plan.songOfRow.append(*known);
            continue;
        }
        int error = 0;
        const std::optional<fileio::FileFacts> facts = look(target.path, error);
        if (!facts) {
            leaveOut(reasonOf(error));
            continue;
        }
        bySource.insert(target.path, int(plan.songs.size()));
        plan.songOfRow.append(int(plan.songs.size()));
        plan.songs.append({target.path, {}, *facts, int(row)});
    }
    nameSongs(plan, choices);
    return plan;
}

QByteArray copyListText(const CopyPlan& plan, const QList<PlaylistEntry>& entries,
                        const QList<SongInfo>& songInfo, const CopyChoices& choices)
{
    PlaylistContents contents;
    for (qsizetype row = 0; row < plan.songOfRow.size() && row < entries.size(); ++row) {
        const int song = plan.songOfRow.at(row);
        if (song == CopyPlan::kStream) {
            const PlaylistEntry& entry = entries.at(row);
            contents.entries.append(choices.extinf ? PlaylistEntry(entry.text(), {}, entry.info())
                                                   : entry.text());
        } else if (song >= 0) {
            // The plan keeps '/' in its names; only this copy gets the chosen separator.
            QByteArray name = plan.songs.at(song).name;
            name.replace('/', choices.separator);
            contents.entries.append(choices.extinf ? PlaylistEntry(name, {}, songInfo.value(song))
                                                   : PlaylistEntry(name));
        }
    }
    return choices.format == CopyListFormat::PLS ? encodePls(contents) : encodeM3u(contents);
}
