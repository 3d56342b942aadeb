#pragma once

struct CommandContext;
class RandomSource;

// Sort and Shuffle: both reorder the whole playlist, keep every entry, leave
// nothing selected and touch neither the document, the title nor the pending file.
class ReorderCommands {
public:
    ReorderCommands(CommandContext& context, RandomSource& random);

    // Ascending by the user's locale, letter case ignored, whole entry compared.
    void sortPlaylist();
    // Draws one number r per entry and takes the remaining entry at floor(r x remaining).
    void shufflePlaylist();

private:
    CommandContext& m_context;
    RandomSource& m_random;
};
