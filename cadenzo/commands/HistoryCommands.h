#pragma once

struct CommandContext;

// Undo and Redo of the playlist's entries, a step at a time. Either changes a
// loaded list as "->" does; with no step to take, nothing happens.
class HistoryCommands {
public:
    explicit HistoryCommands(CommandContext& context);

    void undo();
    void redo();

private:
    CommandContext& m_context;
};
