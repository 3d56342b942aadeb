#pragma once

#include <QByteArray>
#include <QList>

class QMimeData;

// The local files among dragged URLs, as the bytes of their paths: a name
// that is not valid UTF-8 keeps its bytes. A URL naming another machine, or
// no file, is left out.
QList<QByteArray> droppedPaths(const QMimeData& data);
