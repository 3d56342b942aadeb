/*
 * Maps ID3v1 genre numbers to names through one fixed table in which the position is the number,
 * so an entry put in or taken out renumbers all that follow. The full list and the single lookup
 * read the same table, so names()[i] and name(i) agree for each valid i.
 */
#include "files/GenreTable.h"

#include <array>

namespace {

// Spellings as the tag editor has always shown them ("Hip -Hop", "Psychadelic").
// clang-format off
constexpr std::array<const char*, GenreTable::kSize> kNames = {
    /*   0 */ "Blues", "Classic Rock", "Country", "Dance", "Disco",
    /*   5 */ "Funk", "Grunge", "Hip -Hop", "Jazz", "Metal",
    /*  10 */ "New Age", "Oldies", "Other", "Pop", "R&b",
    /*  15 */ "Rap", "Reggae", "Rock", "Techno", "Industrial",
    /*  20 */ "Alternative", "Ska", "Death Metal", "Pranks", "Soundtrack",
    /*  25 */ "Euro -Techno", "Ambient", "Trip -Hop", "Vocal", "Jazz Funk",
    /*  30 */ "Fusion", "Trance", "Classical", "Instrumental", "Acid",
    /*  35 */ "House", "Game", "Sound Clip", "Gospel", "Noise",
    /*  40 */ "AlternRock", "Bass", "Soul", "Punk", "Space",
    /*  45 */ "Meditative", "Instrumental Pop", "Instrumental Rock", "Ethnic", "Gothic",
    /*  50 */ "Darkwave", "Techno -Industrial", "Electronic", "Pop -Folk", "Eurodance",
    /*  55 */ "Dream", "Southern Rock", "Comedy", "Cult", "Gangsta",
    /*  60 */ "Top 40", "Christian Rap", "Pop/Funk", "Jungle", "Native American",
    /*  65 */ "Cabaret", "New Wave", "Psychadelic", "Rave", "Showtunes",
    /*  70 */ "Trailer", "Lo -Fi", "Tribal", "Acid Punk", "Acid Jazz",
    /*  75 */ "Polka", "Retro", "Musical", "Rock & Roll", "Hard Rock",
    /*  80 */ "Folk", "Folk/Rock", "National Folk", "Swing", "Bebob",
    /*  85 */ "Latin", "Revival", "Celtic", "Bluegrass", "Avantgarde",
    /*  90 */ "Gothic Rock", "Progressive Rock", "Psychedelic Rock", "Symphonic Rock", "Slow Rock",
    /*  95 */ "Big Band", "Chorus", "Easy Listening", "Acoustic", "Humour",
    /* 100 */ "Speech", "Chanson", "Opera", "Chamber Music", "Sonata",
    /* 105 */ "Symphony", "Booty Bass", "Primus", "Porn Groove", "Satire",
    /* 110 */ "Slow Jam", "Club", "Tango", "Samba", "Folklore",
};
// clang-format on

} // namespace

QStringList GenreTable::names()
{
    QStringList list;
    list.reserve(kSize);
    // Relies on the table being full: an initializer with fewer than kSize names would still
    // compile and leave null pointers at the end.
    for (const char* name : kNames)
        list.append(QLatin1StringView(name));
    return list;
}

std::optional<QString> GenreTable::name(int number)
{
    // A genre byte can hold up to 255 but the table ends at 114: 114 gives "Folklore", 115 and -1
    // give nullopt.
    if (number < 0 || number >= kSize)
        return std::nullopt;
    // The cast cannot wrap, since negative numbers have already been turned away.
    return QString(QLatin1StringView(kNames[static_cast<size_t>(number)]));
}
