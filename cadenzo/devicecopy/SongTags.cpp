#include "devicecopy/SongTags.h"

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace {

constexpr char kModuleName[] = "cadenzo-songtags.so";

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

SongTagModule::SongTagModule(QList<QByteArray> candidates)
    : m_candidates(std::move(candidates))
{
}

SongInfo SongTagModule::read(const QByteArray& path)
{
    std::call_once(m_loading, [this] { load(); });
    SongInfo song;
    if (m_read)
        m_read(path, song.title, song.seconds);
    return song;
}

QByteArray SongTagModule::loadedFrom()
{
    std::call_once(m_loading, [this] { load(); });
    return m_loadedFrom;
}

void SongTagModule::load()
{
    for (const QByteArray& file : m_candidates) {
        // Never unloaded: a copy's thread may still be reading with it at the end.
        void* module = ::dlopen(file.constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module)
            continue;
        if (auto* read = reinterpret_cast<ReadSongTags>(::dlsym(module, kReadSongTagsSymbol))) {
            m_read = read;
            m_loadedFrom = file;
            return;
        }
        ::dlclose(module);
    }
    qWarning("cadenzo: no tag module (%s) loads, so copies take no titles from tags", kModuleName);
}

QList<QByteArray> SongTagModule::programCandidates()
{
    const QByteArray folder = QFile::encodeName(QCoreApplication::applicationDirPath()) + '/';
    return {folder + kModuleName, folder + CADENZO_MODULE_DIR_FROM_PROGRAM "/" + kModuleName};
}

SongTagModule& programTagModule()
{
    static SongTagModule module(SongTagModule::programCandidates());
    return module;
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
