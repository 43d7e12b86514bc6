#include "i18n/desktop_texts.h"

#include <map>

namespace ol {

namespace {

const DesktopTexts kEnglish{"There are no files to process. Add files to the list first.",
                            "Each drawing is saved in its file's format",
                            "No printer is installed",
                            "The drawing has changed since it was last saved. Save it before quitting?",
                            "Save",
                            "Discard"};

const std::map<std::string, DesktopTexts>& Translations() {
  static const std::map<std::string, DesktopTexts> texts = {
      {"English", kEnglish},
      {"Afrikaans",
       {"Daar is geen lêers om te verwerk nie. Voeg eers lêers by die lys.",
        "Elke tekening word in sy lêer se formaat gestoor", "Geen drukker is geïnstalleer nie",
        "Die tekening het verander sedert dit laas gestoor is. Stoor dit voordat u afsluit?", "Stoor",
        "Gooi weg"}},
      {"Arab",
       {"لا توجد ملفات للمعالجة. أضف ملفات إلى القائمة أولاً.", "يُحفظ كل رسم بصيغة ملفه",
        "لا توجد طابعة مثبتة", "تغيّر الرسم منذ آخر حفظ. هل تريد حفظه قبل الخروج؟", "حفظ", "تجاهل"}},
      {"Chinese",
       {"没有要处理的文件。请先将文件添加到列表中。", "每幅绘图均以其原文件的格式保存", "未安装打印机",
        "绘图自上次保存后已更改。退出前是否保存？", "保存", "放弃"}},
      {"Czech",
       {"Nejsou žádné soubory ke zpracování. Nejprve přidejte soubory do seznamu.",
        "Každá kresba se uloží ve formátu svého souboru", "Není nainstalována žádná tiskárna",
        "Kresba se od posledního uložení změnila. Uložit ji před ukončením?", "Uložit", "Zahodit"}},
      {"Dutch",
       {"Er zijn geen bestanden om te verwerken. Voeg eerst bestanden aan de lijst toe.",
        "Elke tekening wordt opgeslagen in het formaat van het bestand", "Er is geen printer geïnstalleerd",
        "De tekening is gewijzigd sinds ze voor het laatst is opgeslagen. Opslaan voordat u afsluit?",
        "Opslaan", "Verwerpen"}},
      {"Finnish",
       {"Käsiteltäviä tiedostoja ei ole. Lisää ensin tiedostoja luetteloon.",
        "Jokainen piirros tallennetaan tiedostonsa muodossa", "Tulostinta ei ole asennettu",
        "Piirros on muuttunut viimeisen tallennuksen jälkeen. Tallennetaanko se ennen lopettamista?",
        "Tallenna", "Hylkää"}},
      {"French",
       {"Il n'y a aucun fichier à traiter. Ajoutez d'abord des fichiers à la liste.",
        "Chaque dessin est enregistré au format de son fichier", "Aucune imprimante n'est installée",
        "Le dessin a été modifié depuis son dernier enregistrement. L'enregistrer avant de quitter ?",
        "Enregistrer", "Ne pas enregistrer"}},
      {"German",
       {"Es sind keine Dateien zu verarbeiten. Fügen Sie zuerst Dateien zur Liste hinzu.",
        "Jede Zeichnung wird im Format ihrer Datei gespeichert", "Es ist kein Drucker installiert",
        "Die Zeichnung wurde seit dem letzten Speichern geändert. Vor dem Beenden speichern?", "Speichern",
        "Verwerfen"}},
      {"Greek",
       {"Δεν υπάρχουν αρχεία για επεξεργασία. Προσθέστε πρώτα αρχεία στη λίστα.",
        "Κάθε σχέδιο αποθηκεύεται στη μορφή του αρχείου του", "Δεν έχει εγκατασταθεί εκτυπωτής",
        "Το σχέδιο έχει αλλάξει από την τελευταία αποθήκευση. Να αποθηκευτεί πριν από την έξοδο;",
        "Αποθήκευση", "Απόρριψη"}},
      {"Hungarian",
       {"Nincs feldolgozandó fájl. Először adjon fájlokat a listához.",
        "Minden rajz a saját fájljának formátumában kerül mentésre", "Nincs telepítve nyomtató",
        "A rajz a legutóbbi mentés óta megváltozott. Menti kilépés előtt?", "Mentés", "Elvetés"}},
      {"Italian",
       {"Non ci sono file da elaborare. Aggiungi prima dei file all'elenco.",
        "Ogni disegno viene salvato nel formato del suo file", "Nessuna stampante installata",
        "Il disegno è stato modificato dall'ultimo salvataggio. Salvarlo prima di uscire?", "Salva",
        "Non salvare"}},
      {"Latvian",
       {"Nav failu, ko apstrādāt. Vispirms pievienojiet failus sarakstam.",
        "Katrs zīmējums tiek saglabāts sava faila formātā", "Nav instalēts neviens printeris",
        "Zīmējums ir mainīts kopš pēdējās saglabāšanas. Saglabāt to pirms iziešanas?", "Saglabāt", "Atmest"}},
      {"Polish",
       {"Brak plików do przetworzenia. Najpierw dodaj pliki do listy.",
        "Każdy rysunek zostanie zapisany w formacie swojego pliku", "Nie zainstalowano żadnej drukarki",
        "Rysunek został zmieniony od ostatniego zapisu. Zapisać go przed zamknięciem?", "Zapisz", "Odrzuć"}},
      {"Portuguese",
       {"Não há ficheiros para processar. Adicione primeiro ficheiros à lista.",
        "Cada desenho é guardado no formato do seu ficheiro", "Não está instalada nenhuma impressora",
        "O desenho foi alterado desde a última vez que foi guardado. Guardá-lo antes de sair?", "Guardar",
        "Descartar"}},
      {"Romanian",
       {"Nu există fișiere de procesat. Adăugați mai întâi fișiere în listă.",
        "Fiecare desen se salvează în formatul fișierului său", "Nu este instalată nicio imprimantă",
        "Desenul s-a modificat de la ultima salvare. Îl salvați înainte de ieșire?", "Salvează", "Renunță"}},
      {"Russian",
       {"Нет файлов для обработки. Сначала добавьте файлы в список.",
        "Каждый рисунок сохраняется в формате своего файла", "Принтер не установлен",
        "Рисунок изменён с момента последнего сохранения. Сохранить его перед выходом?", "Сохранить",
        "Не сохранять"}},
      {"Serbian",
       {"Nema datoteka za obradu. Prvo dodajte datoteke na listu.",
        "Svaki crtež se čuva u formatu svoje datoteke", "Nijedan štampač nije instaliran",
        "Crtež je izmenjen od poslednjeg čuvanja. Sačuvati ga pre izlaska?", "Sačuvaj", "Odbaci"}},
      {"Spanish",
       {"No hay archivos para procesar. Añada primero archivos a la lista.",
        "Cada dibujo se guarda en el formato de su archivo", "No hay ninguna impresora instalada",
        "El dibujo ha cambiado desde la última vez que se guardó. ¿Desea guardarlo antes de salir?",
        "Guardar", "Descartar"}},
      {"Swedish",
       {"Det finns inga filer att bearbeta. Lägg först till filer i listan.",
        "Varje teckning sparas i sin fils format", "Ingen skrivare är installerad",
        "Teckningen har ändrats sedan den senast sparades. Vill du spara den innan du avslutar?", "Spara",
        "Spara inte"}},
      {"Turkish",
       {"İşlenecek dosya yok. Önce listeye dosya ekleyin.", "Her çizim kendi dosyasının biçiminde kaydedilir",
        "Yüklü yazıcı yok", "Çizim son kaydedildiğinden beri değişti. Çıkmadan önce kaydedilsin mi?",
        "Kaydet", "Kaydetme"}},
  };
  return texts;
}

}  // namespace

const DesktopTexts& DesktopTextsFor(const std::string& languageName) {
  auto it = Translations().find(languageName);
  return it == Translations().end() ? kEnglish : it->second;
}

}  // namespace ol
