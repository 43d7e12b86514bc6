/*
 * Fills the script window's texts from a language table, each field from a fixed line of it. Most
 * lines are consecutive; the automatic-contrast item reuses an earlier line that the table shares.
 */
#include "automation/script_window_texts.h"

namespace ol {

ScriptWindowTexts ScriptTexts(const LanguageTable& t) {
  ScriptWindowTexts x;
  x.caption = t.line(208);
  x.Newscript1 = t.line(209);
  x.Loadscript1 = t.line(210);
  x.Savescript1 = t.line(211);
  x.Addcurrenteffect1 = t.line(212);
  x.Storeleftpanelimage1 = t.line(213);
  x.Storerightpanelimage1 = t.line(214);
  x.Retrievestoredimagetoleftpanel1 = t.line(215);
  x.Retrievestoredimagetorightpanel1 = t.line(216);
  x.Swapleftandrightimages1 = t.line(217);
  x.Restoresourceimage1 = t.line(218);
  x.Resizesourceimage1 = t.line(219);
  x.Resizerightpanelimage1 = t.line(220);
  x.Rotateright1 = t.line(221);
  x.Rotateleft1 = t.line(222);
  x.Automaticcontrast1 = t.line(17);
  x.Deleteline1 = t.line(223);
  x.Insertline1 = t.line(224);
  x.NewScriptPrompt = t.line(225);
  x.action = t.line(226);
  x.SpeedButton1 = t.line(227);
  return x;
}

}  // namespace ol
