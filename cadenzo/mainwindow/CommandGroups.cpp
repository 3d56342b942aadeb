/*
 * Hands the same context to every group, and beside it the one collaborator that some of them
 * need.
 */
#include "mainwindow/CommandGroups.h"

#include "commands/CommandContext.h"

CommandGroups::CommandGroups(CommandContext& on, RandomSource& random, PlayerStarter& starter,
                             TagEditorView& tagEditor, DeviceCopyView& copyView)
    : context(on)
    , edit(on)
    , reorder(on, random)
    , documents(on)
    , playback(on, starter)
    , history(on)
    , tags(on, tagEditor)
    , copies(on, copyView)
{
}
