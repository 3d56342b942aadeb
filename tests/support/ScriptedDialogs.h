#pragma once

#include "platform/WindowDialogs.h"
#include "seams/ProgramEnd.h"

#include <QList>
#include <QQueue>
#include <functional>
#include <optional>

// The scripted double of the dialog seam. It records everything shown and
// returns the answers queued beforehand, and it is strict:
// - a Yes/No/Cancel question, a file dialog or an own modal dialog that the
//   test did not script fails the test (it is then answered Cancel, cancelled
//   or rejected, so the code under test goes on);
// - an OK-only message needs no script: it is recorded and answered OK, and it
//   never takes a queued answer; assert its text, icon and buttons;
// - answers still queued when the double is destroyed fail the test, so make
//   one double per test and destroy it in the test or in cleanup();
//   verifyAllAnswersUsed() checks the same earlier;
// - a file dialog that offers the choice of paths and whose answer makes none
//   answers the choice offered, as a user who leaves it; a choice answered to a
//   dialog that offers none fails the test.
class ScriptedDialogs : public WindowDialogs {
public:
    struct Shown {
        enum class Kind { Message, File, Modal };
        Kind kind = Kind::Message;
        MessageRequest message;
        FileDialogRequest file;
        QString dialogName; // object name of an own dialog
    };
    using ModalScript = std::function<void(QDialog&)>;

    ScriptedDialogs() = default;
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The answer of the next Yes/No/Cancel question.
    void answerMessage(Answer answer) { m_messageAnswers.enqueue(answer); }
    void answerFile(const FileDialogAnswer& answer) { m_fileAnswers.enqueue(answer); }
    void cancelFile() { m_fileAnswers.enqueue({}); }
    // The answer of a file dialog in which `path` was chosen with the type
    // `typeIndex`, and `paths` where it is given.
    static FileDialogAnswer chosenFile(const QByteArray& path, int typeIndex = 1,
                                       std::optional<PlaylistPaths> paths = std::nullopt);
    // Runs `script` on the dialog while it is shown; the dialog's result is returned.
    void answerModal(ModalScript script) { m_modalScripts.enqueue(std::move(script)); }

    Answer message(const MessageRequest& request) override;
    FileDialogAnswer chooseFile(const FileDialogRequest& request) override;
    int execModal(QDialog& dialog) override;

    const QList<Shown>& shown() const { return m_shown; }
    QList<MessageRequest> messages() const;
    QStringList messageTexts() const;
    // Each thing shown, in order: "message: <text>", "file dialog: open" or
    // "save", "dialog: <object name>".
    QStringList shownTexts() const;
    void clear() { m_shown.clear(); }
    // Answers queued but never asked for.
    qsizetype unusedAnswers() const
    {
        return m_messageAnswers.size() + m_fileAnswers.size() + m_modalScripts.size();
    }
    // Fails the test when answers are left, and drops them so they fail it once.
    void verifyAllAnswersUsed();

private:
    QList<Shown> m_shown;
    QQueue<Answer> m_messageAnswers;
    QQueue<FileDialogAnswer> m_fileAnswers;
    QQueue<ModalScript> m_modalScripts;
};

// The end-at-once double: counts the calls instead of ending the test.
class RecordingEnd : public ProgramEnd {
public:
    void endAtOnce() override { ++m_calls; }
    int calls() const { return m_calls; }

private:
    int m_calls = 0;
};
