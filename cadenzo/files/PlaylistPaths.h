#pragma once

// How a saved playlist names its files: as the list holds them (full paths),
// or relative to the folder of the playlist file wherever a relative name can
// lead there, so the list keeps working when its folder and the music move
// together.
enum class PlaylistPaths { Full, Relative };
