#include "ScriptedDialogs.h"

#include <QDialog>

Answer ScriptedDialogs::message(const MessageRequest& request)
{
    Shown s;
    s.kind = Shown::Kind::Message;
    s.message = request;
    m_shown.append(s);
    if (!m_messageAnswers.isEmpty())
        return m_messageAnswers.dequeue();
    return request.buttons == MessageButtons::Ok ? Answer::Ok : Answer::Cancel;
}

FileDialogAnswer ScriptedDialogs::chooseFile(const FileDialogRequest& request)
{
    Shown s;
    s.kind = Shown::Kind::File;
    s.file = request;
    m_shown.append(s);
    return m_fileAnswers.isEmpty() ? FileDialogAnswer{} : m_fileAnswers.dequeue();
}

int ScriptedDialogs::execModal(QDialog& dialog)
{
    Shown s;
    s.kind = Shown::Kind::Modal;
    s.dialogName = dialog.objectName();
    m_shown.append(s);
    if (m_modalScripts.isEmpty())
        return QDialog::Rejected;
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    m_modalScripts.dequeue()(dialog);
    dialog.hide();
    return dialog.result();
}

QList<MessageRequest> ScriptedDialogs::messages() const
{
    QList<MessageRequest> list;
    for (const Shown& s : m_shown) {
        if (s.kind == Shown::Kind::Message)
            list.append(s.message);
    }
    return list;
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const MessageRequest& m : messages())
        texts.append(m.text);
    return texts;
}

FileDialogAnswer ScriptedDialogs::chosenFile(const QByteArray& path, int typeIndex)
{
    FileDialogAnswer answer;
    answer.accepted = true;
    answer.path = path;
    answer.fileTitle = QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
    answer.typeIndex = typeIndex;
    return answer;
}
