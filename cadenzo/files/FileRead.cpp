/*
 * Reads ordinary files through fileio with cadenzo's refusal texts, in pieces or whole into one
 * QByteArray.
 */
#include "files/FileRead.h"

#include "fileio/PieceRead.h"
#include "files/FileRefusals.h"
#include "files/PathConversion.h"

fileio::Result readInPieces(const QByteArray& path, const std::function<bool(QByteArrayView)>& take)
{
    return fileio::readInPieces(
        stdBytes(path),
        [&take](std::string_view piece) {
            return take(QByteArrayView(piece.data(), piece.size()));
        },
        fileRefusals());
}

fileio::Result readWholeFile(const QByteArray& path, QByteArray& content)
{
    content.clear();
    std::size_t length = 0;
    const fileio::Result result = fileio::readWhole(
        stdBytes(path),
        [&content](std::size_t size) {
            content.resize(qsizetype(size));
            return content.data();
        },
        length, fileRefusals());
    // Cuts the buffer to the length reported, as it was sized beforehand; `length` starts at 0, so
    // a refusal that never sets it leaves `content` empty.
    content.resize(qsizetype(length));
    return result;
}
