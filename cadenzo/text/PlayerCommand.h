#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <optional>

// The program and arguments that start the player on one file.
struct PlayerCommand {
    QByteArray program;
    QList<QByteArray> arguments;
};

// The player text, trimmed, is the program when it is a path (it holds a slash)
// of an existing executable file, so a path with blanks needs no quotes;
// otherwise it is split into words as a shell splits them, quotes and
// backslashes respected and nothing expanded, and the first word is the
// program. `fileName` is one more argument, its bytes unchanged, after ./ when
// it starts with a dash. nullopt when the text names no program: empty, or a
// quote left open.
std::optional<PlayerCommand> playerCommand(QByteArrayView playerText, const QByteArray& fileName);

// The words of `text` split as a shell splits them, without any expansion;
// nullopt when a quote is left open.
std::optional<QList<QByteArray>> splitWords(QByteArrayView text);
