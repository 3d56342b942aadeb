<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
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
    <name>Dialogs</name>
    <message>
        <location filename="../seams/Dialogs.cpp" line="7"/>
        <source>Cadenzo</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaylistMenu</name>
    <message>
        <location filename="../mainwindow/PlaylistMenu.cpp" line="21"/>
        <source>ID3 Tag Editor...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <location filename="../platform/ByteFileDialog.cpp" line="126"/>
        <source>%1 already exists.
Do you want to replace it?</source>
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
        <location filename="../files/SettingsFile.cpp" line="61"/>
        <source>The value holds a line break</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="36"/>
        <source>It is a link, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="38"/>
        <source>It is a folder, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="40"/>
        <source>It is a FIFO, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="42"/>
        <source>It is a socket, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="44"/>
        <source>It is a device, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="45"/>
        <source>It is not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="143"/>
        <source>The folder %1 is a link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="157"/>
        <source>The folder %1 belongs to another user</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../seams/SingleInstance.cpp" line="159"/>
        <source>Other users may write in the folder %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpawnStarter</name>
    <message>
        <location filename="../seams/SpawnStarter.cpp" line="114"/>
        <source>No program was given</source>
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
        <location filename="../dialogs/frmAbout.cpp" line="48"/>
        <source>About Cadenzo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="41"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="51"/>
        <source>Cadenzo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="53"/>
        <source>Cadenzo is still at a beta stage. Your suggestions, comments, error reports and wishes are welcome: please write to cadenzo@brambleworks.example.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="57"/>
        <source>New versions are published at http://www.brambleworks.example/. If you would rather be told when an update is out, ask for it by e-mail at the address above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="61"/>
        <source>Creator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="62"/>
        <source>Cadenzo is made by Brambleworks Programming.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="66"/>
        <source>E-mail: cadenzo@brambleworks.example
or: support@brambleworks.example
Telephone: +1 555 0100</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="72"/>
        <source>Declaration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="74"/>
        <source>Our thanks go to the makers of the free icons and of the free controls that Cadenzo uses.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmAbout.cpp" line="78"/>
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
        <location filename="../mainwindow/frmCadenzo.cpp" line="65"/>
        <source>Load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="66"/>
        <source>Loads PlayList Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="67"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="68"/>
        <source>Saves the Selected Files as PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="69"/>
        <source>Scan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="70"/>
        <source>Scans Selected Drives for MP3 Files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="71"/>
        <source>Sort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="72"/>
        <source>Sorts the Files Selected Files in the List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="73"/>
        <source>Shuffle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="74"/>
        <source>Shuffles the Files Selected in the List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="75"/>
        <source>Play</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="76"/>
        <source>Plays the Selected Files in the List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="77"/>
        <source>Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="78"/>
        <source>Change the Settings of the Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="79"/>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="80"/>
        <source>Know about the Author and the Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="81"/>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="82"/>
        <source>Exit the Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="90"/>
        <source>MP3 files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="94"/>
        <source>-&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="95"/>
        <source>Add Currently Selected File To The  PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="96"/>
        <source>-&gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="97"/>
        <source>Add All The Files To The PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="99"/>
        <source>&lt;-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="100"/>
        <source>Remove Currently Selected File From The PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="101"/>
        <source>&lt;&lt;-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="102"/>
        <source>Remove All The Files From The PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="105"/>
        <source>Folders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="108"/>
        <source>Drives</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="116"/>
        <source>PlayList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="119"/>
        <source>&lt;---</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../mainwindow/frmCadenzo.cpp" line="178"/>
        <source>Cadenzo cannot start: its lock file %1 could not be created.

%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmsetup</name>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="20"/>
        <source>Winamp Executable (Winamp.exe)|winamp.exe|Sonique Executable (sonique.exe)|sonique.exe|Windows Media Player 5 Executable (mplayer2.exe)|mplayer2.exe|Kjofol Executable (kjofol.exe)|kjofol.exe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="64"/>
        <source>Cadenzo - Setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="73"/>
        <source>Player:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="78"/>
        <source>Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="81"/>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="83"/>
        <source>Default Start Drive:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="87"/>
        <source>Default Start Drive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="90"/>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="92"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="117"/>
        <source>An error occurred Accessing Settings File (Player Information)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="124"/>
        <source>An error occurred Accessing Settings File (Drive Information)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="159"/>
        <source>No Player Selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="167"/>
        <source>An error has occurred assigning the Player</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="172"/>
        <source>No drive is selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmsetup.cpp" line="174"/>
        <source>An error has occurred assigning the drive</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmtag</name>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="22"/>
        <source>Cadenzo - ID3 Tag Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="29"/>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="29"/>
        <source>Artist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="30"/>
        <source>Album</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="30"/>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="31"/>
        <source>Comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="64"/>
        <source>Path:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="68"/>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="83"/>
        <source>Title:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="85"/>
        <source>Artist:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="87"/>
        <source>Album:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="89"/>
        <source>Year:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="91"/>
        <source>Comments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="96"/>
        <source>Genre:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="98"/>
        <source>Genre</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="104"/>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="105"/>
        <source>Remove TAG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="106"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="152"/>
        <source> - No Tag Found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="214"/>
        <source>remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="219"/>
        <source> - TAG Removed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="230"/>
        <source>save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="235"/>
        <source> - TAG Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="248"/>
        <source>The character &quot;%1&quot; in the %2 box cannot be stored in an ID3v1 tag. Nothing was saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../dialogs/frmtag.cpp" line="265"/>
        <source>Cannot %1 the ID3v1 tag of %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
