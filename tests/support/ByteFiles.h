#pragma once

#include "support/RemoveTree.h"

#include <QByteArray>

// Files named by bytes, for names that are not valid UTF-8 (Qt's file classes
// cannot reach those).
void touchFile(const QByteArray& path, const QByteArray& content = {});
QByteArray readFileBytes(const QByteArray& path);
// Makes the folder `path` and those above it; whether it is a folder afterwards.
bool makeFolders(const QByteArray& path);
