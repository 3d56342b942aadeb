/*
 * Runs the loading, saving, clearing and scanning of a playlist as a document, asking about
 * unsaved songs before they are given up. A load passes from the questions through the file dialog
 * and the read to the playlist, the document record and the window title; a save respells the
 * entries for the target folder, then writes them. The steps share the context's playlist and
 * document, whose loadedFromFile and modifiedSinceLoad decide what is asked and whether a save
 * goes straight back to the loaded file.
 */
#include "commands/DocumentCommands.h"

#include "commands/AbsolutePaths.h"
#include "commands/AppendPaths.h"
#include "commands/CommandContext.h"
#include "commands/DriveScan.h"
#include "commands/EntryRebase.h"
#include "commands/FileMessages.h"
#include "commands/LineBreakPaths.h"
#include "commands/NamedPlaylist.h"
#include "commands/PlaylistLimit.h"
#include "commands/PlaylistName.h"
#include "commands/WindowTitle.h"
#include "fileio/FileStatus.h"
#include "files/PathConversion.h"
#include "files/ResultText.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistDocument.h"
#include "seams/Dialogs.h"

namespace {

Answer askYesNoCancel(Dialogs& dialogs, const QString& question)
{
    return showMessage(dialogs, question, MessageIcon::None, MessageButtons::YesNoCancel);
}

} // namespace

DocumentCommands::DocumentCommands(CommandContext& context)
    : m_context(context)
    , m_fileDialog(context.dialogs)
{
}

DocumentCommands::SaveOutcome DocumentCommands::save()
{
    if (m_context.playlist.isEmpty()) {
        showMessage(m_context.dialogs, tr("No Songs Selected to Save"), MessageIcon::Exclamation);
        return SaveOutcome::NothingToSave;
    }
    // Checked before the file dialog, so the user is not asked for a name when the entries cannot
    // be written as they stand.
    if (!mayWritePlaylist(m_context.dialogs, m_context.playlist.entries()))
        return SaveOutcome::Failed;
    const std::optional<ChosenPlaylistFile> chosen = m_fileDialog.chooseToSave();
    // The two outcomes differ for callers: a refused choice stops the command that asked for the
    // save, a cancelled one does not.
    if (!chosen)
        return m_fileDialog.refused() ? SaveOutcome::Failed : SaveOutcome::Cancelled;
    // Rewritten from another folder, an entry may name a folder whose name holds a line break.
    const QList<QByteArray> entries = entriesFor(chosen->path, chosen->paths);
    if (!mayWritePlaylist(m_context.dialogs, entries))
        return SaveOutcome::Failed;
    const fileio::Result written =
        writePlaylist(chosen->format, chosen->path, m_context.playlist.contentsWith(entries));
    if (!written) {
        sayWriteFailed(m_context.dialogs, chosen->path, resultText(written));
        return SaveOutcome::Failed;
    }
    m_fileDialog.usedFolder(absoluteFolderOf(chosen->path));
    m_context.title.setTitle(documentTitle(chosen->fileTitle));
    takeSavedFile(*chosen);
    return SaveOutcome::Saved;
}

// Saved over the file it was loaded from, by any name of it: that file holds the
// list as it stands, in the format just written, and a write-back keeps that format.
void DocumentCommands::takeSavedFile(const ChosenPlaylistFile& saved)
{
    PlaylistDocument& document = m_context.document;
    // After a save to some other file the document keeps its path, format and modified flag, so a
    // later write-back still goes to the file it was loaded from.
    if (!document.loadedFromFile ||
        !fileio::isSameFile(stdBytes(saved.path), stdBytes(document.currentPlaylistPath)))
        return;
    document.modifiedSinceLoad = false;
    document.currentPlaylistFormat = saved.format;
    document.currentPlaylistPaths = saved.paths;
    m_context.playlist.markClean();
}

void DocumentCommands::clear()
{
    if (m_context.playlist.isEmpty()) {
        showMessage(m_context.dialogs, tr("List is Already Empty"), MessageIcon::Information);
        return;
    }
    // Such a list is still held by its file, so it goes without a question; an untitled list with
    // entries is always asked about.
    const bool loadedUnchanged =
        m_context.document.loadedFromFile && !m_context.document.modifiedSinceLoad;
    if (loadedUnchanged || askSaveBeforeDiscarding())
        emptyToUntitled();
}

