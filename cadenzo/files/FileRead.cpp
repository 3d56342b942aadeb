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
    return readInPieces(path, [&content](QByteArrayView piece) {
        content.append(piece);
        return true;
    });
}
