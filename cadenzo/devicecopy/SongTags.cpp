/*
 * Reads a song's tags through a module loaded at run time and settles what the playlist says of
 * the song. SongTagModule::read() returns an untouched SongInfo when the module gives no function.
 * extinfSong() then picks title and length separately, so one may come from the tags and the other
 * from the list.
 */
#include "devicecopy/SongTags.h"

namespace {

constexpr char kModuleName[] = "cadenzo-songtags.so";

QByteArray withoutControls(QByteArray text)
{
    for (char& c : text) {
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // would be blanked.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    }
    return text.trimmed();
}

QByteArray fileTitle(const QByteArray& path)
{
    const QByteArray name = path.mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot > 0 ? name.left(dot) : name;
}

} // namespace

SongTagModule::SongTagModule(QList<QByteArray> candidates)
    : m_module(std::move(candidates), kReadSongTagsSymbol,
               "cadenzo: no tag module (cadenzo-songtags.so) loads, so copies take no titles "
               "from tags")
{
}

SongInfo SongTagModule::read(const QByteArray& path)
{
    SongInfo song;
    if (auto* readTags = reinterpret_cast<ReadSongTags>(m_module.function()))
        readTags(path, song.title, song.seconds);
    return song;
}

SongTagModule& programTagModule()
{
    static SongTagModule module(ProgramModule::programCandidates(kModuleName));
    return module;
}

SongInfo extinfSong(const QByteArray& path, const SongInfo& tags, const SongInfo& listed)
{
    SongInfo song;
    song.title = withoutControls(!tags.title.isEmpty()     ? tags.title
                                 : !listed.title.isEmpty() ? listed.title
                                                           : fileTitle(path));
    // Zero counts as a known length; with -1 in the tags and 215 in the list the result is 215.
    song.seconds = tags.seconds >= 0 ? tags.seconds : listed.seconds;
    return song;
}
