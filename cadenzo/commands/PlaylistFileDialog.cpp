#include "PlaylistFileDialog.h"

#include "Dialogs.h"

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

std::optional<ChosenPlaylistFile> PlaylistFileDialog::choose(bool save)
{
    FileDialogRequest request;
    request.mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    request.filter = save ? saveFilter() : loadFilter();
    request.typeIndex = m_typeIndex;
    const FileDialogAnswer answer = m_dialogs.chooseFile(request);
    if (!answer.accepted)
        return std::nullopt;
    m_typeIndex = answer.typeIndex == 2 ? 2 : 1;
    const auto format = m_typeIndex == 2 ? PlaylistFormat::PLS : PlaylistFormat::M3U;
    return ChosenPlaylistFile{answer.path, answer.fileTitle, format};
}
