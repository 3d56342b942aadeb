#include "Id3v1Tag.h"

#include "PosixIo.h"

#include <QCoreApplication>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView kMarker("TAG");
constexpr qsizetype kTextFieldsSize = kId3v1Size - 1; // marker and text fields, not the genre

QString tr(const char* text)
{
    return QCoreApplication::translate("Id3v1Tag", text);
}

// Whether the open file of length `length` ends in a tag marker.
bool markerAtEnd(int fd, off_t length)
{
    char marker[3];
    return length >= kId3v1Size && readAt(fd, marker, sizeof marker, length - kId3v1Size) &&
           QByteArrayView(marker, sizeof marker) == kMarker;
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
    UniqueFd file{::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    struct stat st {};
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        st.st_size < kId3v1Size)
        return read;
    char bytes[kId3v1Size];
    if (!readAt(file.fd, bytes, kId3v1Size, st.st_size - kId3v1Size))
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

FileResult RemoveId3v1Tag(const QByteArray& path)
{
    if (path.isEmpty())
        return FileResult::failure(tr("No file name was given"));
    if (isReadOnlyFile(path))
        return FileResult::failure(tr("The file is read-only"));
    UniqueFd file{::open(path.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        return FileResult::failure(systemError(errno));
    struct stat st {};
    if (::fstat(file.fd, &st) != 0)
        return FileResult::failure(systemError(errno));
    if (!S_ISREG(st.st_mode))
        return FileResult::failure(tr("Not an ordinary file"));
    // Checked again on the open file: its mode may have changed since the first look.
    if (!hasWriteBit(st))
        return FileResult::failure(tr("The file is read-only"));
    // The tag may have gone since it was read; never zero another file's data.
    if (!markerAtEnd(file.fd, st.st_size))
        return FileResult::failure(tr("The file has no ID3v1 tag"));

    const QByteArray zeros(kTextFieldsSize, '\0');
    if (!writeAt(file.fd, zeros, st.st_size - kId3v1Size) || ::fsync(file.fd) != 0)
        return FileResult::failure(systemError(errno));
    if (::close(file.release()) != 0)
        return FileResult::failure(systemError(errno));
    return FileResult::success();
}
