<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>AppendPaths</name>
    <message>
        <location filename="../commands/AppendPaths.cpp" line="124"/>
        <source>These could not be read, so nothing in them was added:
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BrowserNavigation</name>
    <message>
        <location filename="../commands/BrowserNavigation.cpp" line="93"/>
        <source>Device not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/BrowserNavigation.cpp" line="112"/>
        <source>The folder &quot;%1&quot; cannot be opened: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompactView</name>
    <message>
        <location filename="../mainwindow/CompactView.cpp" line="36"/>
        <source>---&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/CompactView.cpp" line="36"/>
        <source>&lt;---</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyCommands</name>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="26"/>
        <source>1 song</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="26"/>
        <source>%1 songs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="31"/>
        <source>1 entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="31"/>
        <source>%1 entries</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="57"/>
        <source>The playlist is empty: there is nothing to copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="65"/>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="107"/>
        <source>The target already holds a different file &quot;%1&quot;.

Replace it? Yes replaces it; No keeps it and puts the copy beside it under another name; Cancel stops the copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="155"/>
        <source>Copied to &quot;%1&quot;: %2, %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="159"/>
        <source>Already there and unchanged, not copied again: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="162"/>
        <source>The copy was cancelled: every file in the target is whole, and no playlist was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="165"/>
        <source>The playlist: &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="169"/>
        <source>Not copied: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/CopyCommands.cpp" line="176"/>
        <source>… and %1 more.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceCopy</name>
    <message>
        <location filename="../devicecopy/DeviceCopy.cpp" line="136"/>
        <source>The folder &quot;%1&quot; cannot be used: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/DeviceCopy.cpp" line="143"/>
        <source>The folder &quot;%1&quot; is read-only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/DeviceCopy.cpp" line="166"/>
        <source>a folder of its name is in the target</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/DeviceCopy.cpp" line="190"/>
        <source>There is not room enough in &quot;%1&quot;: the copy needs %2, %3 are free, %4 more are needed. Nothing was copied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/DeviceCopy.cpp" line="272"/>
        <location filename="../devicecopy/DeviceCopy.cpp" line="339"/>
        <source>the copy was cancelled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/DeviceCopy.cpp" line="273"/>
        <source>the target could take no more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/DeviceCopy.cpp" line="300"/>
        <source>The target could not be flushed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/DeviceCopy.cpp" line="375"/>
        <source>The playlist &quot;%1&quot; could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/CopyPlan.cpp" line="17"/>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/CopyPlan.cpp" line="19"/>
        <source>it is no ordinary file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/CopyPlan.cpp" line="119"/>
        <source>Playlist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/CopyPlan.cpp" line="151"/>
        <source>a stream, no file: kept in the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../devicecopy/CopyPlan.cpp" line="157"/>
        <source>it names no file on this computer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <location filename="../seams/Dialogs.cpp" line="7"/>
        <source>Cadenzo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocumentCommands</name>
    <message>
        <location filename="../commands/DocumentCommands.cpp" line="39"/>
        <source>No Songs Selected to Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/DocumentCommands.cpp" line="80"/>
        <source>List is Already Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/DocumentCommands.cpp" line="206"/>
        <source>There are Selected songs in the List, Do You want to Save it ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/DocumentCommands.cpp" line="214"/>
        <source>There are songs selected in the list, Do you want to save the list ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/DocumentCommands.cpp" line="220"/>
        <source>PlayList is Already Loaded, Do you want to save the list ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/DocumentCommands.cpp" line="278"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditCommands</name>
    <message>
        <location filename="../commands/EditCommands.cpp" line="20"/>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/EditCommands.cpp" line="46"/>
        <source>No Song Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/EditCommands.cpp" line="51"/>
        <source>No File Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/EditCommands.cpp" line="56"/>
        <source>Add All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/EditCommands.cpp" line="81"/>
        <source>No Songs Selected or List is Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/EditCommands.cpp" line="85"/>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/EditCommands.cpp" line="92"/>
        <source>Drop</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileMessages</name>
    <message>
        <location filename="../commands/FileMessages.cpp" line="12"/>
        <source>The file &quot;%1&quot; could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/FileMessages.cpp" line="20"/>
        <source>The file &quot;%1&quot; could not be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileRefusals</name>
    <message>
        <location filename="../files/FileRefusals.cpp" line="9"/>
        <source>No file name was given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../files/FileRefusals.cpp" line="11"/>
        <source>It is not an ordinary file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../files/FileRefusals.cpp" line="13"/>
        <source>The file is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../files/FileRefusals.cpp" line="15"/>
        <source>The folder is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../files/FileRefusals.cpp" line="16"/>
        <source>The link points to a file that does not exist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../files/FileRefusals.cpp" line="19"/>
        <source>It is a symbolic link</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Id3v1Tag</name>
    <message>
        <location filename="../files/Id3v1Tag.cpp" line="41"/>
        <source>The file has no ID3v1 tag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../files/Id3v1Tag.cpp" line="55"/>
        <source>No file name was given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../files/Id3v1Tag.cpp" line="57"/>
        <location filename="../files/Id3v1Tag.cpp" line="69"/>
        <source>The file is read-only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../files/Id3v1Tag.cpp" line="66"/>
        <source>Not an ordinary file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LeftOutPaths</name>
    <message>
        <location filename="../commands/LineBreakPaths.cpp" line="28"/>
        <source>1 file was left out because its path holds a line break, which a playlist cannot store:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/LineBreakPaths.cpp" line="31"/>
        <source>%1 files were left out because their paths hold line breaks, which a playlist cannot store. The first:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/LineBreakPaths.cpp" line="47"/>
        <source>The playlist cannot be written: 1 entry holds a line break, which a playlist cannot store:
