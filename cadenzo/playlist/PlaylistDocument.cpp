/*
 * Sets the modified flag for a list loaded from a file, either by an edit or from the history's
 * current point.
 */
#include "playlist/PlaylistDocument.h"

#include "playlist/Playlist.h"

void PlaylistDocument::markChanged(Playlist& playlist)
{
    playlist.markStepChangesDocument();
    if (loadedFromFile)
        modifiedSinceLoad = true;
}

void PlaylistDocument::followHistory(const Playlist& playlist)
{
    modifiedSinceLoad = loadedFromFile && playlist.history().changed();
}
