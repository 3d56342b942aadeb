#pragma once

#include "files/PlaylistPaths.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Message boxes and file dialogs are reached through this seam, so tests can script the answers and
// see what was shown without a modal loop ever starting.

enum class MessageIcon { None, Critical, Exclamation, Information };
enum class MessageButtons { Ok, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

struct FileDialogRequest {
    enum class Mode { Open, Save };
    Mode mode = Mode::Open;
    QString filter;    // pairs of description and pattern, all separated by "|"
    int typeIndex = 1; // the type preselected, counted from 1
    QString fileName;  // the name the dialog starts with
    QByteArray folder; // the folder it opens in, bytes as the file system has them
    // Set for the Save of a playlist: the choice of how it names its files,
    // offered beside the type with this preselected.
    std::optional<PlaylistPaths> paths;
};

struct FileDialogAnswer {
    bool accepted = false;
    // Full path of the chosen file, bytes as the file system has them. A name the
    // dialog could only show (U+FFFD for bytes that are not UTF-8) and not tell
    // from another comes back as shown, for the caller to find or refuse.
    QByteArray path;
    QString fileTitle;                  // the chosen file's name with extension, without folder
    int typeIndex = 1;                  // the type chosen, counted from 1
    std::optional<PlaylistPaths> paths; // the choice made, where the dialog offered one
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer message(const MessageRequest& request) = 0;
    virtual FileDialogAnswer chooseFile(const FileDialogRequest& request) = 0;
};

// The application title every message box carries.
QString applicationTitle();

// A message box with the application title as caption.
Answer showMessage(Dialogs& dialogs, const QString& text, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::Ok);
