#pragma once

#include <QByteArray>
#include <QList>

// A playlist of 32,767 entries shaped like a music collection's paths.
QList<QByteArray> fullPlaylist();
