#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// A profile (INI) file held as its bytes. Section and key names match in any
// letter case; a value loses its surrounding blanks and one pair of enclosing
// quotation marks. Lines end in CR LF, LF or CR alone, and a UTF-8 byte-order
// mark before the first line is passed over. A change keeps every other line
// byte for byte.
class ProfileText {
public:
    explicit ProfileText(QByteArray bytes = {});

    // The value of the first `key` in the first `section` of that name; nullopt when missing.
    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;
    // Replaces the key's value, or adds the key (and its section) when missing.
    void setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);

    const QByteArray& bytes() const { return m_bytes; }

private:
    struct Line {
        qsizetype begin = 0; // first byte of the line
        qsizetype end = 0;   // first byte after its text, before its line end
        qsizetype next = 0;  // first byte of the next line
    };
    struct KeyPlace {
        std::optional<Line> sectionHeader; // missing section: nullopt
        std::optional<Line> keyLine;       // missing key: nullopt
        qsizetype insertAt = 0;            // where a new key of that section goes
    };

    Line lineAt(qsizetype begin) const;
    KeyPlace find(QByteArrayView section, QByteArrayView key) const;
    QByteArray lineEnd() const;
    bool endsWithLineEnd() const;

    QByteArray m_bytes;
};

// `value` cut to room − 1 characters; a UTF-8 sequence counts as one character
// and is never split, any other byte counts as one.
QByteArray cutToRoom(QByteArrayView value, int room);
// Characters of `text` by the same counting.
int characterCount(QByteArrayView text);
