#pragma once

class Dialogs;

// Says once that the playlist holds all it can (32,767 entries); every add, file
// read and scan that stops at the limit uses it.
void sayPlaylistFull(Dialogs& dialogs);
