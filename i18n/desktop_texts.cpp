#include "i18n/desktop_texts.h"

#include <map>

namespace ol {

namespace {

const DesktopTexts kEnglish{"There are no files to process. Add files to the list first.",
                            "Each drawing is saved in its file's format", "No printer is installed"};

const std::map<std::string, DesktopTexts>& Translations() {
  static const std::map<std::string, DesktopTexts> texts = {
      {"English", kEnglish},
      {"Afrikaans",
       {"Daar is geen lêers om te verwerk nie. Voeg eers lêers by die lys.",
        "Elke tekening word in sy lêer se formaat gestoor", "Geen drukker is geïnstalleer nie"}},
      {"Arab",
       {"لا توجد ملفات للمعالجة. أضف ملفات إلى القائمة أولاً.", "يُحفظ كل رسم بصيغة ملفه",
        "لا توجد طابعة مثبتة"}},
      {"Chinese",
       {"没有要处理的文件。请先将文件添加到列表中。", "每幅画均以其原文件的格式保存", "未安装打印机"}},
      {"Czech",
       {"Nejsou žádné soubory ke zpracování. Nejprve přidejte soubory do seznamu.",
        "Každá kresba se uloží ve formátu svého souboru", "Není nainstalována žádná tiskárna"}},
      {"Dutch",
       {"Er zijn geen bestanden om te verwerken. Voeg eerst bestanden aan de lijst toe.",
        "Elke tekening wordt opgeslagen in het formaat van het bestand", "Er is geen printer geïnstalleerd"}},
      {"Finnish",
       {"Käsiteltäviä tiedostoja ei ole. Lisää ensin tiedostoja luetteloon.",
        "Jokainen piirros tallennetaan tiedostonsa muodossa", "Tulostinta ei ole asennettu"}},
      {"French",
       {"Il n'y a aucun fichier à traiter. Ajoutez d'abord des fichiers à la liste.",
        "Chaque dessin est enregistré au format de son fichier", "Aucune imprimante n'est installée"}},
      {"German",
       {"Es gibt keine Dateien zu verarbeiten. Fügen Sie zuerst Dateien zur Liste hinzu.",
        "Jede Zeichnung wird im Format ihrer Datei gespeichert", "Es ist kein Drucker installiert"}},
      {"Greek",
       {"Δεν υπάρχουν αρχεία για επεξεργασία. Προσθέστε πρώτα αρχεία στη λίστα.",
        "Κάθε σχέδιο αποθηκεύεται στη μορφή του αρχείου του", "Δεν έχει εγκατασταθεί εκτυπωτής"}},
      {"Hungarian",
       {"Nincs feldolgozandó fájl. Először adjon fájlokat a listához.",
        "Minden rajz a saját fájljának formátumában kerül mentésre", "Nincs telepítve nyomtató"}},
      {"Italian",
       {"Non ci sono file da elaborare. Aggiungere prima dei file all'elenco.",
        "Ogni disegno viene salvato nel formato del suo file", "Nessuna stampante installata"}},
      {"Latvian",
       {"Nav failu, ko apstrādāt. Vispirms pievienojiet failus sarakstam.",
        "Katrs zīmējums tiek saglabāts sava faila formātā", "Nav instalēts neviens printeris"}},
      {"Polish",
       {"Brak plików do przetworzenia. Najpierw dodaj pliki do listy.",
        "Każdy rysunek zostanie zapisany w formacie swojego pliku", "Nie zainstalowano żadnej drukarki"}},
      {"Portuguese",
       {"Não há ficheiros para processar. Adicione primeiro ficheiros à lista.",
        "Cada desenho é guardado no formato do seu ficheiro", "Não está instalada nenhuma impressora"}},
      {"Romanian",
       {"Nu există fișiere de procesat. Adăugați mai întâi fișiere în listă.",
        "Fiecare desen se salvează în formatul fișierului său", "Nu este instalată nicio imprimantă"}},
      {"Russian",
       {"Нет файлов для обработки. Сначала добавьте файлы в список.",
        "Каждый рисунок сохраняется в формате своего файла", "Принтер не установлен"}},
      {"Serbian",
       {"Nema datoteka za obradu. Prvo dodajte datoteke na listu.",
        "Svaki crtež se čuva u formatu svoje datoteke", "Nijedan štampač nije instaliran"}},
      {"Spanish",
       {"No hay archivos para procesar. Añada primero archivos a la lista.",
        "Cada dibujo se guarda en el formato de su archivo", "No hay ninguna impresora instalada"}},
      {"Swedish",
       {"Det finns inga filer att bearbeta. Lägg först till filer i listan.",
        "Varje teckning sparas i sin fils format", "Ingen skrivare är installerad"}},
      {"Turkish",
       {"İşlenecek dosya yok. Önce listeye dosya ekleyin.", "Her çizim kendi dosyasının biçiminde kaydedilir",
        "Yüklü yazıcı yok"}},
  };
  return texts;
}

}  // namespace

const DesktopTexts& DesktopTextsFor(const std::string& languageName) {
  auto it = Translations().find(languageName);
  return it == Translations().end() ? kEnglish : it->second;
}

}  // namespace ol
