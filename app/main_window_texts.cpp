/*
 * Fills MainWindowTexts from a language table by fixed line numbers. Some lines serve more than
 * one text: the save caption also serves the running menu's save item, and several menu captions
 * are reused as toolbar hints.
 */
#include "app/main_window_texts.h"

namespace ol {

MainWindowTexts MainWindowTextsFrom(const LanguageTable& t) {
  MainWindowTexts m;
  m.File1 = t.line(0);
  m.Openpicture1 = t.line(1);
  m.Savepicture1 = t.line(2);
  // The running menu's save item reuses the same line as the Save menu caption.
  m.Saveinprogress1 = t.line(2);
  m.Wallpaper1 = t.line(3);
  m.Imprimer1 = t.line(4);
  m.Quit1 = t.line(5);
  m.Changelangage1 = t.line(6);
  m.Edit1 = t.line(7);
  m.Changewindowstyle1 = t.line(8);
  m.Resize1 = t.line(9);
  m.Rotateright1 = t.line(10);
  m.Rotateleft1 = t.line(11);
  m.Annuler1 = t.line(12);
  m.Rtablir1 = t.line(13);
  m.Copy1 = t.line(14);
  m.Paste1 = t.line(15);
  m.ModifySourceImage1 = t.line(16);
  m.Automaticcontrast1 = t.line(17);
  m.Canceloperation1 = t.line(18);
  m.Batchprocessing1 = t.line(19);
  m.Sketchit1 = t.line(20);
  m.Ajoutdetexte1 = t.line(21);
  m.About1 = t.line(22);
  m.About2 = t.line(23);
  m.Aideenligne1 = t.line(24);
  m.DrawingHint = t.line(26);
  m.Unpetitcaf1 = t.line(29);
  m.Remerciements1 = t.line(169);
  m.Checkforupdate = t.line(180);
  m.Script1 = t.line(208);
  m.Swap1 = t.line(217);
  m.Draw = t.line(80);
  m.iconHints = {m.Openpicture1, m.Savepicture1, m.Copy1,     m.Paste1,    m.Annuler1,   m.Rtablir1,
                 t.line(28),     m.ModifySourceImage1, m.Sketchit1, m.Ajoutdetexte1, m.Imprimer1, m.About2,
                 m.Aideenligne1, t.line(29),     t.line(30), t.line(31),  t.line(32)};
  return m;
}

}  // namespace ol
