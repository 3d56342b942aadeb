#include "commands/DocumentCommands.h"

#include "commands/AbsolutePaths.h"
#include "commands/CommandContext.h"
#include "commands/FileMessages.h"
#include "commands/LineBreakPaths.h"
#include "commands/Playlist.h"
#include "commands/PlaylistDocument.h"
#include "commands/PlaylistLimit.h"
#include "commands/WindowTitle.h"
#include "files/ResultText.h"
#include "seams/Dialogs.h"

using namespace Qt::StringLiterals;

namespace {

const QString kM1 = u"No Songs Selected to Save"_s;
const QString kM2 = u"List is Already Empty"_s;
const QString kM3 = u"There are Selected songs in the List, Do You want to Save it ?"_s;
const QString kM4 = u"There are songs selected in the list, Do you want to save the list ?"_s;
const QString kM5 = u"PlayList is Already Loaded, Do you want to save the list ?"_s;

Answer askYesNoCancel(Dialogs& dialogs, const QString& question)
{
    return showMessage(dialogs, question, MessageIcon::None, MessageButtons::YesNoCancel);
}

} // namespace

DocumentCommands::DocumentCommands(CommandContext& context, std::function<bool()> scanDrive)
    : m_context(context)
    , m_scanDrive(std::move(scanDrive))
    , m_fileDialog(context.dialogs)
{
}

DocumentCommands::SaveOutcome DocumentCommands::save()
{
    if (m_context.playlist.isEmpty()) {
        showMessage(m_context.dialogs, kM1, MessageIcon::Exclamation);
        return SaveOutcome::NothingToSave;
    }
    if (!mayWritePlaylist(m_context.dialogs, m_context.playlist.entries()))
        return SaveOutcome::Failed;
    const std::optional<ChosenPlaylistFile> chosen = m_fileDialog.chooseToSave();
    if (!chosen)
        return m_fileDialog.refused() ? SaveOutcome::Failed : SaveOutcome::Cancelled;
    const fileio::Result written =
        writePlaylist(chosen->format, chosen->path, m_context.playlist.entries());
    if (!written) {
        sayWriteFailed(m_context.dialogs, chosen->path, resultText(written));
        return SaveOutcome::Failed;
    }
    m_fileDialog.usedFolder(absoluteFolderOf(chosen->path));
    m_context.title.setTitle(documentTitle(chosen->fileTitle));
    return SaveOutcome::Saved;
}

void DocumentCommands::clear()
{
    if (m_context.playlist.isEmpty()) {
        showMessage(m_context.dialogs, kM2, MessageIcon::Information);
        return;
    }
    const bool loadedUnchanged =
        m_context.document.loadedFromFile && !m_context.document.modifiedSinceLoad;
    if (loadedUnchanged || askM3())
        emptyToUntitled();
}

void DocumentCommands::scan()
{
    const PlaylistDocument& document = m_context.document;
    if (document.loadedFromFile && !document.modifiedSinceLoad) {
        scanToUntitled();
        return;
    }
    // An untitled empty list: nothing to lose, and the title names what it named.
    if (!document.loadedFromFile && m_context.playlist.isEmpty()) {
        m_scanDrive();
        return;
    }
    if (askM3())
        scanToUntitled();
}

void DocumentCommands::load()
{
    if (!mayReplaceList())
        return;
    const std::optional<OpenedFile> opened = loadPlaylistFile();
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
        const Answer answer = askYesNoCancel(m_context.dialogs, kM4);
        if (answer == Answer::Cancel || (answer == Answer::Yes && save() == SaveOutcome::Failed))
            return false;
        m_context.playlist.clear();
    } else if (loadedAndChanged()) {
        const Answer answer = askYesNoCancel(m_context.dialogs, kM5);
        if (answer == Answer::Cancel)
            return false;
        if (answer == Answer::Yes)
            save(); // the list is empty: it only says so
    }
    return true;
}

std::optional<DocumentCommands::OpenedFile> DocumentCommands::loadPlaylistFile()
{
    std::optional<ChosenPlaylistFile> chosen = m_fileDialog.chooseToLoad();
    if (!chosen)
        return std::nullopt;
    return readFile(std::move(*chosen));
}

DocumentCommands::OpenedFile DocumentCommands::readFile(ChosenPlaylistFile file)
{
    OpenedFile opened{std::move(file), {}, {}};
    opened.read = readPlaylist(opened.file.format, opened.file.path, opened.entries);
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
    m_context.playlist.setEntries(opened.entries, folder);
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
    m_context.title.setTitle(documentTitle(opened.file.fileTitle));
}

bool DocumentCommands::writeBack()
{
    if (!mayWritePlaylist(m_context.dialogs, m_context.playlist.entries()))
        return false;
    const PlaylistDocument& document = m_context.document;
    const fileio::Result written = writePlaylist(
        document.currentPlaylistFormat, document.currentPlaylistPath, m_context.playlist.entries());
    if (!written)
        sayWriteFailed(m_context.dialogs, document.currentPlaylistPath, resultText(written));
    return bool(written);
}

bool DocumentCommands::askM3()
{
    const Answer answer = askYesNoCancel(m_context.dialogs, kM3);
    return answer == Answer::No || (answer == Answer::Yes && saveBeforeDiscarding());
}

// A loaded and changed list goes back to its own file; any other list through
// the Save command, whose cancel still lets the command go on.
bool DocumentCommands::saveBeforeDiscarding()
{
    if (loadedAndChanged())
        return writeBack();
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
    if (m_scanDrive())
        becomeUntitled();
}

void DocumentCommands::becomeUntitled()
{
    m_context.document.reset();
    m_context.title.setTitle(untitledTitle());
}
