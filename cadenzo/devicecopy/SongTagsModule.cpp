// The module cadenzo-songtags: what TagLib reads of a song's tags, behind one
// function that the program looks up when a copy first needs tags, so TagLib
// is not loaded at every start.
#include "devicecopy/SongTagsModule.h"

#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace {

QByteArray utf8(const TagLib::String& text)
{
    return QByteArray::fromStdString(text.stripWhiteSpace().to8Bit(true));
}

} // namespace

extern "C" __attribute__((visibility("default"))) void
readSongTags1(const QByteArray& path, QByteArray& title, int& seconds)
{
    const TagLib::FileRef file(path.constData(), true, TagLib::AudioProperties::Fast);
    if (file.isNull())
        return;
    if (const TagLib::Tag* tag = file.tag()) {
        const QByteArray name = utf8(tag->title());
        const QByteArray artist = utf8(tag->artist());
        title = artist.isEmpty() || name.isEmpty() ? name : artist + " - " + name;
    }
    if (const TagLib::AudioProperties* audio = file.audioProperties();
        audio && audio->lengthInSeconds() > 0)
        seconds = audio->lengthInSeconds();
}
