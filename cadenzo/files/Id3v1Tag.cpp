#include "files/Id3v1Tag.h"

#include "fileio/Descriptor.h"
#include "fileio/FileStatus.h"
#include "files/PathConversion.h"
#include "files/ResultText.h"

#include <QCoreApplication>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr QByteArrayView kMarker("TAG");
constexpr qsizetype kTextFieldsSize = kId3v1Size - 1; // marker and text fields, not the genre

// Whether the open file of length `length` ends in a tag marker.
bool markerAtEnd(int fd, off_t length)
{
    char marker[3];
    return length >= kId3v1Size && fileio::readAt(fd, marker, sizeof marker, length - kId3v1Size) &&
           QByteArrayView(marker, sizeof marker) == kMarker;
}

Id3v1Change changeFailure(const QString& why)
{
    return {failureOf(why)};
}

Id3v1Change errnoFailure(int error)
{
    return {fileio::Result::fromError(error)};
}

Id3v1Change noTagFailure()
{
    Id3v1Change change =
        changeFailure(QCoreApplication::translate("Id3v1Tag", "The file has no ID3v1 tag"));
    change.noTag = true;
    return change;
}

struct OpenTagFile {
    fileio::UniqueFd fd;
    off_t length = 0;
};

// Opens an ordinary, writable file for a change of its tag.
Id3v1Change openForChange(const QByteArray& path, OpenTagFile& file)
{
    if (path.isEmpty())
        return changeFailure(QCoreApplication::translate("Id3v1Tag", "No file name was given"));
    if (fileio::isReadOnlyFile(stdBytes(path)))
        return changeFailure(QCoreApplication::translate("Id3v1Tag", "The file is read-only"));
    file.fd.reset(fileio::openFile(path.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    if (!file.fd.isOpen())
        return errnoFailure(errno);
    const std::optional<struct stat> status = fileio::statusOf(file.fd.get());
    if (!status)
        return errnoFailure(errno);
    const struct stat& st = *status;
    if (!S_ISREG(st.st_mode))
        return changeFailure(QCoreApplication::translate("Id3v1Tag", "Not an ordinary file"));
    // Checked again on the open file: its mode may have changed since the first look.
    if (!fileio::hasWriteBit(st))
        return changeFailure(QCoreApplication::translate("Id3v1Tag", "The file is read-only"));
    file.length = st.st_size;
    return {};
}

// A change counts as done only once it is on the disk.
Id3v1Change finishChange(OpenTagFile& file)
{
    if (::fsync(file.fd.get()) != 0 || ::close(file.fd.release()) != 0)
        return errnoFailure(errno);
    return {};
}

// ID3v1.1 keeps a track number in the comment's last byte, behind a zero byte.
void keepTrackNumber(QByteArray& tag, QByteArrayView old)
{
    constexpr qsizetype kSeparator = 125, kTrack = 126;
    const bool oldHasTrack = old[kSeparator] == '\0' && old[kTrack] != '\0';
    const bool commentLeavesRoom = tag[kSeparator] == '\0' && tag[kTrack] == '\0';
    if (oldHasTrack && commentLeavesRoom)
        tag[kTrack] = old[kTrack];
}

} // namespace

std::optional<Id3v1Tag> parseId3v1(QByteArrayView fileEnd)
{
    if (fileEnd.size() < kId3v1Size)
        return std::nullopt;
    const QByteArrayView tag = fileEnd.last(kId3v1Size);
    if (!tag.startsWith(kMarker))
        return std::nullopt;
    Id3v1Tag parsed;
    parsed.title = tag.sliced(3, 30).toByteArray();
    parsed.artist = tag.sliced(33, 30).toByteArray();
    parsed.album = tag.sliced(63, 30).toByteArray();
    parsed.year = tag.sliced(93, 4).toByteArray();
    parsed.comment = tag.sliced(97, 30).toByteArray();
    parsed.genre = static_cast<quint8>(tag[127]);
    return parsed;
}

Id3v1Read ReadId3v1Tag(const QByteArray& path)
{
    Id3v1Read read;
    // Non-blocking, so a named pipe given by mistake cannot hang the open.
    fileio::UniqueFd file(fileio::openFile(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    const std::optional<struct stat> status =
        file.isOpen() ? fileio::statusOf(file.get()) : std::nullopt;
    if (!status || !S_ISREG(status->st_mode) || status->st_size < kId3v1Size)
        return read;
    const struct stat& st = *status;
    char bytes[kId3v1Size];
    if (!fileio::readAt(file.get(), bytes, kId3v1Size, st.st_size - kId3v1Size))
        return read;
    if (auto tag = parseId3v1(QByteArrayView(bytes, kId3v1Size))) {
        read.found = true;
        read.tag = std::move(*tag);
    }
    return read;
}

QByteArray Id3v1FieldText(QByteArrayView field)
{
    // Blanks go first, over the whole field, so blanks before a zero byte stay.
    while (!field.isEmpty() && field.back() == ' ')
        field.chop(1);
    const qsizetype zero = field.indexOf('\0');
    return (zero < 0 ? field : field.first(zero)).toByteArray();
}

Id3v1Change RemoveId3v1Tag(const QByteArray& path)
{
    OpenTagFile file;
    if (Id3v1Change opened = openForChange(path, file); !opened)
        return opened;
    // The tag may have gone since it was read; never zero another file's data.
    if (!markerAtEnd(file.fd.get(), file.length))
        return noTagFailure();
    const std::string zeros(kTextFieldsSize, '\0');
    if (!fileio::writeAt(file.fd.get(), zeros, file.length - kId3v1Size))
        return errnoFailure(errno);
    return finishChange(file);
}

QByteArray id3v1Bytes(const Id3v1Tag& tag)
{
    QByteArray bytes = kMarker.toByteArray();
    bytes.reserve(kId3v1Size);
    for (const auto& [text, size] : {std::pair{&tag.title, 30},
                                     {&tag.artist, 30},
                                     {&tag.album, 30},
                                     {&tag.year, 4},
                                     {&tag.comment, 30}})
        bytes += text->left(size).leftJustified(size, '\0');
    bytes += char(tag.genre);
    return bytes;
}

Id3v1Change WriteId3v1Tag(const QByteArray& path, const Id3v1Tag& tag)
{
    OpenTagFile file;
    if (Id3v1Change opened = openForChange(path, file); !opened)
        return opened;
    QByteArray bytes = id3v1Bytes(tag);
    char old[kId3v1Size];
    const bool replacing = markerAtEnd(file.fd.get(), file.length);
    if (replacing && !fileio::readAt(file.fd.get(), old, kId3v1Size, file.length - kId3v1Size))
        return errnoFailure(errno);
    if (replacing)
        keepTrackNumber(bytes, QByteArrayView(old, kId3v1Size));
    const off_t at = replacing ? file.length - kId3v1Size : file.length;
    if (!fileio::writeAt(file.fd.get(), std::string_view(bytes.constData(), bytes.size()), at)) {
        const int error = errno;
        // A cut that fails too leaves nothing more to do; the first error is the one to tell.
        if (!replacing)
            static_cast<void>(fileio::cutTo(file.fd.get(), file.length));
        return errnoFailure(error);
    }
    return finishChange(file);
}
