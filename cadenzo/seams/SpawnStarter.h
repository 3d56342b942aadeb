#pragma once

#include "seams/PlayerStarter.h"

#include <QCoreApplication>

// The real starter: posix_spawn, its own session, default signals, standard input
// from /dev/null. A thread of its own waits for the child, so no zombie is left
// while the program runs; when the program ends first, the system takes it over.
class SpawnStarter : public PlayerStarter {
    Q_DECLARE_TR_FUNCTIONS(SpawnStarter)

public:
    fileio::Result start(const QByteArray& program, const QList<QByteArray>& arguments) override;
};
