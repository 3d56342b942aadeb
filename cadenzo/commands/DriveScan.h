#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

struct CommandContext;

// The scan of Scan: replaces the playlist with every MP3 file of the selected drive,
// breadth-first: the root's files, then those of its folders, then the next
// level parent by parent, each folder as the browser would list it. Stays on
// the drive's file system, follows no link to a folder and passes over a
// folder it cannot read. Returns the queue of folders it listed, in order.
// Leaves out a file whose path holds a line break. Touches no document field
// and writes no file; says, after the scan, a full playlist and what it left out.
// A drive whose root cannot be opened is left as a drive change leaves it, with
// the playlist untouched and no queue returned; a scan whose window closes
// meanwhile changes nothing either. The walk runs aside while the window waits
// (the context's walks); the drive and the bar are the context's browser and progress.
std::optional<QList<QByteArray>> ScanDrive(CommandContext& context);