%1
Remove it from the list first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/LineBreakPaths.cpp" line="52"/>
        <source>The playlist cannot be written: %1 entries hold line breaks, which a playlist cannot store. The first:
%2
Remove them from the list first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainActions</name>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="26"/>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="26"/>
        <source>Loads PlayList Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="28"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="28"/>
        <source>Saves the Selected Files as PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="30"/>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="30"/>
        <source>Scans Selected Drives for MP3 Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="32"/>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="32"/>
        <source>Sorts the Files Selected Files in the List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="34"/>
        <source>Shuffle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="34"/>
        <source>Shuffles the Files Selected in the List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="36"/>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="36"/>
        <source>Plays the Selected Files in the List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="38"/>
        <source>Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="38"/>
        <source>Change the Settings of the Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="40"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="40"/>
        <source>Know about the Author and the Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="42"/>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="42"/>
        <source>Exit the Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="46"/>
        <source>-&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="46"/>
        <source>Add Currently Selected File To The  PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="48"/>
        <source>-&gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="48"/>
        <source>Add All The Files To The PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="51"/>
        <source>&lt;-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="51"/>
        <source>Remove Currently Selected File From The PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="53"/>
        <source>&lt;&lt;-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="53"/>
        <source>Remove All The Files From The PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="56"/>
        <source>&lt;---</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="59"/>
        <source>Play Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="62"/>
        <source>Move Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="65"/>
        <source>Move Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="67"/>
        <source>ID3 Tag Editor...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="70"/>
        <location filename="../mainwindow/MainActions.cpp" line="129"/>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="72"/>
        <location filename="../mainwindow/MainActions.cpp" line="131"/>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="76"/>
        <source>Copy List and Songs To…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="77"/>
        <source>Copies the list and its songs to a player, a phone or a stick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="129"/>
        <source>Undo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/MainActions.cpp" line="131"/>
        <source>Redo %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaybackCommands</name>
    <message>
        <location filename="../commands/PlaybackCommands.cpp" line="29"/>
        <source>No Songs Selected to Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/PlaybackCommands.cpp" line="76"/>
        <source>An error has occurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/PlaybackCommands.cpp" line="84"/>
        <source>No program is named</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/PlaybackCommands.cpp" line="87"/>
        <source>The player &quot;%1&quot; could not be started: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Playlist</name>
    <message>
        <location filename="../playlist/Playlist.cpp" line="32"/>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../playlist/Playlist.cpp" line="58"/>
        <source>Stream: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../playlist/Playlist.cpp" line="78"/>
        <source>File not found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../playlist/Playlist.cpp" line="60"/>
        <source>Stream</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistFileDialog</name>
    <message>
        <location filename="../commands/PlaylistFileDialog.cpp" line="20"/>
        <source>Winamp PlayList File (*.m3u) |*.m3u| Sonique PlayList File (*.pls) |*.pls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/PlaylistFileDialog.cpp" line="25"/>
        <source>Winamp PlayList File (*.m3u) |*.m3u| Sonique PlayList File (*.pls)|*.pls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/PlaylistFileDialog.cpp" line="65"/>
        <source>Two or more files in &quot;%1&quot; are shown as &quot;%2&quot;; rename one of them to choose it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/PlaylistFileDialog.cpp" line="89"/>
        <source>This Save uses the paths chosen, but the choice is not kept for the next one: the file &quot;%1&quot; could not be written: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistLimit</name>
    <message>
        <location filename="../commands/PlaylistLimit.cpp" line="11"/>
        <source>The playlist is full (32,767 entries)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <location filename="../platform/ByteFileDialog.cpp" line="128"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <location filename="../platform/QtDialogs.cpp" line="71"/>
        <source>&amp;Paths:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../platform/QtDialogs.cpp" line="74"/>
        <source>Paths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../platform/QtDialogs.cpp" line="75"/>
        <source>Full paths</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../platform/QtDialogs.cpp" line="76"/>
        <source>Paths relative to the playlist</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReorderCommands</name>
    <message>
        <location filename="../commands/ReorderCommands.cpp" line="21"/>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/ReorderCommands.cpp" line="28"/>
        <source>Shuffle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/ReorderCommands.cpp" line="55"/>
        <location filename="../commands/ReorderCommands.cpp" line="73"/>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScanProgressBar</name>
    <message>
        <location filename="../mainwindow/ScanProgressBar.cpp" line="15"/>
        <source>%1 files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <location filename="../files/SettingsFile.cpp" line="41"/>
        <source>The value is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../files/SettingsFile.cpp" line="51"/>
        <source>The value holds a line break</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetupEditing</name>
    <message>
        <location filename="../commands/SetupEditing.cpp" line="35"/>
        <source>An error occurred Accessing Settings File (Player Information)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/SetupEditing.cpp" line="42"/>
        <source>An error occurred Accessing Settings File (Drive Information)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/SetupEditing.cpp" line="55"/>
        <source>Winamp Executable (Winamp.exe)|winamp.exe|Sonique Executable (sonique.exe)|sonique.exe|Windows Media Player 5 Executable (mplayer2.exe)|mplayer2.exe|Kjofol Executable (kjofol.exe)|kjofol.exe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/SetupEditing.cpp" line="68"/>
        <source>No Player Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/SetupEditing.cpp" line="77"/>
        <source>An error has occurred assigning the Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/SetupEditing.cpp" line="81"/>
        <source>No drive is selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/SetupEditing.cpp" line="84"/>
        <source>An error has occurred assigning the drive</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="39"/>
        <source>It is a link, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="41"/>
        <source>It is a folder, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="43"/>
        <source>It is a FIFO, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="45"/>
        <source>It is a socket, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="47"/>
        <source>It is a device, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="48"/>
        <source>It is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="122"/>
        <source>The folder %1 is a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="124"/>
        <source>The folder %1 belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="126"/>
        <source>Other users may write in the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpawnStarter</name>
    <message>
        <location filename="../seams/SpawnStarter.cpp" line="113"/>
        <source>No program was given</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <location filename="../commands/Startup.cpp" line="42"/>
        <source>Building Information File...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/Startup.cpp" line="51"/>
        <source>Cadenzo is Already Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/Startup.cpp" line="54"/>
        <source>Cadenzo cannot start: its lock file %1 could not be created.

