#include "commands/PlaylistFileDialog.h"

#include "seams/Dialogs.h"
#include "seams/PathBytes.h"

#include "commands/AbsolutePaths.h"

#include <QFile>

using namespace Qt::StringLiterals;

PlaylistFileDialog::PlaylistFileDialog(Dialogs& dialogs)
    : m_dialogs(dialogs)
{
}

// The two differ only in the blank before the last "|".
QString PlaylistFileDialog::saveFilter()
{
    return u"Winamp PlayList File (*.m3u) |*.m3u| Sonique PlayList File (*.pls) |*.pls"_s;
}

QString PlaylistFileDialog::loadFilter()
{
    return u"Winamp PlayList File (*.m3u) |*.m3u| Sonique PlayList File (*.pls)|*.pls"_s;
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
    m_refused = false;
    const FileDialogAnswer answer = m_dialogs.chooseFile(request);
    if (!answer.accepted)
        return std::nullopt;
    m_typeIndex = answer.typeIndex == 2 ? 2 : 1;
    const auto format = m_typeIndex == 2 ? PlaylistFormat::PLS : PlaylistFormat::M3U;
    QByteArray path = answer.path;
    // A dialog that could only show a name gives it back as shown; find its bytes.
    if (mayBeShownPath(path)) {
        const RecoveredPath recovered = recoverShownPath(QString::fromUtf8(path));
        if (recovered.ambiguous()) {
            showMessage(m_dialogs,
                        u"Two or more files in \"%1\" are shown as \"%2\"; rename one of them "
                        u"to choose it."_s.arg(QFile::decodeName(recovered.ambiguousFolder),
                                               recovered.ambiguousName),
                        MessageIcon::Exclamation);
            m_refused = true;
            return std::nullopt;
        }
        path = recovered.path;
    }
    return ChosenPlaylistFile{path, answer.fileTitle, format};
}
