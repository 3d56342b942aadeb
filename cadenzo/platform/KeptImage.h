#pragma once

#include <QByteArray>
#include <QImage>

// Images kept as their pixels in the program's cache folder (pictures/), so a
// later start reads them back instead of drawing or decoding them again. The
// key names everything the pixels depend on.
namespace keptimage {

// The image kept under `key`, or a null image.
QImage read(const QByteArray& key);
// Keeps `image` under `key` once the event loop has run on, so a first start
// shows its window no later; a cache that cannot be written only costs the
// next start the work.
void keep(const QByteArray& key, const QImage& image);
// Qt's version and the host, for keys: Qt draws and decodes the pixels, and a
// home may be shared between machines.
QByteArray drawer();

} // namespace keptimage