void DocumentCommands::scan()
{
    const PlaylistDocument& document = m_context.document;
    // Covers an emptied list too: one loaded and then emptied counts as changed and falls through
    // to the question below.
    if (document.loadedFromFile && !document.modifiedSinceLoad) {
        scanToUntitled();
        return;
    }
    // An untitled empty list: nothing to lose, and the title names what it named.
    if (!document.loadedFromFile && m_context.playlist.isEmpty()) {
        scanSelectedDrive();
        return;
    }
    if (askSaveBeforeDiscarding())
        scanToUntitled();
}

void DocumentCommands::load()
{
    if (!mayReplaceList())
        return;
    // The list is empty by now, cleared or empty from the start, so a cancelled dialog has to end
    // untitled rather than leave the document naming the old file.
    const std::optional<OpenedFile> opened = LoadPlaylistFile();
    if (opened)
        takeOpenedFile(*opened);
    else
        becomeUntitled();
}

void DocumentCommands::loadFile(const ChosenPlaylistFile& file)
{
    if (mayReplaceList())
        takeOpenedFile(readFile(file));
}

bool DocumentCommands::mayReplaceList()
{
    if (!m_context.playlist.isEmpty()) {
        const Answer answer = askSaveBeforeReplacing();
        // Only Failed stops the load. Yes followed by a cancelled file dialog gives Cancelled, and
        // the list is cleared all the same.
        if (answer == Answer::Cancel || (answer == Answer::Yes && save() == SaveOutcome::Failed))
            return false;
        m_context.playlist.clear();
    } else if (loadedAndChanged()) {
        const Answer answer = askSaveEmptiedList();
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes)
            save(); // the list is empty: it only says so
    }
    return true;
}

std::optional<DocumentCommands::OpenedFile> DocumentCommands::LoadPlaylistFile()
{
    std::optional<ChosenPlaylistFile> chosen = m_fileDialog.chooseToLoad();
    if (!chosen)
        return std::nullopt;
    return readFile(std::move(*chosen));
}

DocumentCommands::OpenedFile DocumentCommands::readFile(ChosenPlaylistFile file)
{
    OpenedFile opened{std::move(file), {}, {}};
    // `file` has been moved from, so the format and path are taken from opened.file; the entries
    // land in opened.contents and the outcome in opened.read.
    opened.read = readPlaylist(opened.file.format, opened.file.path, opened.contents);
    return opened;
}

// A file not read whole leaves the list untitled, so no write-back can ever
// replace it with the part that was read.
void DocumentCommands::takeOpenedFile(const OpenedFile& opened)
{
    if (!opened.read) {
        sayReadFailed(m_context.dialogs, opened.file.path, resultText(opened.read));
        becomeUntitled();
        return;
    }
    // Named from the root, so it holds wherever the program's current folder goes later.
    const QByteArray folder = absoluteFolderOf(opened.file.path);
    m_fileDialog.usedFolder(folder);
    // The folder goes in with the contents because relative entries are resolved from it, here and
    // when they are respelled for a save.
    m_context.playlist.setContents(opened.contents, folder);
    // The entries already set stay in the list; only the document and the title are reset.
    if (opened.read.full) {
        sayPlaylistFull(m_context.dialogs);
        becomeUntitled();
        return;
    }
    PlaylistDocument& document = m_context.document;
    document.loadedFromFile = true;
    document.modifiedSinceLoad = false;
    document.currentPlaylistPath = opened.file.path;
    document.currentPlaylistFormat = opened.file.format;
    // Worked out from the playlist, so it has to follow setContents. Relative entries alone give
    // Relative; one full path to a file on the playlist folder's drive makes it Full.
    document.currentPlaylistPaths =
        pathsOf(m_context.playlist.entries(), m_context.playlist.entryFiles());
    m_context.title.setTitle(documentTitle(opened.file.fileTitle));
}

