/*
 * Holds the desktop texts of every interface language in a map keyed by the language's fixed name
 * and hands out one set by name. Each set is an aggregate of eight C string pointers, so every
 * entry must list its texts in the field order of DesktopTexts. The map is built once, on the
 * first lookup, and lives for the rest of the run, so the references and string pointers handed
 * out stay valid until the program ends. Names that are not keys, including table stems such as
 * "arabic" and differently cased names, get the English set.
 */
#include "i18n/desktop_texts.h"

#include <map>

namespace ol {

namespace {

// Kept outside the map because DesktopTextsFor returns it directly for unknown names; the map's
// "English" entry is a copy of it, so both hold the same pointers. The two wallpaper texts are
// each split over lines as adjacent literals that the compiler joins into one string; a comma
// dropped between two entries would likewise join them and shift every later text into the wrong
// field. Every translation below carries %1 in both wallpaper texts and %2 in the failure text, as
// this one does.
const DesktopTexts kEnglish{"There are no files to process. Add files to the list first.",
                            "Each drawing is saved in its file's format",
                            "No printer is installed",
                            "The drawing has changed since it was last saved. Save it before quitting?",
                            "Save",
                            "Discard",
                            "The drawing was saved as %1, but the wallpaper of this desktop cannot be set "
                            "from here. Choose that file in the desktop's own background settings.",
                            "The drawing was saved as %1, but \"%2\" could not set it as the wallpaper."};

// Wrapping the map in a function builds it on the first call rather than at program start; later
// calls return the same object, and no entry is added or changed after construction, so lookups
// only read it.
const std::map<std::string, DesktopTexts>& Translations() {
  // Keys are the names of kLanguages, including "Arab" rather than "Arabic", and each of the 21
  // names has an entry here, so a name taken from that list does not fall back to English.
  // std::map keeps its keys sorted and compares them case-sensitively, so lookup does not depend
  // on the written order. An entry with fewer than eight strings leaves its remaining fields as
  // null pointers, and a language added to kLanguages without an entry here shows English.
  static const std::map<std::string, DesktopTexts> texts = {
      {"English", kEnglish},
      {"Afrikaans",
       {"Daar is geen lêers om te verwerk nie. Voeg eers lêers by die lys.",
        "Elke tekening word in sy lêer se formaat gestoor", "Geen drukker is geïnstalleer nie",
        "Die tekening het verander sedert dit laas gestoor is. Stoor dit voordat u afsluit?", "Stoor",
        "Gooi weg",
        "Die tekening is gestoor as %1, maar hierdie werkskerm se agtergrond kan nie van hier af gestel word "
        "nie. Kies daardie lêer in die werkskerm se eie agtergrondinstellings.",
        "Die tekening is gestoor as %1, maar \"%2\" kon dit nie as agtergrond stel nie."}},
      {"Arab",
       {"لا توجد ملفات للمعالجة. أضف ملفات إلى القائمة أولاً.", "يُحفظ كل رسم بصيغة ملفه",
        "لا توجد طابعة مثبتة", "تغيّر الرسم منذ آخر حفظ. هل تريد حفظه قبل الخروج؟", "حفظ", "تجاهل",
        "حُفظ الرسم باسم %1، لكن لا يمكن تعيين خلفية سطح المكتب هذا من هنا. اختر ذلك الملف في إعدادات الخلفية "
        "الخاصة بسطح المكتب.",
        "حُفظ الرسم باسم %1، لكن تعذّر على \"%2\" تعيينه خلفية."}},
      {"Chinese",
       {"没有要处理的文件。请先将文件添加到列表中。", "每幅绘图均以其原文件的格式保存", "未安装打印机",
        "绘图自上次保存后已更改。退出前是否保存？", "保存", "放弃",
        "绘图已保存为 %1，但无法从此处设置此桌面的壁纸。请在桌面自己的背景设置中选择该文件。",
        "绘图已保存为 %1，但“%2”无法将其设为壁纸。"}},
      {"Czech",
       {"Nejsou žádné soubory ke zpracování. Nejprve přidejte soubory do seznamu.",
        "Každá kresba se uloží ve formátu svého souboru", "Není nainstalována žádná tiskárna",
        "Kresba se od posledního uložení změnila. Uložit ji před ukončením?", "Uložit", "Zahodit",
        "Kresba byla uložena jako %1, ale tapetu této pracovní plochy odsud nelze nastavit. Vyberte tento "
        "soubor v nastavení pozadí pracovní plochy.",
        "Kresba byla uložena jako %1, ale „%2“ ji nemohl nastavit jako tapetu."}},
      {"Dutch",
       {"Er zijn geen bestanden om te verwerken. Voeg eerst bestanden aan de lijst toe.",
        "Elke tekening wordt opgeslagen in het formaat van het bestand", "Er is geen printer geïnstalleerd",
        "De tekening is gewijzigd sinds ze voor het laatst is opgeslagen. Opslaan voordat u afsluit?",
        "Opslaan", "Verwerpen",
        "De tekening is opgeslagen als %1, maar de achtergrond van dit bureaublad kan hier niet worden "
        "ingesteld. Kies dat bestand in de eigen achtergrondinstellingen van het bureaublad.",
        "De tekening is opgeslagen als %1, maar \"%2\" kon haar niet als achtergrond instellen."}},
      {"Finnish",
       {"Käsiteltäviä tiedostoja ei ole. Lisää ensin tiedostoja luetteloon.",
        "Jokainen piirros tallennetaan tiedostonsa muodossa", "Tulostinta ei ole asennettu",
        "Piirros on muuttunut viimeisen tallennuksen jälkeen. Tallennetaanko se ennen lopettamista?",
        "Tallenna", "Hylkää",
        "Piirros tallennettiin nimellä %1, mutta tämän työpöydän taustakuvaa ei voi asettaa täältä. Valitse "
        "tiedosto työpöydän omista taustakuva-asetuksista.",
        "Piirros tallennettiin nimellä %1, mutta \"%2\" ei voinut asettaa sitä taustakuvaksi."}},
      {"French",
       {"Il n'y a aucun fichier à traiter. Ajoutez d'abord des fichiers à la liste.",
        "Chaque dessin est enregistré au format de son fichier", "Aucune imprimante n'est installée",
        "Le dessin a été modifié depuis son dernier enregistrement. L'enregistrer avant de quitter ?",
        "Enregistrer", "Ne pas enregistrer",
        "Le dessin a été enregistré sous %1, mais le fond d'écran de ce bureau ne peut pas être défini "
        "d'ici. Choisissez ce fichier dans les réglages d'arrière-plan du bureau.",
        "Le dessin a été enregistré sous %1, mais « %2 » n'a pas pu le définir comme fond d'écran."}},
      {"German",
       {"Es sind keine Dateien zu verarbeiten. Fügen Sie zuerst Dateien zur Liste hinzu.",
        "Jede Zeichnung wird im Format ihrer Datei gespeichert", "Es ist kein Drucker installiert",
        "Die Zeichnung wurde seit dem letzten Speichern geändert. Vor dem Beenden speichern?", "Speichern",
        "Verwerfen",
        "Die Zeichnung wurde als %1 gespeichert, aber der Hintergrund dieses Desktops kann von hier aus "
        "nicht festgelegt werden. Wählen Sie die Datei in den Hintergrundeinstellungen des Desktops.",
        "Die Zeichnung wurde als %1 gespeichert, aber „%2“ konnte sie nicht als Hintergrundbild festlegen."}},
      {"Greek",
       {"Δεν υπάρχουν αρχεία για επεξεργασία. Προσθέστε πρώτα αρχεία στη λίστα.",
        "Κάθε σχέδιο αποθηκεύεται στη μορφή του αρχείου του", "Δεν έχει εγκατασταθεί εκτυπωτής",
        "Το σχέδιο έχει αλλάξει από την τελευταία αποθήκευση. Να αποθηκευτεί πριν από την έξοδο;",
        "Αποθήκευση", "Απόρριψη",
        "Το σχέδιο αποθηκεύτηκε ως %1, αλλά η ταπετσαρία αυτής της επιφάνειας εργασίας δεν μπορεί να οριστεί "
        "από εδώ. Επιλέξτε αυτό το αρχείο στις ρυθμίσεις φόντου της επιφάνειας εργασίας.",
        "Το σχέδιο αποθηκεύτηκε ως %1, αλλά το «%2» δεν μπόρεσε να το ορίσει ως ταπετσαρία."}},
      {"Hungarian",
       {"Nincs feldolgozandó fájl. Először adjon fájlokat a listához.",
        "Minden rajz a saját fájljának formátumában kerül mentésre", "Nincs telepítve nyomtató",
        "A rajz a legutóbbi mentés óta megváltozott. Menti kilépés előtt?", "Mentés", "Elvetés",
        "A rajz mentve: %1, de ennek az asztali környezetnek a háttérképe innen nem állítható be. Válassza "
        "ki a fájlt az asztal saját háttérbeállításaiban.",
        "A rajz mentve: %1, de a(z) „%2” nem tudta beállítani háttérképnek."}},
      {"Italian",
       {"Non ci sono file da elaborare. Aggiungi prima dei file all'elenco.",
        "Ogni disegno viene salvato nel formato del suo file", "Nessuna stampante installata",
        "Il disegno è stato modificato dall'ultimo salvataggio. Salvarlo prima di uscire?", "Salva",
        "Non salvare",
        "Il disegno è stato salvato come %1, ma lo sfondo di questo desktop non può essere impostato da qui. "
        "Scegli quel file nelle impostazioni dello sfondo del desktop.",
        "Il disegno è stato salvato come %1, ma \"%2\" non è riuscito a impostarlo come sfondo."}},
      {"Latvian",
       {"Nav failu, ko apstrādāt. Vispirms pievienojiet failus sarakstam.",
        "Katrs zīmējums tiek saglabāts sava faila formātā", "Nav instalēts neviens printeris",
        "Zīmējums ir mainīts kopš pēdējās saglabāšanas. Saglabāt to pirms iziešanas?", "Saglabāt", "Atmest",
        "Zīmējums saglabāts kā %1, taču šīs darbvirsmas fonu nevar iestatīt no šejienes. Izvēlieties šo "
        "failu darbvirsmas fona iestatījumos.",
        "Zīmējums saglabāts kā %1, taču \"%2\" to nevarēja iestatīt kā fonu."}},
      {"Polish",
       {"Brak plików do przetworzenia. Najpierw dodaj pliki do listy.",
        "Każdy rysunek zostanie zapisany w formacie swojego pliku", "Nie zainstalowano żadnej drukarki",
        "Rysunek został zmieniony od ostatniego zapisu. Zapisać go przed zamknięciem?", "Zapisz", "Odrzuć",
        "Rysunek zapisano jako %1, ale tapety tego pulpitu nie można ustawić stąd. Wybierz ten plik w "
        "ustawieniach tła pulpitu.",
        "Rysunek zapisano jako %1, ale „%2” nie mógł ustawić go jako tapety."}},
      {"Portuguese",
       {"Não há ficheiros para processar. Adicione primeiro ficheiros à lista.",
        "Cada desenho é guardado no formato do seu ficheiro", "Não está instalada nenhuma impressora",
        "O desenho foi alterado desde a última vez que foi guardado. Guardá-lo antes de sair?", "Guardar",
        "Descartar",
        "O desenho foi guardado como %1, mas o fundo deste ambiente de trabalho não pode ser definido a "
        "partir daqui. Escolha esse ficheiro nas definições de fundo do ambiente de trabalho.",
        "O desenho foi guardado como %1, mas \"%2\" não o conseguiu definir como fundo."}},
      {"Romanian",
       {"Nu există fișiere de procesat. Adăugați mai întâi fișiere în listă.",
        "Fiecare desen se salvează în formatul fișierului său", "Nu este instalată nicio imprimantă",
        "Desenul s-a modificat de la ultima salvare. Îl salvați înainte de ieșire?", "Salvează", "Renunță",
        "Desenul a fost salvat ca %1, dar fundalul acestui desktop nu poate fi setat de aici. Alegeți acel "
        "fișier în setările de fundal ale desktopului.",
        "Desenul a fost salvat ca %1, dar „%2” nu l-a putut seta ca fundal."}},
      {"Russian",
       {"Нет файлов для обработки. Сначала добавьте файлы в список.",
        "Каждый рисунок сохраняется в формате своего файла", "Принтер не установлен",
        "Рисунок изменён с момента последнего сохранения. Сохранить его перед выходом?", "Сохранить",
        "Не сохранять",
        "Рисунок сохранён как %1, но обои этого рабочего стола нельзя установить отсюда. Выберите этот файл "
        "в настройках фона рабочего стола.",
        "Рисунок сохранён как %1, но «%2» не удалось установить его как обои."}},
      {"Serbian",
       {"Nema datoteka za obradu. Prvo dodajte datoteke na listu.",
        "Svaki crtež se čuva u formatu svoje datoteke", "Nijedan štampač nije instaliran",
        "Crtež je izmenjen od poslednjeg čuvanja. Sačuvati ga pre izlaska?", "Sačuvaj", "Odbaci",
        "Crtež je sačuvan kao %1, ali pozadina ove radne površine ne može da se postavi odavde. Izaberite tu "
        "datoteku u podešavanjima pozadine radne površine.",
        "Crtež je sačuvan kao %1, ali „%2“ nije mogao da ga postavi kao pozadinu."}},
      {"Spanish",
       {"No hay archivos para procesar. Añada primero archivos a la lista.",
        "Cada dibujo se guarda en el formato de su archivo", "No hay ninguna impresora instalada",
        "El dibujo ha cambiado desde la última vez que se guardó. ¿Desea guardarlo antes de salir?",
        "Guardar", "Descartar",
        "El dibujo se ha guardado como %1, pero el fondo de este escritorio no se puede establecer desde "
        "aquí. Elija ese archivo en la configuración de fondo del escritorio.",
        "El dibujo se ha guardado como %1, pero \"%2\" no pudo establecerlo como fondo de pantalla."}},
      {"Swedish",
       {"Det finns inga filer att bearbeta. Lägg först till filer i listan.",
        "Varje teckning sparas i sin fils format", "Ingen skrivare är installerad",
        "Teckningen har ändrats sedan den senast sparades. Vill du spara den innan du avslutar?", "Spara",
        "Spara inte",
        "Teckningen sparades som %1, men det här skrivbordets bakgrund kan inte ställas in härifrån. Välj "
        "filen i skrivbordets egna bakgrundsinställningar.",
        "Teckningen sparades som %1, men \"%2\" kunde inte ställa in den som bakgrund."}},
      {"Turkish",
       {"İşlenecek dosya yok. Önce listeye dosya ekleyin.", "Her çizim kendi dosyasının biçiminde kaydedilir",
        "Yüklü yazıcı yok", "Çizim son kaydedildiğinden beri değişti. Çıkmadan önce kaydedilsin mi?",
        "Kaydet", "Kaydetme",
        "Çizim %1 olarak kaydedildi, ancak bu masaüstünün duvar kâğıdı buradan ayarlanamıyor. Bu dosyayı "
        "masaüstünün kendi arka plan ayarlarından seçin.",
        "Çizim %1 olarak kaydedildi, ancak \"%2\" onu duvar kâğıdı olarak ayarlayamadı."}},
  };
  // The reference stays valid for the program's lifetime because the map is a function-local
  // static, and the language guarantees that concurrent first calls still initialize it exactly
  // once.
  return texts;
}

}  // namespace

// Looks the name up in the map and falls back to the English set: "German" gives the German texts,
// while "german", "" or "Esperanto" all give kEnglish. The fields are plain C strings pointing at
// literals, so callers read them without owning or freeing anything.
const DesktopTexts& DesktopTextsFor(const std::string& languageName) {
  // find needs an exact match of the whole string, so stray blanks around a saved name also lead
  // to English.
  auto it = Translations().find(languageName);
  // Both calls to Translations() return the same map object, so comparing the iterator with its
  // end() is valid; kEnglish, like the map, has static storage, so either branch returns a
  // reference that outlives the caller.
  return it == Translations().end() ? kEnglish : it->second;
}

}  // namespace ol
