#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Whether a program could be started, and if not, why.
struct StartResult {
    bool ok = true;
    QString error; // why it could not start, for the user

    static StartResult success() { return {}; }
    static StartResult failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};

// Starts the external player. Program and arguments are byte strings handed to
// the system unchanged; no shell runs. Tests replace it.
class PlayerStarter {
public:
    virtual ~PlayerStarter() = default;
    // Starts `program` with `arguments`, detached, in the current directory; never waits for it.
    // A program without a slash is looked up in the folders of PATH, never in the current one.
    virtual StartResult start(const QByteArray& program, const QList<QByteArray>& arguments) = 0;
};
