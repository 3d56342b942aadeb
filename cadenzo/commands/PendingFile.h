#pragma once

#include <QByteArray>

// The full path of the file last picked in the file list, waiting for "->";
// empty when nothing waits. The window holds the only copy.
struct PendingFile {
    QByteArray path;
};
