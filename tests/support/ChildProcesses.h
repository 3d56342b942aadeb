#pragma once

#include <QList>

#include <QByteArrayView>

// The processes this process started that the system still lists: running, or
// ended and not yet waited for; those of the program named `except` left out
// (the look for missing files starts its helper whenever rows come in), and
// with them any child forked that does not yet run a program.
QList<int> childProcesses(QByteArrayView except = {});

// The name of the look for missing files' helper program.
inline constexpr QByteArrayView kLookHelper = "cadenzo-look";
