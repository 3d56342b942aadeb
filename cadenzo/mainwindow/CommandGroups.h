#pragma once

#include "commands/CopyCommands.h"
#include "commands/DocumentCommands.h"
#include "commands/EditCommands.h"
#include "commands/HistoryCommands.h"
#include "commands/PlaybackCommands.h"
#include "commands/ReorderCommands.h"
#include "commands/TagCommands.h"

class DeviceCopyView;
class PlayerStarter;
class RandomSource;
class TagEditorView;
struct CommandContext;

// One object per group of user actions, each on the same context. The main
// window's actions (MainActions) call these members.
struct CommandGroups {
    CommandGroups(CommandContext& context, RandomSource& random, PlayerStarter& starter,
                  TagEditorView& tagEditor, DeviceCopyView& copyView);

    CommandContext& context;
    EditCommands edit;
    ReorderCommands reorder;
    DocumentCommands documents;
    PlaybackCommands playback;
    HistoryCommands history;
    TagCommands tags;
    CopyCommands copies;
};
