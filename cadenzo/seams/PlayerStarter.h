#pragma once

#include "fileio/Result.h"

#include <QByteArray>
#include <QList>

// Starts the external player. Program and arguments are byte strings handed to
// the system unchanged; no shell runs. Tests replace it.
class PlayerStarter {
public:
    virtual ~PlayerStarter() = default;
    // Starts `program` with `arguments`, detached, in the current directory; never waits for it.
    // A program without a slash is looked up in the folders of PATH, never in the current one.
    virtual fileio::Result start(const QByteArray& program, const QList<QByteArray>& arguments) = 0;
};
