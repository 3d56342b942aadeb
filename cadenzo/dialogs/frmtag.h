#pragma once

#include <QByteArray>
#include <QDialog>

class WindowDialogs;
class QComboBox;
class QLineEdit;
class QPushButton;
struct Id3v1Change;
struct Id3v1Tag;

// The tag editor: shows the ID3v1 tag of one file, saves what was typed into
// it, and removes it. The file is the playlist entry selected when it opened.
class frmtag : public QDialog {
    Q_OBJECT

public:
    enum class State { NoEntry, NoTag, TagShown, Removed };
    Q_ENUM(State)

    // `path` is the file's path as bytes; empty when no entry was selected.
    frmtag(WindowDialogs& dialogs, const QByteArray& path, QWidget* owner);

    // The load step: shows the path, fills the genre box and reads the tag.
    void load();
    State state() const { return m_state; }

private:
    void buildControls();
    QLineEdit* addBox(const char* name, const char* labelName, const QString& caption,
                      const QRect& labelPlace, const QRect& place, int maxLength,
                      Qt::Alignment labelAlignment = Qt::AlignLeft | Qt::AlignVCenter);
    QPushButton* addButton(const char* name, const QString& caption, int top);
    void fillGenres();
    void enableEditing(bool enabled);
    void showTag(const Id3v1Tag& tag);
    void showGenre(int number);
    void emptyBoxes();
    void removeTag();
    void saveTag();
    bool readTyped(Id3v1Tag& tag);
    void sayFailure(const Id3v1Change& change, const QString& action);

    WindowDialogs& m_dialogs;
    QByteArray m_path;
    State m_state = State::NoEntry;
    int m_genre = 255; // of the tag read; 255 ("none") when none was read

    QLineEdit* m_pathBox = nullptr; // Text7
    QList<QLineEdit*> m_boxes;      // Text1, Text2, Text3, Text5, Text6: the tag's order
    QComboBox* m_genreBox = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_remove = nullptr;
};

// Shows the tag editor for `path` modally, owned by `owner`, and returns when it has closed.
void ShowTagEditor(const QByteArray& path, WindowDialogs& dialogs, QWidget* owner);
