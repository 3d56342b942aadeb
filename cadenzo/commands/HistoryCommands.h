#pragma once

struct CommandContext;

// Undo and Redo of the playlist's entries, a step at a time. Either brings back
// the document's flag as it was at that point: back where the list was loaded
// or saved, it is unchanged. With no step to take, nothing happens.
class HistoryCommands {
public:
    explicit HistoryCommands(CommandContext& context);

    void undo();
    void redo();

private:
    CommandContext& m_context;
};
