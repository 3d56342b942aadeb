/*
 * Builds one request for the shared file dialog and turns its answer into a playlist file with a
 * path, a format and, for Save, a choice of paths. Both public choosers run through choose(),
 * which carries the last type from one dialog to the next. The folder changes only through
 * usedFolder(), so choosing a file does not move later dialogs by itself.
 */
#include "commands/PlaylistFileDialog.h"

#include "files/PathConversion.h"
#include "files/ResultText.h"
#include "files/SettingsFile.h"
#include "seams/Dialogs.h"
#include "seams/PathBytes.h"
#include "text/ShownText.h"

#include "commands/AbsolutePaths.h"

PlaylistFileDialog::PlaylistFileDialog(Dialogs& dialogs)
    : m_dialogs(dialogs)
{
}

// The two differ only in the blank before the last "|".
QString PlaylistFileDialog::saveFilter()
{
    // The type index is shared with the load filter, so both must list M3U first and PLS second.
    return tr("Winamp PlayList File (*.m3u) |*.m3u| Sonique PlayList File (*.pls) |*.pls");
}

QString PlaylistFileDialog::loadFilter()
{
    return tr("Winamp PlayList File (*.m3u) |*.m3u| Sonique PlayList File (*.pls)|*.pls");
}

std::optional<ChosenPlaylistFile> PlaylistFileDialog::chooseToSave()
{
    return choose(true);
}

std::optional<ChosenPlaylistFile> PlaylistFileDialog::chooseToLoad()
{
    return choose(false);
}

void PlaylistFileDialog::usedFolder(const QByteArray& folder)
{
    m_folder = folder;
}

std::optional<ChosenPlaylistFile> PlaylistFileDialog::choose(bool save)
{
    FileDialogRequest request;
    request.mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    request.filter = save ? saveFilter() : loadFilter();
    request.typeIndex = m_typeIndex;
    request.folder = m_folder.isEmpty() ? currentFolder() : m_folder;
    if (save)
        request.paths = readSavePaths();
    // Cleared before the dialog opens, so a cancel after an earlier refusal is not taken for
    // another refusal.
    m_refused = false;
    const FileDialogAnswer answer = m_dialogs.chooseFile(request);
    if (!answer.accepted)
        return std::nullopt;
    // Any index but 2 counts as 1, so an unexpected answer means M3U. It is kept before the path
    // is checked, so even a refused answer sets the type of the next dialog.
    m_typeIndex = answer.typeIndex == 2 ? 2 : 1;
    const auto format = m_typeIndex == 2 ? PlaylistFormat::PLS : PlaylistFormat::M3U;
    QByteArray path = answer.path;
    // A dialog that could only show a name gives it back as shown; find its bytes.
    if (mayBeShownPath(path)) {
        const RecoveredPath recovered = recoverShownPath(qtPath(path));
        if (recovered.ambiguous()) {
            showMessage(
                m_dialogs,
                tr("Two or more files in \"%1\" are shown as \"%2\"; rename one of them "
                   "to choose it.")
                    .arg(shownText(recovered.ambiguousFolder, kWholeText), recovered.ambiguousName),
                MessageIcon::Exclamation);
            m_refused = true;
            return std::nullopt;
        }
        path = recovered.path;
    }
    ChosenPlaylistFile chosen{path, answer.fileTitle, format};
    // Only a Save request carries paths; a load leaves the default of the struct.
    if (request.paths)
        chosen.paths = takePaths(*request.paths, answer.paths);
    return chosen;
}

PlaylistPaths PlaylistFileDialog::takePaths(PlaylistPaths offered,
                                            std::optional<PlaylistPaths> chosen)
{
    // An answer without a choice of paths stands for the one offered.
    const PlaylistPaths paths = chosen.value_or(offered);
    // Unchanged, the settings file is not written at all.
    if (paths == offered)
        return paths;
    // A failed write is only reported: the chosen paths still go back to the caller, and this Save
    // uses them.
    if (const fileio::Result kept = writeSavePaths(paths); !kept) {
        showMessage(m_dialogs,
                    tr("This Save uses the paths chosen, but the choice is not kept for the "
                       "next one: the file \"%1\" could not be written: %2")
                        .arg(shownText(resolveProfileName(kSettingsFileName)), resultText(kept)),
                    MessageIcon::Exclamation);
    }
    return paths;
}
