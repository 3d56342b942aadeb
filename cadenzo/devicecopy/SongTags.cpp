#include "devicecopy/SongTags.h"

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace {

QByteArray utf8(const TagLib::String& text)
{
    return QByteArray::fromStdString(text.stripWhiteSpace().to8Bit(true));
}

QByteArray withoutControls(QByteArray text)
{
    for (char& c : text) {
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

SongInfo songTagInfo(const QByteArray& path)
{
    const TagLib::FileRef file(path.constData(), true, TagLib::AudioProperties::Fast);
    SongInfo song;
    if (file.isNull())
        return song;
    if (const TagLib::Tag* tag = file.tag()) {
        const QByteArray title = utf8(tag->title());
        const QByteArray artist = utf8(tag->artist());
        song.title = artist.isEmpty() || title.isEmpty() ? title : artist + " - " + title;
    }
    if (const TagLib::AudioProperties* audio = file.audioProperties();
        audio && audio->lengthInSeconds() > 0)
        song.seconds = audio->lengthInSeconds();
    return song;
}

SongInfo extinfSong(const QByteArray& path, const SongInfo& tags, const SongInfo& listed)
{
    SongInfo song;
    song.title = withoutControls(!tags.title.isEmpty()     ? tags.title
                                 : !listed.title.isEmpty() ? listed.title
                                                           : fileTitle(path));
    song.seconds = tags.seconds >= 0 ? tags.seconds : listed.seconds;
    return song;
}
