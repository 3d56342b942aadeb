#pragma once

struct CommandContext;
class TagEditorView;

// The tag editor, opened for the playlist's current entry: on its file, in its
// "no entry" state when none is selected or the entry names no file here; a
// stream is said to be no file and opens nothing.
class TagCommands {
public:
    TagCommands(CommandContext& context, TagEditorView& editor);

    void editTag();

private:
    CommandContext& m_context;
    TagEditorView& m_editor;
};