%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/Startup.cpp" line="63"/>
        <source>An error has occurred reading player information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/Startup.cpp" line="65"/>
        <source>An Error has occurred reading drive information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagEditing</name>
    <message>
        <location filename="../commands/TagEditing.cpp" line="16"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="16"/>
        <source>Artist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="17"/>
        <source>Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="17"/>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="18"/>
        <source>Comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="22"/>
        <source>Cadenzo - ID3 Tag Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="66"/>
        <source> - No Tag Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="113"/>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="120"/>
        <source> - TAG Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="133"/>
        <source>remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="139"/>
        <source> - TAG Removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="153"/>
        <source>The character &quot;%1&quot; in the %2 box cannot be stored in an ID3v1 tag. Nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../commands/TagEditing.cpp" line="168"/>
        <source>Cannot %1 the ID3v1 tag of %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TagEditorFile</name>
    <message>
        <location filename="../commands/TagEditorFile.cpp" line="24"/>
        <source>The ID3 tag editor edits files only. &quot;%1&quot; is a stream, not a file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TitleArtwork</name>
    <message>
        <location filename="../platform/TitleArtwork.cpp" line="11"/>
        <source>Cadenzo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="31"/>
        <location filename="../dialogs/frmAbout.cpp" line="49"/>
        <source>About Cadenzo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="42"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="52"/>
        <source>Cadenzo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="54"/>
        <source>Cadenzo is still at a beta stage. Your suggestions, comments, error reports and wishes are welcome: please write to cadenzo@brambleworks.example.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="58"/>
        <source>New versions are published at http://www.brambleworks.example/. If you would rather be told when an update is out, ask for it by e-mail at the address above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="62"/>
        <source>Creator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="63"/>
        <source>Cadenzo is made by Brambleworks Programming.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="67"/>
        <source>E-mail: cadenzo@brambleworks.example