bool DocumentCommands::writeBack()
{
    const PlaylistDocument& document = m_context.document;
    const QList<QByteArray> entries =
        entriesFor(document.currentPlaylistPath, document.currentPlaylistPaths);
    // Checks the respelled entries, as those are what reaches the file.
    if (!mayWritePlaylist(m_context.dialogs, entries))
        return false;
    const fileio::Result written =
        writePlaylist(document.currentPlaylistFormat, document.currentPlaylistPath,
                      m_context.playlist.contentsWith(entries));
    if (!written)
        sayWriteFailed(m_context.dialogs, document.currentPlaylistPath, resultText(written));
    // False makes Clear or Scan stop with the list still in place.
    return bool(written);
}

QList<QByteArray> DocumentCommands::entriesFor(const QByteArray& file, PlaylistPaths paths) const
{
    const Playlist& playlist = m_context.playlist;
    // The playlist itself is not changed; the result has one entry for each of its own, in order.
    // With no links and one drive, "a.mp3" in a list from /music, written to /music/lists, becomes
    // "../a.mp3".
    return rebasedEntries(playlist.entries(), playlist.entryFiles(), absoluteFolderOf(file), paths);
}

bool DocumentCommands::askSaveBeforeDiscarding()
{
    const Answer answer = askYesNoCancel(
        m_context.dialogs, tr("There are Selected songs in the List, Do You want to Save it ?"));
    // The save runs only on Yes; Cancel gives false without touching anything.
    return answer == Answer::No || (answer == Answer::Yes && saveBeforeDiscarding());
}

Answer DocumentCommands::askSaveBeforeReplacing()
{
    return askYesNoCancel(
        m_context.dialogs,
        tr("There are songs selected in the list, Do you want to save the list ?"));
}

Answer DocumentCommands::askSaveEmptiedList()
{
    return askYesNoCancel(m_context.dialogs,
                          tr("PlayList is Already Loaded, Do you want to save the list ?"));
}

// A loaded and changed list goes back to its own file; any other list through
// the Save command, whose cancel still lets the command go on.
bool DocumentCommands::saveBeforeDiscarding()
{
    if (loadedAndChanged())
        return writeBack();
    // NothingToSave and Cancelled both count as leave to go on.
    return save() != SaveOutcome::Failed;
}

bool DocumentCommands::loadedAndChanged() const
{
    return m_context.document.loadedFromFile && m_context.document.modifiedSinceLoad;
}

void DocumentCommands::emptyToUntitled()
{
    m_context.playlist.clear();
    becomeUntitled();
}

void DocumentCommands::scanToUntitled()
{
    // A drive that has gone leaves the document as it was, as it leaves the list.
    if (scanSelectedDrive())
        becomeUntitled();
}

bool DocumentCommands::scanSelectedDrive()
{
    // The queue of folders is dropped; what matters here is whether there is one, as its absence
    // means the playlist was left untouched.
    return ScanDrive(m_context).has_value();
}

void DocumentCommands::becomeUntitled()
{
    // Document and title change together, so the window does not go on naming a file the list no
    // longer belongs to.
    m_context.document.reset();
    m_context.title.setTitle(untitledTitle());
}

void DocumentCommands::openNamedFiles(const QList<QByteArray>& paths,
                                      const QByteArray& currentFolder)
{
    QList<QByteArray> appended;
    bool playlistSeen = false;
    for (const QByteArray& given : paths) {
        if (given.isEmpty())
            continue;
        const QByteArray path = absolutePath(given, currentFolder);
        // A folder is appended even when its name passes for a playlist's.
        if (!isPlaylistName(path) || fileio::isFolder(stdBytes(path)))
            appended.append(path);
        else if (!playlistSeen) {
            // Set before the load, so a first playlist that fails or is turned down at the
            // questions does not let a second one take its place.
            playlistSeen = true;
            // Loaded inside the loop while the other paths wait, because a load clears the list:
            // given a song and then a playlist, the playlist is loaded first and the song added
            // after its entries.
            loadFile(namedPlaylist(path));
        }
    }
    if (!appended.isEmpty()) {
        PlaylistStep step(m_context.playlist, tr("Add"));
        appendPaths(m_context, appended);
    }
}
