/*
 * Stands in for the dialogs of the program: each request is first added to the record, then
 * answered from the queue of its kind, first in, first out. A request that finds its queue empty
 * is reported as a test failure but still gets an answer, because reporting does not leave the
 * function. The queues are independent, so a test has to keep the order within a kind, not between
 * kinds. What is left in them is checked at destruction.
 */
#include "support/ScriptedDialogs.h"

#include <QDialog>
#include <QTest>

namespace {

// The failure is located in this file, so `what` has to tell which dialog was meant.
void failUnscripted(const QString& what)
{
    const QByteArray why = "unscripted " + what.toUtf8();
    QTest::qFail(why.constData(), __FILE__, __LINE__);
}

} // namespace

ScriptedDialogs::~ScriptedDialogs()
{
    verifyAllAnswersUsed();
}

void ScriptedDialogs::verifyAllAnswersUsed()
{
    if (unusedAnswers() == 0)
        return;
    const QByteArray why = QByteArray::number(m_messageAnswers.size()) + " question answers, " +
                           QByteArray::number(m_fileAnswers.size()) + " file answers and " +
                           QByteArray::number(m_modalScripts.size()) +
                           " dialog scripts were queued and never asked for";
    // The counts are already in `why`, so the queues can be emptied; the destructor's check then
    // finds nothing and stays silent.
    m_messageAnswers.clear();
    m_fileAnswers.clear();
    m_modalScripts.clear();
    QTest::qFail(why.constData(), __FILE__, __LINE__);
}

Answer ScriptedDialogs::message(const MessageRequest& request)
{
    Shown s;
    s.kind = Shown::Kind::Message;
    s.message = request;
    m_shown.append(s);
    // Decided before the queue is looked at, so an answer queued for a later question stays there.
    if (request.buttons == MessageButtons::Ok)
        return Answer::Ok;
    if (m_messageAnswers.isEmpty()) {
        failUnscripted(QStringLiteral("question: ") + request.text);
        return Answer::Cancel;
    }
    return m_messageAnswers.dequeue();
}

FileDialogAnswer ScriptedDialogs::chooseFile(const FileDialogRequest& request)
{
    Shown s;
    s.kind = Shown::Kind::File;
    s.file = request;
    m_shown.append(s);
    if (m_fileAnswers.isEmpty()) {
        failUnscripted(QStringLiteral("file dialog: ") + request.filter);
        return {};
    }
    FileDialogAnswer answer = m_fileAnswers.dequeue();
    // The failure is recorded and the answer still goes back with its paths.
    if (answer.paths && !request.paths)
        QTest::qFail("a choice of paths answered to a file dialog that offers none", __FILE__,
                     __LINE__);
    // A cancelled answer gets no paths filled in; an accepted one takes over what the request
    // offered, which may be nothing.
    if (answer.accepted && !answer.paths)
        answer.paths = request.paths;
    return answer;
}

int ScriptedDialogs::execModal(QDialog& dialog)
{
    Shown s;
    s.kind = Shown::Kind::Modal;
    s.dialogName = dialog.objectName();
    m_shown.append(s);
    if (m_modalScripts.isEmpty()) {
        failUnscripted(QStringLiteral("dialog: ") + dialog.objectName());
        return QDialog::Rejected;
    }
    // A script that neither accepts nor rejects thus ends as Rejected, even if the dialog was
    // accepted in an earlier run.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // The script leaves the queue before it runs, so a dialog it opens in turn takes the next
    // script. It is called directly, with no event loop started here.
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

QStringList ScriptedDialogs::shownTexts() const
{
    QStringList texts;
    for (const Shown& s : m_shown) {
        switch (s.kind) {
        case Shown::Kind::Message:
            texts.append(QStringLiteral("message: ") + s.message.text);
            break;
        case Shown::Kind::File:
            texts.append(s.file.mode == FileDialogRequest::Mode::Open
                             ? QStringLiteral("file dialog: open")
                             : QStringLiteral("file dialog: save"));
            break;
        case Shown::Kind::Modal:
            texts.append(QStringLiteral("dialog: ") + s.dialogName);
            break;
        }
    }
    return texts;
}

FileDialogAnswer ScriptedDialogs::chosenFile(const QByteArray& path, int typeIndex,
                                             std::optional<PlaylistPaths> paths)
{
    FileDialogAnswer answer;
    answer.accepted = true;
    answer.path = path;
    // "/a/b.m3u" gives "b.m3u". Without a slash lastIndexOf gives -1, so mid(0) keeps the whole
    // text.
    answer.fileTitle = QString::fromUtf8(path.mid(path.lastIndexOf('/') + 1));
    answer.typeIndex = typeIndex;
    answer.paths = paths;
    return answer;
}
