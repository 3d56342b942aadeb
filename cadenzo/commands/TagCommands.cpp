/*
 * Finds the current entry's file, reads its tag and shows the editor, or stops when no file is
 * given back.
 */
#include "commands/TagCommands.h"

#include "commands/CommandContext.h"
#include "commands/TagEditing.h"
#include "commands/TagEditorFile.h"
#include "commands/TagEditorView.h"

TagCommands::TagCommands(CommandContext& context, TagEditorView& editor)
    : m_context(context)
    , m_editor(editor)
{
}

void TagCommands::editTag()
{
    const std::optional<QByteArray> file = tagEditorFile(m_context.playlist, m_context.dialogs);
    if (!file)
        return;
    // This local outlives its use, as show returns only after the window closes.
    TagEditing editing(m_context.dialogs, *file);
    editing.load();
    m_editor.show(editing);
}
