<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pl">
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Wykryj</source>
        <translation>Detect</translation>
    </message>
    <message>
        <source>Aktywne adresy :</source>
        <translation>Active addresses:</translation>
    </message>
    <message>
        <source>Typ :</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Ładuj</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Zapisz</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>8B</source>
        <translation>8B</translation>
    </message>
    <message>
        <source>32</source>
        <translation>32</translation>
    </message>
    <message>
        <source>64</source>
        <translation>64</translation>
    </message>
    <message>
        <source>128</source>
        <translation>128</translation>
    </message>
    <message>
        <source>256</source>
        <translation>256</translation>
    </message>
    <message>
        <source>512</source>
        <translation>512</translation>
    </message>
    <message>
        <source>Inne</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Adres ($hex, 0xhex, #dziesiętnie lub dziesiętnie) :</source>
        <translation>Address ($hex, 0xhex, #decimal or decimal):</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Od adresu :</source>
        <translation>From address:</translation>
    </message>
    <message>
        <source>Do adresu :</source>
        <translation>To address:</translation>
    </message>
    <message>
        <source>Bajt :</source>
        <translation>Byte:</translation>
    </message>
    <message>
        <source>Liczby jako $hex, 0xhex, #dziesiętnie lub dziesiętnie.</source>
        <translation>Numbers as $hex, 0xhex, #decimal or decimal.</translation>
    </message>
    <message>
        <source>Adresy IIC</source>
        <translation>IIC addresses</translation>
    </message>
    <message>
        <source>Przejdź do adresu</source>
        <translation>Go to address</translation>
    </message>
    <message>
        <source>Wypełnij bufor</source>
        <translation>Fill buffer</translation>
    </message>
    <message>
        <source>$378H - Domyślny</source>
        <translation>$378H - Default</translation>
    </message>
    <message>
        <source>$3BCH</source>
        <translation>$3BCH</translation>
    </message>
    <message>
        <source>Adres bazowy portu :</source>
        <translation>Port base address:</translation>
    </message>
    <message>
        <source>$278H</source>
        <translation>$278H</translation>
    </message>
    <message>
        <source>Opóźnienie dla magistrali IIC :</source>
        <translation>IIC bus delay:</translation>
    </message>
    <message>
        <source>Ilość danych w buforze :</source>
        <translation>Data in the buffer:</translation>
    </message>
    <message>
        <source>Wstaw wartość opóźnienia w zależności od wydajności :</source>
        <translation>Enter a delay that suits the speed of the PC:</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Tirvesk LT for W95</source>
        <translation>Tirvesk LT for W95</translation>
    </message>
    <message>
        <source>e-mail : tirvesk@example.org        Program jest Freeware.</source>
        <translation>e-mail : tirvesk@example.org        The program is freeware.</translation>
    </message>
    <message>
        <source>Akceptuję</source>
        <translation>I accept</translation>
    </message>
    <message>
        <source>Podaj adres portu drukarki</source>
        <translation>Printer port address</translation>
    </message>
    <message>
        <source>Informacje systemowe</source>
        <translation>System information</translation>
    </message>
    <message>
        <source>O programie</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Informacja o licencji programu</source>
        <translation>Program licence</translation>
    </message>
    <message>
        <source>Koniec</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>RStart</source>
        <translation>RStart</translation>
    </message>
    <message>
        <source>Wyślij</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Odbierz</source>
        <translation>Receive</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Możliwe operacje na magistrali IIC :</source>
        <translation>Operations on the IIC bus:</translation>
    </message>
    <message>
        <source>Stan transmisji IIC :</source>
        <translation>IIC transfer status:</translation>
    </message>
    <message>
        <source>Zamień</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Operacje na urządzeniu IIC :</source>
        <translation>Operations on the IIC device:</translation>
    </message>
    <message>
        <source>Nowa</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Adres :</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>Ack</source>
        <translation>Ack</translation>
    </message>
    <message>
        <source>Odczyt</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Zapis</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Wybierz operację na aktywnym adresie :</source>
        <translation>Choose an operation on the active address:</translation>
    </message>
    <message>
        <source>Adres bajtu :</source>
        <translation>Byte address:</translation>
    </message>
    <message>
        <source>Do zapisu :</source>
        <translation>To write:</translation>
    </message>
    <message>
        <source>---&gt;</source>
        <translation>---&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Listy</source>
        <translation>Lists</translation>
    </message>
    <message>
        <source>D7     D5     D3     D1</source>
        <translation>D7     D5     D3     D1</translation>
    </message>
    <message>
        <source>    D6     D4     D2    D0</source>
        <translation>    D6     D4     D2    D0</translation>
    </message>
    <message>
        <source>--&gt;</source>
        <translation>--&gt;</translation>
    </message>
    <message>
        <source>Usuń &lt;--</source>
        <translation>Delete &lt;--</translation>
    </message>
    <message>
        <source>&lt;--</source>
        <translation>&lt;--</translation>
    </message>
    <message>
        <source>Powtórzony start :</source>
        <translation>Repeated start:</translation>
    </message>
    <message>
        <source>Do nadania bajtów :</source>
        <translation>Bytes to send:</translation>
    </message>
    <message>
        <source>Wykonaj</source>
        <translation>Execute</translation>
    </message>
    <message>
        <source>Usuń wszystko</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>Do odczytu bajtów :</source>
        <translation>Bytes to read:</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>BIN</source>
        <translation>BIN</translation>
    </message>
    <message>
        <source>DEC</source>
        <translation>DEC</translation>
    </message>
    <message>
        <source>HEX</source>
        <translation>HEX</translation>
    </message>
    <message>
        <source>Wybierz format i podaj liczbę :</source>
        <translation>Choose a format and a number:</translation>
    </message>
    <message>
        <source>Operacje IIC</source>
        <translation>IIC operations</translation>
    </message>
    <message>
        <source>Operacje pakietowe</source>
        <translation>Packet operations</translation>
    </message>
    <message>
        <source>Operacje pakietowe z listami</source>
        <translation>Packet operations with lists</translation>
    </message>
    <message>
        <source>Zamiana liczb</source>
        <translation>Number conversion</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Otwórz bufor...	  F1</source>
        <translation>&amp;Open buffer...	  F1</translation>
    </message>
    <message>
        <source>&amp;Zapisz bufor... 	  F2</source>
        <translation>&amp;Save buffer... 	  F2</translation>
    </message>
    <message>
        <source>&amp;Wyjście	Alt+F4</source>
        <translation>E&amp;xit	Alt+F4</translation>
    </message>
    <message>
        <source>&amp;Adres bazowy... 	 F4</source>
        <translation>&amp;Base address... 	 F4</translation>
    </message>
    <message>
        <source>&amp;Konfiguruj...</source>
        <translation>&amp;Configure...</translation>
    </message>
    <message>
        <source>&amp;Magistrala IIC,,, 	 F5</source>
        <translation>&amp;IIC bus... 	 F5</translation>
    </message>
    <message>
        <source>Mo&amp;nitor magistrali 	 F6</source>
        <translation>Bus &amp;monitor 	 F6</translation>
    </message>
    <message>
        <source>&amp;Przejdź do adresu...	Ctrl+G</source>
        <translation>&amp;Go to address...	Ctrl+G</translation>
    </message>
    <message>
        <source>&amp;Wypełnij...</source>
        <translation>&amp;Fill...</translation>
    </message>
    <message>
        <source>Porównaj z &amp;pamięcią</source>
        <translation>Compare with &amp;chip</translation>
    </message>
    <message>
        <source>Porównaj z p&amp;likiem...</source>
        <translation>Compare with f&amp;ile...</translation>
    </message>
    <message>
        <source>&amp;Informacje... 	 F3</source>
        <translation>&amp;Information... 	 F3</translation>
    </message>
    <message>
        <source>&amp;Użytkowanie...</source>
        <translation>&amp;Terms of use...</translation>
    </message>
    <message>
        <source>&amp;O programie...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>&amp;Plik</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Edycja</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Operacje</source>
        <translation>&amp;Operations</translation>
    </message>
    <message>
        <source>&amp;Bufor</source>
        <translation>&amp;Buffer</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>Po&amp;moc</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>Strings</name>
    <message>
        <source>Informacje o aplikacji</source>
        <translation>Shows information about the program</translation>
    </message>
    <message>
        <source>Opuszczenie programu</source>
        <translation>Quits the program</translation>
    </message>
    <message>
        <source>Wyświetla aktualną konfigurację</source>
        <translation>Shows the current configuration</translation>
    </message>
    <message>
        <source>Ustawia nowy adres bazowy</source>
        <translation>Sets a new base address</translation>
    </message>
    <message>
        <source>Konfiguruje podłączone urządzenia</source>
        <translation>Configures the connected devices</translation>
    </message>
    <message>
        <source>Funkcje na magistrali IIC</source>
        <translation>Functions on the IIC bus</translation>
    </message>
    <message>
        <source>Pokazuje przebiegi SCL i SDA oraz zdarzenia na magistrali IIC</source>
        <translation>Shows the SCL and SDA traces and the events on the IIC bus</translation>
    </message>
    <message>
        <source>Informacje o licencji programu i niektórych opcjach</source>
        <translation>Information on the program&apos;s licence and some of its options</translation>
    </message>
    <message>
        <source>Otwiera plik z danymi dla programatora</source>
        <translation>Opens a file of data for the programmer</translation>
    </message>
    <message>
        <source>Zapisuje zawartość bufora jako plik</source>
        <translation>Saves the buffer&apos;s contents as a file</translation>
    </message>
    <message>
        <source>Przeglądanie, edycja i porównywanie zawartości bufora</source>
        <translation>Views, edits and compares the buffer&apos;s contents</translation>
    </message>
    <message>
        <source>Przenosi kursor do podanego adresu bufora</source>
        <translation>Moves the cursor to the given address of the buffer</translation>
    </message>
    <message>
        <source>Wypełnia zakres adresów bufora jedną wartością</source>
        <translation>Fills a range of buffer addresses with one value</translation>
    </message>
    <message>
        <source>Porównuje bufor z zawartością pamięci w podstawce</source>
        <translation>Compares the buffer with the contents of the chip in the socket</translation>
    </message>
    <message>
        <source>Porównuje bufor z zawartością pliku</source>
        <translation>Compares the buffer with the contents of a file</translation>
    </message>
    <message>
        <source>EXT|CAPS|NUM|SCRL|OVR|REC</source>
        <translation>EXT|CAPS|NUM|SCRL|OVR|REC</translation>
    </message>
    <message>
        <source>   |    |   |    |   |   </source>
        <translation>   |    |   |    |   |   </translation>
    </message>
    <message>
        <source>Changes the size of the window</source>
        <translation>Changes the size of the window</translation>
    </message>
    <message>
        <source>Moves the window to another position</source>
        <translation>Moves the window to another position</translation>
    </message>
    <message>
        <source>Reduces the window to an icon</source>
        <translation>Reduces the window to an icon</translation>
    </message>
    <message>
        <source>Enlarges the window to it maximum size</source>
        <translation>Enlarges the window to its maximum size</translation>
    </message>
    <message>
        <source>Switches to next window</source>
        <translation>Switches to the next window</translation>
    </message>
    <message>
        <source>Closes the window</source>
        <translation>Closes the window</translation>
    </message>
    <message>
        <source>Restores the window to its previous size</source>
        <translation>Restores the window to its previous size</translation>
    </message>
    <message>
        <source>Opens task list</source>
        <translation>Opens the task list</translation>
    </message>
    <message>
        <source>Monitor magistrali</source>
        <translation>Bus monitor</translation>
    </message>
    <message>
        <source>SDA stale w stanie niskim</source>
        <translation>SDA stuck low</translation>
    </message>
    <message>
        <source>SDA nie podąża za adapterem (odczyt 1 przy ściąganiu w dół)</source>
        <translation>SDA does not follow the adapter (reads 1 while pulled low)</translation>
    </message>
    <message>
        <source>Takty SCL przy zwolnionej SDA: %1, SDA zwolniona</source>
        <translation>SCL clocks with SDA released: %1, SDA freed</translation>
    </message>
    <message>
        <source>Takty SCL przy zwolnionej SDA: %1, SDA nadal w stanie niskim</source>
        <translation>SCL clocks with SDA released: %1, SDA still low</translation>
    </message>
    <message>
        <source>%1 (bez 9. taktu)</source>
        <translation>%1 (no 9th clock)</translation>
    </message>
    <message>
        <source>… pominięto %1 zdarzeń …</source>
        <translation>… %1 events dropped …</translation>
    </message>
    <message>
        <source>Nie ma jeszcze zapisu linii.</source>
        <translation>Nothing has been recorded on the lines yet.</translation>
    </message>
    <message>
        <source>Brak zapisu linii</source>
        <translation>No line recording</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku %1 (błąd %2).</source>
        <translation>Cannot save the file %1 (error %2).</translation>
    </message>
    <message>
        <source>Nie można zapisać pliku %1: %2.</source>
        <translation>Cannot save the file %1: %2.</translation>
    </message>
    <message>
        <source>nie ma takiego folderu</source>
        <translation>no such folder</translation>
    </message>
    <message>
        <source>brak uprawnień do zapisu</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>brak miejsca na dysku</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>to jest folder</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>Czas: %1</source>
        <translation>Time: %1</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Powiększ (+, kółko myszy)</source>
        <translation>Zoom in (+, mouse wheel)</translation>
    </message>
    <message>
        <source>−</source>
        <translation>−</translation>
    </message>
    <message>
        <source>Pomniejsz (−, kółko myszy)</source>
        <translation>Zoom out (−, mouse wheel)</translation>
    </message>
    <message>
        <source>Całość</source>
        <translation>Whole</translation>
    </message>
    <message>
        <source>Śledź</source>
        <translation>Follow</translation>
    </message>
    <message>
        <source>Zapisz jako VCD...</source>
        <translation>Save as VCD...</translation>
    </message>
    <message>
        <source>Wyczyść</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Zdarzenia magistrali</source>
        <translation>Bus events</translation>
    </message>
    <message>
        <source>Zapis linii VCD (*.VCD)|*.vcd|Wszystkie pliki (*.*)|*.*|</source>
        <translation>VCD line dump (*.VCD)|*.vcd|All files (*.*)|*.*|</translation>
    </message>
    <message>
        <source>Zapisz listę...</source>
        <translation>Save list...</translation>
    </message>
    <message>
        <source>Lista CSV (*.CSV)|*.csv|Tekst (*.TXT)|*.txt|Wszystkie pliki (*.*)|*.*|</source>
        <translation>CSV list (*.CSV)|*.csv|Text (*.TXT)|*.txt|All files (*.*)|*.*|</translation>
    </message>
    <message>
        <source>Transakcje</source>
        <translation>Transactions</translation>
    </message>
    <message>
        <source>Zdarzenia</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>STOP bez transakcji</source>
        <translation>STOP on an idle bus</translation>
    </message>
    <message>
        <source>Tylko NAK</source>
        <translation>NAK only</translation>
    </message>
    <message>
        <source>Adres:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>wszystkie</source>
        <translation>all</translation>
    </message>
    <message>
        <source>Szukaj bajtu:</source>
        <translation>Find byte:</translation>
    </message>
    <message>
        <source>Następny</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Poprzedni</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Nie znaleziono bajtu %1.</source>
        <translation>Byte %1 not found.</translation>
    </message>
    <message>
        <source>Znacznik A</source>
        <translation>Marker A</translation>
    </message>
    <message>
        <source>Znacznik B</source>
        <translation>Marker B</translation>
    </message>
    <message>
        <source>A–B: Δt %1   1/Δt %2</source>
        <translation>A–B: Δt %1   1/Δt %2</translation>
    </message>
    <message>
        <source>Pojemność %1 zdarzeń, pominięto %2</source>
        <translation>Capacity %1 events, %2 dropped</translation>
    </message>
    <message>
        <source>przerwa %1</source>
        <translation>pause %1</translation>
    </message>
    <message>
        <source>Czas</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Δt</source>
        <translation>Δt</translation>
    </message>
    <message>
        <source>Rodzaj</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Adres</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>R/W</source>
        <translation>R/W</translation>
    </message>
    <message>
        <source>Dane</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>Znaczenie</source>
        <translation>Meaning</translation>
    </message>
    <message>
        <source>odczyt %1 B od $%2</source>
        <translation>read %1 B from $%2</translation>
    </message>
    <message>
        <source>zapis strony $%1: %2 B</source>
        <translation>page write $%1: %2 B</translation>
    </message>
    <message>
        <source>ustawienie adresu $%1</source>
        <translation>address set to $%1</translation>
    </message>
    <message>
        <source>oczekiwanie na koniec zapisu: %1 prób</source>
        <translation>waiting for the write to end: %1 polls</translation>
    </message>
    <message>
        <source>brak odpowiedzi</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>Czas;Δt;Rodzaj;Adres;R/W;Dane;ACK</source>
        <translation>Time;Δt;Kind;Address;R/W;Data;ACK</translation>
    </message>
    <message>
        <source>stan linii nieznany</source>
        <translation>line level unknown</translation>
    </message>
</context>
</TS>
