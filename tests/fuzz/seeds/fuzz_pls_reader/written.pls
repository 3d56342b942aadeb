[playlist]
File1=C:\a.mp3
File2=D:\Music\b.mp3
NumberOfEntries=2
