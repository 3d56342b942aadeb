#include "FuzzCheck.h"
#include "text/PlayerCommand.h"

#include <cstddef>
#include <cstdint>

namespace {

// A word in single quotes, each quote of its own closed, escaped and reopened.
QByteArray singleQuoted(const QByteArray& word)
{
    QByteArray quoted = word;
    quoted.replace('\'', "'\\''");
    return '\'' + quoted + '\'';
}

} // namespace

// The player text from the settings file: split as a shell splits words.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView text(data, static_cast<qsizetype>(size));
    const std::optional<QList<QByteArray>> words = splitWords(text);
    if (!words)
        return 0;

    // Words quoted again split back into the same words.
    QByteArray requoted;
    for (const QByteArray& word : *words)
        requoted += singleQuoted(word) + ' ';
    FUZZ_CHECK(splitWords(requoted) == words);

    // The file name is always the last argument, its bytes kept; one that starts
    // with a dash comes after ./ so that no player reads it as an option.
    const QByteArray name("-\"x\" $(y)\xff");
    if (const std::optional<PlayerCommand> command = playerCommand(text, name))
        FUZZ_CHECK(!command->program.isEmpty() && command->arguments.last() == "./" + name);
    return 0;
}
