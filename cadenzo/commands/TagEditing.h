#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class Dialogs;
struct Id3v1Change;
struct Id3v1Tag;

// What the tag editor does for one file, apart from its window: reads the
// ID3v1 tag, says what each field shows, saves the typed fields and removes
// the tag, telling each failure through the dialog seam. The window shows
// what it says and hands it the user's edits.
class TagEditing {
    Q_GADGET
    Q_DECLARE_TR_FUNCTIONS(TagEditing)

public:
    enum class State { NoEntry, NoTag, TagShown, Removed };
    Q_ENUM(State)

    // The text boxes, in the tag's order.
    enum Field { Title, Artist, Album, Year, Comments };
    static constexpr int kFields = 5;
    // No genre shown or chosen.
    static constexpr int kNoGenre = -1;

    struct Genre {
        QString name;
        int number = 0;
    };

    // `path` is the file's path as bytes; empty when no entry was selected.
    TagEditing(Dialogs& dialogs, const QByteArray& path);

    // Reads the tag; nothing is read without an entry.
    void load();

    State state() const { return m_state; }
    const QByteArray& path() const { return m_path; }
    // The path as the path box shows it.
    QString shownPath() const;
    // The editor's caption, which tells what became of the tag.
    const QString& caption() const { return m_caption; }
    // Whether the fields, the genre box, Save and Remove are open to the user.
    bool editable() const { return m_state != State::NoEntry; }
    // The text each box shows, in `Field` order.
    const QStringList& fields() const { return m_fields; }
    // The genre number the genre box shows, or kNoGenre.
    int shownGenre() const { return m_shownGenre; }

    // The genres the genre box offers, in name order.
    static QList<Genre> offeredGenres();
    // The most characters a box holds.
    static int fieldLength(Field field);

    // Saves `typed` (in `Field` order) with the genre `chosen` (kNoGenre: the
    // one read). False, with a message and nothing written, when a field holds
    // a character Latin-1 cannot hold or the write fails.
    bool save(const QStringList& typed, int chosen);
    // Removes the tag. False, with a message, when the file has none or the
    // write fails.
    bool removeTag();

private:
    bool readTyped(const QStringList& typed, int chosen, Id3v1Tag& tag);
    void sayFailure(const Id3v1Change& change, const QString& action);

    Dialogs& m_dialogs;
    QByteArray m_path;
    State m_state = State::NoEntry;
    QString m_caption;
    QStringList m_fields;
    int m_shownGenre = kNoGenre;
    int m_genre = 255; // of the tag read; 255 ("none") when none was read
};
