[playlist]
File1=D:\tmp\tmp_mp3\cp1251\01 MONATIK, Вера Брежнева - ВЕЧЕРиНОЧКА [rus pop dance].mp3
File2=D:\tmp\tmp_mp3\cp1251\02 Dabro - Юность (Mikis Remix) [rus dance].mp3
File3=D:\tmp\tmp_mp3\cp1251\03 Клава Кока - Пьяную домой (DJ Brooklyn Edit) [rus pop dance].mp3
File4=D:\tmp\tmp_mp3\cp1251\04 IOWA - Потанцуй Со Мной (JONVS Radio Remix) [rus pop dance].mp3
File5=D:\tmp\tmp_mp3\cp1251\05 NILETTO - Любимка (Rakurs & Major Remix) [rus pop dance].mp3
File6=D:\tmp\tmp_mp3\cp1251\06 Анет Сай & NILETTO - Не люблю_ (Vadim Adamov & Hardphol Remix) (Radio Edit) [rus pop dance].mp3
File7=D:\tmp\tmp_mp3\cp1251\07 JONY - Комета (Leo Burn Remix) [rus pop dance].mp3
File8=D:\tmp\tmp_mp3\cp1251\08 Zivert - Credo (Dobrynin Remix) [rus pop dance].mp3
File9=D:\tmp\tmp_mp3\cp1251\09 дора - Втюрилась (Pahus & D. Anuchin Remix) [rus pop dance].mp3
File10=D:\tmp\tmp_mp3\cp1251\10 Ramil - Бомбалейла (Dj Killjoy Remix) [rus dance].mp3
File11=D:\tmp\tmp_mp3\cp1251\11 Zivert - ЯТЛ (Kolya Dark & DJ Prezzplay Remix) [rus deep dance].mp3
NumberOfEntries=11
Version=2
