#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Folder, "/", name; a folder that already ends in "/" (the root) gets no second one.
QByteArray fullPath(QByteArrayView folder, QByteArrayView name);
