#pragma once

#include "commands/TagEditing.h"
#include "commands/TagEditorView.h"

#include <QByteArray>
#include <QDialog>
#include <memory>

class WindowDialogs;
class QComboBox;
class QLineEdit;
class QPushButton;

// The tag editor's window: shows what its `TagEditing` says of one file and
// hands it the typed fields, the chosen genre and the presses of Save and
// Remove TAG. The file is the playlist entry selected when it opened.
class frmtag : public QDialog {
    Q_OBJECT

public:
    using State = TagEditing::State;

    // Shows `editing`, which outlives the window.
    frmtag(TagEditing& editing, QWidget* owner);
    // Edits `path` (bytes; empty when no entry was selected) with an editing of its own.
    frmtag(WindowDialogs& dialogs, const QByteArray& path, QWidget* owner);
    ~frmtag() override;

    // The load step: reads the tag and shows it.
    void load();
    State state() const { return m_editing.state(); }

private:
    frmtag(std::unique_ptr<TagEditing> editing, QWidget* owner);
    void build();
    void buildControls();
    QLineEdit* addBox(const char* name, const char* labelName, const QString& caption,
                      const QRect& labelPlace, const QRect& place, TagEditing::Field field,
                      Qt::Alignment labelAlignment = Qt::AlignLeft | Qt::AlignVCenter);
    QPushButton* addButton(const char* name, const QString& caption, int top);
    void fillGenres();
    void showEditing();
    void removeTag();
    void saveTag();

    std::unique_ptr<TagEditing> m_ownEditing;
    TagEditing& m_editing;

    QLineEdit* m_pathBox = nullptr; // Text7
    QList<QLineEdit*> m_boxes;      // Text1, Text2, Text3, Text5, Text6: the tag's order
    QComboBox* m_genreBox = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_remove = nullptr;
};

// Shows the tag editor for `editing` modally, owned by `owner`, and returns when it has closed.
void ShowTagEditor(TagEditing& editing, WindowDialogs& dialogs, QWidget* owner);
// The same for `path`, read first.
void ShowTagEditor(const QByteArray& path, WindowDialogs& dialogs, QWidget* owner);

// The tag editor command's way to the window: the editor, modal, over `owner`.
class TagEditorDialog : public TagEditorView {
public:
    TagEditorDialog(WindowDialogs& dialogs, QWidget& owner);
    void show(TagEditing& editing) override;

private:
    WindowDialogs& m_dialogs;
    QWidget& m_owner;
};
