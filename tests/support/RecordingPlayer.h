#pragma once

#include "support/EnvironmentGuard.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TestEnvironment;

// The test's player: settings naming the recording script as Player, drive c
// the start drive, and the script told where to write the arguments of each
// start. Put back what it set in the environment when it goes.
class RecordingPlayer {
public:
    explicit RecordingPlayer(TestEnvironment& env);

    // The script, as the settings name it.
    static QByteArray script();
    QString record() const { return m_record; }
    bool started() const;
    // The arguments of the last start, the program's name first; empty before any.
    QList<QByteArray> arguments() const;

private:
    QString m_record;
    EnvironmentGuard m_variables;
};
