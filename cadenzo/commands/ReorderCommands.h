#pragma once

#include <QByteArray>
#include <QList>

class RandomSource;
struct CommandContext;

// Sort and Shuffle: both reorder the whole playlist, keep every entry, leave
// nothing selected and touch neither the document, the title nor the pending file.
namespace ReorderCommands {

// Ascending by the user's locale, letter case ignored, whole entry compared.
void sortPlaylist(CommandContext& context);
// Draws one number r per entry and takes the remaining entry at floor(r x remaining).
void shufflePlaylist(CommandContext& context, RandomSource& random);
// The shuffle's order of any list: n draws for n entries, O(n log n).
QList<QByteArray> shuffled(QList<QByteArray> entries, RandomSource& random);

} // namespace ReorderCommands