or: support@brambleworks.example
Telephone: +1 555 0100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="73"/>
        <source>Declaration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="75"/>
        <source>Our thanks go to the makers of the free icons and of the free controls that Cadenzo uses.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="79"/>
        <source>This software and its media are provided as they are, without warranty of any kind, expressed or implied. Brambleworks Programming is not liable for any damage or cost that arises from their use.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmCadenzo</name>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="42"/>
        <source>Cadenzo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="112"/>
        <source>MP3 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="122"/>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="124"/>
        <source>Drives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="137"/>
        <source>PlayList</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmcopy</name>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="58"/>
        <source>Copy List and Songs To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="66"/>
        <source>&amp;Target folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="69"/>
        <source>&amp;Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="69"/>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="77"/>
        <source>&amp;Keep the songs&apos; folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="78"/>
        <source>Keep the songs&apos; folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="79"/>
        <source>One folder, n&amp;umbered in list order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="80"/>
        <source>One folder, numbered in list order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="88"/>
        <source>Songs:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="90"/>
        <source>Playlist &amp;name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="95"/>
        <source>&amp;Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="97"/>
        <source>M3U (.m3u)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="97"/>
        <source>M3U UTF-8 (.m3u8)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="97"/>
        <source>PLS (.pls)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="102"/>
        <source>&amp;Separator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="104"/>
        <source>/ (most players)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="104"/>
        <source>\ (some portable players)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="109"/>
        <source>Write titles and lengths (#&amp;EXTINF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="110"/>
        <source>Write titles and lengths (#EXTINF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="116"/>
        <location filename="../dialogs/frmcopy.cpp" line="118"/>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="142"/>
        <source>Target folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmcopyprogress</name>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="42"/>
        <source>time left not known yet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="44"/>
        <source>about 1 second left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="45"/>
        <source>about %1 seconds left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="47"/>
        <source>about 1 minute left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="48"/>
        <source>about %1 minutes left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="167"/>
        <source>Copying List and Songs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="168"/>
        <source>Looking at the songs...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="170"/>
        <source>Bytes copied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="172"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="191"/>
        <source>Songs: %1 of %2
Bytes: %3 of %4
%5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmcopy.cpp" line="201"/>
        <source>Cancelling: the file being copied is removed...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmsetup</name>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="50"/>
        <source>Cadenzo - Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="59"/>
        <source>Player:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="63"/>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="66"/>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="68"/>
        <source>Default Start Drive:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="72"/>
        <source>Default Start Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="76"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="78"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmtag</name>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="70"/>
        <source>Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="74"/>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="89"/>
        <source>Title:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="91"/>
        <source>Artist:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="93"/>
        <source>Album:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="95"/>
        <source>Year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="97"/>
        <source>Comments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="102"/>
        <source>Genre:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="104"/>
        <source>Genre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="111"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="112"/>
        <source>Remove TAG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="113"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
