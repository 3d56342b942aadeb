[playlist]
NumberOfEntries=3
File1=Zed - Last Song.mp3
Title1=Zed - Last Song
Length1=215
File2=Alpha - First Song.mp3
Title2=Alpha - First Song
Length2=-1
File3=Mid - Middle Song.mp3
Version=2
