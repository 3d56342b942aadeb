#pragma once

#include <QByteArray>

// The main window's copy of the settings, read once at startup; Play refreshes the player.
struct Settings {
    QByteArray playerPath;   // at most 99 characters
    QByteArray defaultDrive; // one letter
};
