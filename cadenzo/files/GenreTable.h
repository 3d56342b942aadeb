#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The genre names of ID3v1 tags, numbered 0 to 114. The list is this program's
// own: number 84 is "Bebob", so from there on every number is one lower than in
// the common published lists.
class GenreTable {
public:
    static constexpr int kSize = 115;

    // All names, indexed by genre number.
    static QStringList names();
    // The name of `number`; nullopt for any number outside 0 to 114.
    static std::optional<QString> name(int number);
};
