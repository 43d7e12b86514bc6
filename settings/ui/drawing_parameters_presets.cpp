// The drawing-parameters window's preset menu and custom brush buttons.
#include <QFileInfo>

#include "kit/ui/dialogs.h"
#include "kit/ui/pump.h"
#include "i18n/custom_brush.h"
#include "i18n/shared_messages.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// Edit1Change is handed in as the effect switch, so the preset's effect becomes current by the one
// route the header names for it. The list's selected text is taken afterwards, and showListBox
// then brings the shown name and the list box in line with it.
void TForm4::applyPreset(const Preset& preset) {
  ApplyPreset(main_.program().settings, preset, [this] { Edit1Change(); });
  list_.takeSelectedText();
  showListBox();
}

void TForm4::Loadparameters1Click() {
  // A cancelled dialog gives no path, and the settings stay untouched.
  std::optional<QString> path = Dialogs().openFile(Q(texts_.presetFilter));
  if (!path) return;
  applyPreset(ReadPresetFile(path->toStdString()));
}

void TForm4::Saveparameters1Click() {
  std::optional<QString> chosen = Dialogs().saveFile(QStringLiteral("Params.olr"), Q(texts_.presetFilter));
  if (!chosen) return;
  // PresetFileName may alter the chosen name, so the existence check and the overwrite question
  // concern the file that is actually written.
  const std::string path = PresetFileName(chosen->toStdString());
  if (QFileInfo::exists(Q(path)) && !Dialogs().ask(Q(SharedMessagesFrom(main_.texts()).MsgOverwriteFile),
                                                   QStringLiteral("?"), QMessageBox::Warning))
    return;
  WritePresetFile(path, main_.program().settings);
}

void TForm4::Resetparameters1Click() {
  EffectSettings& s = main_.program().settings;
  // Only the effect parameters return to their defaults; switches such as soften edges, texture
  // and frame keep their state. Edit1Change then re-applies the current effect.
  s.EffectParams = s.DefaultEffectParams;
  Edit1Change();
}

// The window comes back whatever the dialog gave; a picture that cannot be
// read keeps the old brush and shows why.
void TForm4::loadCustomBrush() {
  Program& p = main_.program();
  // The ShowAgain guard shows the window again on every exit from this scope, including the early
  // return on a cancelled dialog and an exception thrown by LoadCustomBrush.
  hide();
  struct ShowAgain {
    QWidget* w;
    ~ShowAgain() { w->show(); }
  } showAgain{this};
  // Any running effect is asked to abort, and pending events are pumped before the modal picture
  // dialog opens.
  p.flags.AbortRequested = true;
  PumpMessages();
  std::optional<QString> path = Dialogs().openPicture(Q(p.doc.BrushDirectory));
  if (!path) return;
  // The directory returned here becomes the dialog's starting folder next time; the 500 ms
  // interval then re-arms the preview.
  p.doc.BrushDirectory = LoadCustomBrush(path->toStdString(), p.store, p.settings);
  timer1_->setInterval(500);
}

void TForm4::resetCustomBrush() {
  main_.program().flags.AbortRequested = true;
  PumpMessages();
  // The preview is re-armed only when ResetCustomBrush reports true.
  if (ResetCustomBrush(main_.program().settings)) timer1_->setInterval(500);
}

}  // namespace ol::ui
