[playlist]
NumberOfEntries=2
FILE1=/m/a=b.mp3
Title1=A
Length1=215
file2=
Version=2
