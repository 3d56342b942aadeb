#pragma once

#include <QCoreApplication>
#include <QList>

struct CommandContext;
class RandomSource;

// Sort, Shuffle and the moves of entries, each one step of the playlist's history.
// Sort and Shuffle reorder the whole playlist, keep every entry, leave nothing
// selected and touch neither the document, the title nor the pending file. A
// move keeps the moved entries selected and changes a loaded list as "->" does;
// a move that would change nothing is no step.
class ReorderCommands {
    Q_DECLARE_TR_FUNCTIONS(ReorderCommands)

public:
    ReorderCommands(CommandContext& context, RandomSource& random);

    // Ascending by the user's locale, letter case ignored, whole entry compared.
    void sortPlaylist();
    // Draws one number r per entry and takes the remaining entry at floor(r x remaining).
    void shufflePlaylist();
    // Alt+Up and Alt+Down: every selected entry one place up or down, the gaps
    // between them kept; nothing moves when one of them is already at that end.
    void moveSelectedUp();
    void moveSelectedDown();
    // A drag within the playlist: the entries at `positions` (ascending), in
    // their order, go before the entry at `destination` (counted before the
    // move; the count for the end).
    void moveEntries(const QList<int>& positions, int destination);

private:
    void moveSelected(int by);

    CommandContext& m_context;
    RandomSource& m_random;
};
